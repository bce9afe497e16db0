#pragma once

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace ringland {

// World units; x to the right, y up, z away from the camera. Angles are degrees, anticlockwise.
using Vec2 = glm::vec2;
using Vec3 = glm::vec3;

using Seconds = std::chrono::duration<float>;
using namespace std::chrono_literals;

/// Red, green, blue and alpha from 0 to 1.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;

  bool operator==(const Color&) const = default;
  Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  Color withAlpha(float alpha) const { return {r, g, b, alpha}; }
};

/// Red, green, blue and alpha from 0 to 255.
struct Color32 {
  std::uint8_t r = 255, g = 255, b = 255, a = 255;

  /// Each channel clamped to 0..1 and scaled, cut to the whole step below.
  static Color32 from(const Color& c) {
    const auto byte = [](float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.F, 1.F) * 255); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
  }
  constexpr operator Color() const {
    constexpr auto unit = [](std::uint8_t byte) { return static_cast<float>(byte) / 255; };
    return {unit(r), unit(g), unit(b), unit(a)};
  }
  bool operator==(const Color32&) const = default;
};

/// An upright rectangle. In content: `[left, bottom, right, top]`.
struct Bounds {
  Vec2 min{0}, max{0};

  static Bounds around(Vec2 center, Vec2 size) { return {center - size * 0.5F, center + size * 0.5F}; }
  Vec2 size() const { return max - min; }
  Vec2 center() const { return (min + max) * 0.5F; }
  bool contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
  bool overlaps(const Bounds& o) const {
    return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y;
  }
};

/// Where an object's axes and origin lie in the world.
struct Pose {
  Vec2 xAxis{1, 0}, yAxis{0, 1};
  Vec3 origin{0};

  Vec2 apply(Vec2 p) const { return xAxis * p.x + yAxis * p.y + Vec2(origin); }
  Vec3 apply(Vec3 p) const { return {apply(Vec2(p)), origin.z + p.z}; }
  /// The upright rectangle around the transformed one.
  Bounds apply(const Bounds& b) const {
    const Vec2 size = b.size();
    return Bounds::around(apply(b.center()), glm::abs(xAxis) * size.x + glm::abs(yAxis) * size.y);
  }
  /// From the world back to local coordinates. A pose scaled to nothing only takes its origin off.
  Vec3 unapply(Vec3 p) const;
  float determinant() const { return xAxis.x * yAxis.y - xAxis.y * yAxis.x; }
  bool mirrored() const { return determinant() < 0; }
};

/// A smooth line through keys of (time, value) that never overshoots them. Without keys it is the identity.
struct Curve {
  std::vector<Vec2> keys;

  float operator()(float time) const;
};

/// Linear interpolation that stops at `to`.
template <class T>
T lerpClamped(const T& from, const T& to, float share) {
  return glm::mix(from, to, std::clamp(share, 0.F, 1.F));
}

/// Whether two positions are the same but for rounding.
inline bool samePosition(Vec3 a, Vec3 b) { return glm::dot(a - b, a - b) < 1e-10F; }

}  // namespace ringland
