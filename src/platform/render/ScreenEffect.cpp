/*
 * Covers the whole screen with a ring of quads round a scalloped opening that shrinks as `step`
 * goes from 0 to 1. At 0 it has no bounds at all. Each draw works the shape out afresh from
 * `step`, `blinds` and the canvas size, so nothing is kept between frames.
 */
#include "platform/render/ScreenEffect.h"

#include <glm/gtc/constants.hpp>

#include "platform/render/Canvas.h"
#include "platform/render/Painter.h"
#include "platform/scene/Fields.h"

namespace ringland {

RINGLAND_COMPONENT(ScreenEffect);

ScreenEffect::ScreenEffect() {
  sortingLayer = SortingLayer::Screen;
  order = 100;
  color = {0, 0, 0};
}

void ScreenEffect::describe(Fields& fields) {
  Renderer::describe(fields);
  fields("step", step)("blinds", blinds);
}

Bounds ScreenEffect::bounds() const { return step > 0 ? Bounds::around(Vec2(0), Canvas::size()) : nowhere; }

void ScreenEffect::draw(Painter& painter) const {
  constexpr int wedgesPerScallop = 12;
  constexpr float scallopDepth = 0.08F;
  constexpr float softEdge = 0.2F;
  // The dot is one unit across, so half a unit from its middle its alpha has faded to zero.
  constexpr Vec2 rimOfDot{0.5F, 0};
  constexpr float twist = 0.5F;

  const float toCorner = glm::length(Canvas::size()) / 2;
  // On a canvas of 8 by 6, `toCorner` is 5; at step 0.5 the opening is 2.5, and 2.7 at the peak of
  // a scallop. Beyond step 1 it stays at 0.
  const float opening = toCorner * std::max(1 - step, 0.F);
  // At least one scallop, or the `%` in `spoke` would divide by zero.
  const int wedges = std::max(blinds, 1) * wedgesPerScallop;
  // From the inside out: where the soft edge begins, where it ends, and a point beyond the screen.
  const auto spoke = [&](int index) {
    // The remainder makes the last spoke the very same as the first, so the ring closes without a
    // gap.
    const float angle =
        glm::two_pi<float>() * static_cast<float>(index % wedges) / static_cast<float>(wedges) + step * twist;
    const float bulge = std::sin(glm::pi<float>() * static_cast<float>(index % wedgesPerScallop) / wedgesPerScallop);
    const float radius = opening * (1 + scallopDepth * bulge);
    const Vec2 outwards(std::cos(angle), std::sin(angle));
    return std::array<Painter::Corner, 3>{
        {{outwards * std::max(radius - softEdge, 0.F), rimOfDot}, {outwards * radius}, {outwards * (2 * toCorner)}}};
  };
  for (int i = 0; i < wedges; ++i) {
    const auto from = spoke(i), to = spoke(i + 1);
    painter.quad({from[0], from[1], to[1], to[0]}, color);
    painter.quad({from[1], from[2], to[2], to[1]}, color);
  }
}

}  // namespace ringland
