#pragma once

#include <optional>

#include "platform/render/SpriteRenderer.h"

namespace ringland {

/// What is below it is drawn on the screen, over the world, whatever the camera does: sprites, images, rigs and
/// particles alike. The origin is the screen's centre and the screen is `height` units high, so a sprite has the size
/// it has in the world. Canvases and screen effects lie over each other by their `order`.
class Canvas final : public SortingGroup {
 public:
  static constexpr float height = 15.36F;

  Canvas() { sortingLayer = SortingLayer::Screen; }

  /// The screen's width and height in canvas units.
  static Vec2 size();
  /// The pixel in the middle of an object's `PointerHandler`, or at the origin of another object on a canvas.
  /// Nothing for any other object.
  static std::optional<Vec2> screenPoint(const Object& object);
};

/// On a canvas: its object's position counts from a point of the screen's edge instead of from the centre.
class Anchor final : public Component {
 public:
  /// From `[-1, -1]`, the bottom left corner, to `[1, 1]`.
  Vec2 to{0};

  void describe(Fields& fields) override;
  Vec2 offset() const { return to * Canvas::size() * 0.5F; }
};

/// A sprite of which only a share is drawn.
class Image final : public SpriteRenderer {
 public:
  /// From the left, from the bottom, or clockwise from the top.
  enum class Fill { horizontal, vertical, radial };

  Fill fill = Fill::horizontal;
  float fillAmount = 1;

  void describe(Fields& fields) override;
  void draw(Painter& painter) const override;
};

/// The base of buttons, on a canvas or in the world. A finger that goes down belongs to the topmost running handler
/// under it: that on the canvas of the highest order, and of those the one made last. The events come before any
/// update of the frame. By itself it only keeps fingers from the handlers behind it.
class PointerHandler : public Component {
 public:
  /// `[left, bottom, right, top]`; unless it is set, the rectangle round the sprites on and below the object.
  Bounds area;
  bool fullScreen = false;

  PointerHandler();
  ~PointerHandler() override;
  void describe(Fields& fields) override;

  virtual void onPointerDown() {}
  /// The finger that went down here is lifted, wherever it is, even if the object has been hidden meanwhile.
  virtual void onPointerUp() {}
  /// That finger has slid off, or is cancelled. `onPointerUp` still follows.
  virtual void onPointerExit() {}

  /// Its area in pixels.
  Bounds screenArea() const;
};

}  // namespace ringland
