/*
 * Draws a sprite as a waving flag. The time spent in the wind drives both the wave and its slow
 * start, and draw() cuts the sprite into strips that are each moved and shaded by the wave.
 */
#include "platform/render/Cloth.h"

#include <glm/gtc/constants.hpp>

#include "platform/render/Painter.h"
#include "platform/scene/Fields.h"
#include "platform/time/Clock.h"

namespace ringland {

RINGLAND_COMPONENT(Cloth);

void Cloth::describe(Fields& fields) {
  Renderer::describe(fields);
  fields("sprite", sprite)("waving", waving)("amplitude", amplitude)("wavelength", wavelength)("frequency", frequency);
}

// Going back to 0 lets the cloth start from flat the next time it waves.
void Cloth::update() { secondsInWind_ = waving ? secondsInWind_ + Clock::deltaTime : 0; }

Bounds Cloth::bounds() const {
  if (!sprite) return nowhere;
  const Vec2 swing(0, amplitude);
  return object()->pose().apply(Bounds{sprite->bounds.min - swing, sprite->bounds.max + swing});
}

/// Drawn as upright strips, each sheared to follow the wave and shaded by its slope.
void Cloth::draw(Painter& painter) const {
  constexpr int strips = 32;
  constexpr float shadePerSlope = 0.25F;

  const Bounds& area = sprite->area;
  // The longer side from the pivot, so that `abs(x) / reach` runs from 0 at the pivot to at most
  // 1.
  const float reach = std::max(-area.min.x, area.max.x);
  const float wind = std::min(secondsInWind_, 1.F);
  const auto edge = [&](int index) {
    const float x = glm::mix(area.min.x, area.max.x, static_cast<float>(index) / strips);
    const float phase = glm::two_pi<float>() * (std::abs(x) / wavelength - secondsInWind_ * frequency);
    return Vec2(x, wind * amplitude * std::abs(x) / reach * std::sin(phase));
  };
  const Pose& pose = object()->pose();
  for (int i = 0; i < strips; ++i) {
    const Vec2 left = edge(i), right = edge(i + 1);
    const float slope = (right.y - left.y) / (right.x - left.x);
    // The shift makes the strip pass through both its edge points, so neighbours meet. With left
    // at (1, 0.1) and slope 0.2 it is -0.1, and at x 1 the height is 0.2 - 0.1 = 0.1.
    const Pose sheared{pose.xAxis + pose.yAxis * slope, pose.yAxis, pose.apply(Vec3(0, left.y - slope * left.x, 0))};
    // Only strips that rise to the right are darkened: slope 0.4 gives light 0.9.
    const float light = 1 - std::max(slope, 0.F) * shadePerSlope;
    painter.partOfSprite(*sprite, sheared, color * Color{light, light, light}, {{{1, 0}, left.x}, {{-1, 0}, -right.x}});
  }
}

}  // namespace ringland
