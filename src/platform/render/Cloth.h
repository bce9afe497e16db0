#pragma once

#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

namespace ringland {

/// A flag: a sprite that is held at its pivot's x and, while `waving`, flutters in the wind.
class Cloth final : public Renderer {
 public:
  const Sprite* sprite = nullptr;
  bool waving = false;
  /// How far the free end swings up and down.
  float amplitude = 0.15F;
  /// From crest to crest.
  float wavelength = 2;
  /// Waves a second.
  float frequency = 0.9F;

  void describe(Fields& fields) override;
  void update() override;
  Bounds bounds() const override;
  void draw(Painter& painter) const override;

 private:
  float secondsInWind_ = 0;
};

}  // namespace ringland
