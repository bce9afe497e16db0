/*
 * Takes points back through a pose and evaluates smooth curves.
 */
#include "platform/Math.h"

#include <cmath>

namespace ringland {

Vec3 Pose::unapply(Vec3 p) const {
  const Vec3 d = p - origin;
  const float det = determinant();
  if (std::abs(det) < 1e-12F) return d;
  // Cramer's rule: axes (2, 0) and (0, 4) with d = (2, 4) have determinant 8 and give (1, 1).
  return {(d.x * yAxis.y - d.y * yAxis.x) / det, (d.y * xAxis.x - d.x * xAxis.y) / det, d.z};
}

float Curve::operator()(float time) const {
  if (keys.empty()) return time;
  if (time <= keys.front().x) return keys.front().y;
  if (time >= keys.back().x) return keys.back().y;

  const auto chord = [this](std::size_t i) { return (keys[i + 1].y - keys[i].y) / (keys[i + 1].x - keys[i].x); };
  // The harmonic mean of the chords on both sides keeps the curve between its keys.
  const auto slope = [&](std::size_t i) {
    if (i == 0) return chord(0);
    if (i + 1 == keys.size()) return chord(i - 1);
    const float before = chord(i - 1), behind = chord(i);
    // Chords 1 and 3 give 1.5. A change of sign or a flat chord gives 0, which also avoids
    // dividing by zero.
    return before * behind <= 0 ? 0 : 2 * before * behind / (before + behind);
  };
  // The early returns leave `time` strictly inside the keys, so `i + 1` exists. Keys at 0, 1 and 3
  // with time 2 give i = 1 and t = 0.5.
  const std::size_t i = std::ranges::upper_bound(keys, time, {}, [](Vec2 key) { return key.x; }) - keys.begin() - 1;
  const float span = keys[i + 1].x - keys[i].x;
  const float t = (time - keys[i].x) / span;
  return glm::mix(keys[i].y, keys[i + 1].y, t * t * (3 - 2 * t)) +
         span * t * (1 - t) * (slope(i) * (1 - t) - slope(i + 1) * t);
}

}  // namespace ringland
