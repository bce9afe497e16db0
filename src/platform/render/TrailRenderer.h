#pragma once

#include <deque>

#include "platform/render/Renderer.h"

namespace ringland {

/// A soft-edged line along the way that its object has come. The line stays where it is in the world.
class TrailRenderer final : public Renderer {
 public:
  /// How many seconds a stretch of it lasts; for ever unless it is set.
  float time = std::numeric_limits<float>::max();
  float width = 0.2F;
  /// What the width and the colour's alpha have shrunk to, as shares, by the end of `time`.
  float endWidth = 1;
  float endAlpha = 1;
  /// The shortest stretch.
  float minDistance = 0.06F;
  /// Round ends and corners, as a crayon leaves them. For opaque colours.
  bool rounded = false;
  /// While this is false the line has a gap.
  bool emitting = true;

  void describe(Fields& fields) override;
  void onEnable() override;
  void onDisable() override;
  Bounds bounds() const override;
  void draw(Painter& painter) const override;

  void clear() { points_.clear(); }
  std::size_t pointCount() const { return points_.size(); }
  static void stepAll();

 private:
  struct Point {
    Vec2 position;
    double born;
    bool joined;  ///< To the point before it.
  };

  void step();
  float ageOf(const Point& point) const;
  Vec2 sidewaysAt(std::size_t index) const;

  std::deque<Point> points_;
  bool wasEmitting_ = false;
};

}  // namespace ringland
