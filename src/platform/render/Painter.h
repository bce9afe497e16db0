#pragma once

#include <span>

#include "platform/render/Batch.h"
#include "platform/render/Material.h"
#include "platform/render/Sprite.h"

namespace ringland {

/// The points p for which dot(normal, p) is at least `distance`.
struct HalfPlane {
  Vec2 normal;
  float distance;
};

/// What a renderer draws with: it turns shapes in the world into the quads of a batch. Water lines and fills are cut
/// here, so that every pixel is only a texel times a colour and nothing but a mask breaks the batch.
class Painter {
 public:
  struct Corner {
    Vec2 position;
    /// The point of `Sprite::dot` that it shows; the middle is plain white.
    Vec2 onDot{0};
  };

  /// `view` is the rectangle that fills the picture.
  Painter(Batch& batch, const Bounds& view, const Material& material)
      : batch_(batch), center_(view.center()), zoom_(2.F / view.size()), material_(material) {}

  void sprite(const Sprite& sprite, const Pose& pose, const Color& color, Vec2 repeat = Vec2(1));
  /// Only what is within all the half-planes, which are in the sprite's coordinates.
  void partOfSprite(const Sprite& sprite, const Pose& pose, const Color& color, std::vector<HalfPlane> cuts,
                    Vec2 repeat = Vec2(1));
  void quad(const std::array<Corner, 4>& corners, const Color& color);

 private:
  Vec2 project(Vec2 point) const { return (point - center_) * zoom_; }
  Color32 premultiplied(const Color& color) const;
  void addPieces(const Sprite& sprite, const Pose& pose, Color32 color, std::span<const HalfPlane> cuts, Vec2 repeat);

  Batch& batch_;
  Vec2 center_;
  Vec2 zoom_;
  const Material& material_;
};

}  // namespace ringland
