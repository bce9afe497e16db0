/*
 * Leaves a line behind moving objects as a queue of timed points, oldest first. Enabled trails
 * join a shared roster, and stepAll lets the running ones drop expired points and add new ones.
 * Drawing only reads the queue: it joins neighbouring points with quads, and sizes and fades them
 * by age.
 */
#include "platform/render/TrailRenderer.h"

#include <utility>

#include "platform/render/Painter.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Roster.h"
#include "platform/time/Clock.h"

namespace ringland {
namespace {

Roster<TrailRenderer> trails;

}  // namespace

RINGLAND_COMPONENT(TrailRenderer);

void TrailRenderer::describe(Fields& fields) {
  Renderer::describe(fields);
  fields("time", time)("width", width)("endWidth", endWidth)("endAlpha", endAlpha)("minDistance", minDistance);
  fields("rounded", rounded)("emitting", emitting);
}

void TrailRenderer::onEnable() {
  Renderer::onEnable();
  trails.add(this);
}

// wasEmitting_ may stay true here, yet the empty queue makes the next point unjoined, so no line
// crosses to where the object reappears.
void TrailRenderer::onDisable() { clear(); }

void TrailRenderer::stepAll() {
  trails.step([](TrailRenderer& trail) {
    if (trail.running()) trail.step();
    return trail.running();
  });
}

void TrailRenderer::step() {
  while (!points_.empty() && Clock::now() - points_.front().born > time) points_.pop_front();
  // The exchange must stand first, so that the flag is kept up even while there are no points.
  // After a gap in emitting, the next point starts a new line, however near it is.
  const bool joined = std::exchange(wasEmitting_, emitting) && !points_.empty();
  const Vec2 here = position();
  if (emitting && (!joined || glm::distance(here, points_.back().position) > minDistance)) {
    points_.push_back({here, Clock::now(), joined});
  }
}

/// As a share of `time`.
float TrailRenderer::ageOf(const Point& point) const {
  return time > 0 ? std::min(static_cast<float>(Clock::now() - point.born) / time, 1.F) : 1;
}

Bounds TrailRenderer::bounds() const {
  const Vec2 brush(width * std::max(endWidth, 1.F));
  Bounds all = nowhere;
  for (const Point& point : points_) all = merged(all, Bounds::around(point.position, brush));
  return all;
}

/// Across the line, which at a corner is halfway between its two stretches.
Vec2 TrailRenderer::sidewaysAt(std::size_t index) const {
  const std::size_t before = index > 0 && points_[index].joined ? index - 1 : index;
  const std::size_t after = index + 1 < points_.size() && points_[index + 1].joined ? index + 1 : index;
  const Vec2 along = points_[after].position - points_[before].position;
  // The lower limit on the length gives a lone point a zero vector instead of a division by zero.
  return Vec2(-along.y, along.x) / std::max(glm::length(along), 1e-6F);
}

void TrailRenderer::draw(Painter& painter) const {
  // With width 0.2, endWidth 0.5 and age 0.5 this is 0.2 * 0.75 = 0.15.
  const auto widthAt = [&](const Point& point) { return width * glm::mix(1.F, endWidth, ageOf(point)); };
  const auto colorAt = [&](const Point& p) { return color.withAlpha(color.a * glm::mix(1.F, endAlpha, ageOf(p))); };
  const auto corner = [&](const Point& point, Vec2 sideways, float side) {
    return Painter::Corner{point.position + sideways * (side * widthAt(point)), {side, 0}};
  };
  for (std::size_t i = 0; i < points_.size(); ++i) {
    const Point& to = points_[i];
    if (rounded) painter.sprite(Sprite::dot(), {{widthAt(to), 0}, {0, widthAt(to)}, {to.position, 0}}, colorAt(to));
    // The front point can still be marked joined after the one before it has expired, hence the
    // test of i.
    if (i == 0 || !to.joined) continue;
    const Point& from = points_[i - 1];
    const Vec2 along = glm::normalize(to.position - from.position);
    const Vec2 atFrom = rounded ? Vec2(-along.y, along.x) : sidewaysAt(i - 1);
    const Vec2 atTo = rounded ? atFrom : sidewaysAt(i);
    painter.quad(
        {corner(from, atFrom, -0.5F), corner(to, atTo, -0.5F), corner(to, atTo, 0.5F), corner(from, atFrom, 0.5F)},
        colorAt(from));
  }
}

}  // namespace ringland
