/*
 * Places sprites and masks in the world by their object's pose and hands them to the painter. A
 * sprite's stretch and mirroring go into the axes of its pose, and the bounds use the same
 * factors, so both agree on what is covered.
 */
#include "platform/render/SpriteRenderer.h"

#include "platform/Subsystems.h"
#include "platform/render/Painter.h"
#include "platform/scene/Fields.h"

namespace ringland {

RINGLAND_COMPONENT(SpriteRenderer);

void SpriteRenderer::describe(Fields& fields) {
  Renderer::describe(fields);
  fields("sprite", sprite)("flipX", flipX)("size", size)("repeat", repeat);
}

// Needs a sprite. A width of 3 for a sprite 2 wide gives 1.5, or -1.5 when flipped.
Vec2 SpriteRenderer::stretch() const {
  const Vec2 natural = sprite->bounds.size();
  return {(size.x != 0 ? size.x / natural.x : 1) * (flipX ? -1.F : 1.F), size.y != 0 ? size.y / natural.y : 1};
}

Pose SpriteRenderer::spritePose() const {
  const Pose& pose = object()->pose();
  const Vec2 factor = stretch();
  return {pose.xAxis * factor.x, pose.yAxis * factor.y, pose.origin};
}

Bounds SpriteRenderer::localBounds() const {
  if (!sprite) return {};
  const Vec2 factor = stretch();
  const Vec2 first = sprite->bounds.min * factor;
  // A flip makes `last` the smaller one: from -1, 2 wide, 3 copies, it runs from 1 to -5. Hence
  // the min and max below.
  const Vec2 last = first + sprite->bounds.size() * repeat * factor;
  return {glm::min(first, last), glm::max(first, last)};
}

Bounds SpriteRenderer::bounds() const { return object()->pose().apply(localBounds()); }

void SpriteRenderer::draw(Painter& painter) const {
  if (sprite) painter.sprite(*sprite, spritePose(), color, repeat);
}

Color* colorOf(Object& object) {
  auto* renderer = object.get<SpriteRenderer>();
  return renderer ? &renderer->color : nullptr;
}

RINGLAND_COMPONENT(SpriteMask);

void SpriteMask::describe(Fields& fields) { fields("sprite", sprite)("box", box); }

Bounds SpriteMask::bounds() const { return object()->pose().apply(sprite ? sprite->bounds : box); }

void SpriteMask::draw(Painter& painter) const {
  const Pose& pose = object()->pose();
  if (sprite) return painter.sprite(*sprite, pose, Color{});
  // Each corner is transformed by itself, so the rectangle turns with the object.
  painter.quad({{{pose.apply(box.min)},
                 {pose.apply(Vec2(box.max.x, box.min.y))},
                 {pose.apply(box.max)},
                 {pose.apply(Vec2(box.min.x, box.max.y))}}},
               Color{});
}

}  // namespace ringland
