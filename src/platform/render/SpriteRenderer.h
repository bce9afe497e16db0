#pragma once

#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

namespace ringland {

/// Draws a sprite with its pivot on the object's origin.
class SpriteRenderer : public Renderer {
 public:
  const Sprite* sprite = nullptr;
  /// Mirrors it about the pivot.
  bool flipX = false;
  /// Stretches it about the pivot to this width and height; 0 leaves that side as it is.
  Vec2 size{0};
  /// Copies side by side, to the right and upwards from the first. For sprites with a `data-box`.
  Vec2 repeat{1};

  void describe(Fields& fields) override;
  Bounds bounds() const override;
  Bounds localBounds() const;
  void draw(Painter& painter) const override;

 protected:
  /// From the sprite's coordinates to the world, stretched and flipped.
  Pose spritePose() const;

 private:
  Vec2 stretch() const;
};

/// A shape that is not drawn itself: renderers with a `maskInteraction` show only inside it, or only outside.
/// It reaches those in its sorting group, at any depth; with no group, all.
class SpriteMask final : public Component {
 public:
  /// The shape is where this is at least half opaque.
  const Sprite* sprite = nullptr;
  /// With no sprite, this rectangle: `[left, bottom, right, top]`.
  Bounds box;

  void describe(Fields& fields) override;
  Bounds bounds() const;
  void draw(Painter& painter) const;
};

}  // namespace ringland
