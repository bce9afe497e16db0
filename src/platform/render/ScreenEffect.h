#pragma once

#include "platform/render/Renderer.h"

namespace ringland {

/// An iris that closes over the whole screen, wherever its object is. `color` ("_BackgroundColor") is what covers.
/// Its `order` is 100 unless it is set: it hides canvases of a lower order and lies behind those of a higher one.
class ScreenEffect : public Renderer {
 public:
  /// "_Step": 0 shows everything, 1 nothing.
  float step = 0;
  /// "_Blinds": the number of scallops round the opening.
  int blinds = 16;

  ScreenEffect();
  void describe(Fields& fields) override;
  Bounds bounds() const override;
  void draw(Painter& painter) const override;
};

}  // namespace ringland
