#pragma once

#include "platform/Math.h"

namespace ringland {

inline Pose poseOf(Vec2 position, float degrees, Vec2 scale) {
  const Vec2 right(std::cos(glm::radians(degrees)), std::sin(glm::radians(degrees)));
  return {right * scale.x, Vec2(-right.y, right.x) * scale.y, {position, 0}};
}

/// `inner`, which is relative to `outer`, made relative to what `outer` is.
inline Pose operator*(const Pose& outer, const Pose& inner) {
  const auto turn = [&](Vec2 axis) { return outer.xAxis * axis.x + outer.yAxis * axis.y; };
  return {turn(inner.xAxis), turn(inner.yAxis), outer.apply(inner.origin)};
}

}  // namespace ringland
