/*
 * Places objects on the screen, draws partly filled images and hands touches to pointer handlers.
 * Handlers enter a shared list when they are made, and sendPointerEvents() looks there for the
 * topmost one under a new finger. The pair is kept in `presses`, so that later touches of that
 * finger reach the same handler until it is lifted or cancelled. Hit areas are compared in pixels,
 * which lets handlers on canvases and in the world compete.
 */
#include "platform/render/Canvas.h"

#include <glm/gtc/constants.hpp>
#include <utility>

#include "platform/Subsystems.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Painter.h"
#include "platform/scene/Fields.h"

namespace ringland {
namespace {

// A finger that is down and the handler it belongs to. `inside` turns false once the exit has been
// reported and does not turn back, even if the finger returns.
struct Press {
  int finger;
  Ref<PointerHandler> handler;
  bool inside = true;
};

/// In the order of their making, those of templates included.
std::vector<PointerHandler*> handlers;
std::vector<Press> presses;

/// The pixel of a point in the object's world, be that a canvas or what the camera sees.
Vec2 toScreen(const Object& object, Vec2 point) {
  if (!object.getAbove<Canvas>()) {
    const Camera* camera = Camera::main();
    // With no camera, the point lands at pixel -1, left of and below the picture.
    return camera ? camera->worldToScreen({point, object.position().z}) : Vec2(-1);
  }
  for (const Object* above = &object; above; above = above->parent()) {
    if (const auto* anchor = above->get<Anchor>()) point += anchor->offset();
  }
  // The origin is the centre, so a point 3.84 up on a canvas 15.36 high gives 0.25 + 0.5, three
  // quarters of the screen's height.
  return (point / Canvas::size() + 0.5F) * Input::screenSize();
}

Bounds boundsOfSprites(Object& object) {
  Bounds all = nowhere;
  for (const SpriteRenderer* renderer : object.allBelow<SpriteRenderer>()) {
    if (renderer->running() && renderer->sprite) all = merged(all, renderer->bounds());
  }
  // If no sprite was merged, the bounds are still inside out, and an area of no size at the object
  // takes their place.
  return all.min.x <= all.max.x ? all : Bounds::around(object.position(), Vec2(0));
}

PointerHandler* topmostAt(Vec2 pixel) {
  PointerHandler* topmost = nullptr;
  int highest = std::numeric_limits<int>::min();
  for (PointerHandler* handler : handlers) {
    if (!handler->running() || handler->destroyed() || !handler->screenArea().contains(pixel)) continue;
    const Canvas* canvas = handler->object()->getAbove<Canvas>();
    const int order = canvas ? canvas->order : std::numeric_limits<int>::min();
    // Handlers in the world have the lowest order, which is also the starting value, so they are
    // found only through `>=`. The same sign lets the later made one win a tie.
    if (order >= highest) topmost = handler, highest = order;
  }
  return topmost;
}

void beginPress(const Touch& touch) {
  PointerHandler* handler = topmostAt(touch.position);
  // A finger that goes down on nothing is not recorded, so continuePress() ignores it from then
  // on.
  if (!handler) return;
  presses.push_back({touch.finger, handler});
  handler->onPointerDown();
}

void continuePress(const Touch& touch) {
  const auto press = std::ranges::find(presses, touch.finger, &Press::finger);
  if (press == presses.end()) return;
  PointerHandler* handler = press->handler;
  const bool cancelled = touch.phase == Touch::Phase::cancelled;
  // Only the finger's own moving counts: a button may shrink or swing away from under one that holds still.
  const bool slidOff = touch.phase != Touch::Phase::stationary && !handler->screenArea().contains(touch.position);
  // The exchange runs only when the finger has left or is cancelled, and it lets the exit be
  // reported once per press.
  if ((cancelled || slidOff) && std::exchange(press->inside, false)) handler->onPointerExit();
  if (!cancelled && touch.phase != Touch::Phase::ended) return;
  // This makes `press` invalid, which is why the handler was copied out of it before.
  presses.erase(press);
  handler->onPointerUp();
}

/// What lies clockwise of the line that leaves `center` at `turns` from the top.
HalfPlane clockwiseOf(Vec2 center, float turns) {
  const float angle = turns * glm::two_pi<float>();
  // The normal points to the side that is kept: at 0 turns it is (1, 0), right of the centre, and
  // at a quarter turn (0, -1), below it.
  const Vec2 normal(std::cos(angle), -std::sin(angle));
  return {normal, glm::dot(normal, center)};
}

}  // namespace

RINGLAND_COMPONENT(Canvas);

Vec2 Canvas::size() { return {height * Camera::aspect(), height}; }

std::optional<Vec2> Canvas::screenPoint(const Object& object) {
  // A handler's own area comes first, so an object in the world that has one gets a point too.
  if (const auto* handler = object.get<PointerHandler>()) return handler->screenArea().center();
  if (!object.getAbove<Canvas>()) return std::nullopt;
  return toScreen(object, object.position());
}

RINGLAND_COMPONENT(Anchor);

void Anchor::describe(Fields& fields) { fields("to", to); }

RINGLAND_COMPONENT(Image);

void Image::describe(Fields& fields) {
  SpriteRenderer::describe(fields);
  fields("fill", fill)("fillAmount", fillAmount);
}

void Image::draw(Painter& painter) const {
  if (!sprite || fillAmount <= 0) return;
  if (fillAmount >= 1) return SpriteRenderer::draw(painter);
  const Bounds& box = sprite->bounds;
  const Vec2 end = box.min + box.size() * fillAmount;
  // Both parts are negated to keep what is left of `end`: -x >= -end.x means x <= end.x.
  if (fill == Fill::horizontal) return painter.partOfSprite(*sprite, spritePose(), color, {{{-1, 0}, -end.x}});
  if (fill == Fill::vertical) return painter.partOfSprite(*sprite, spritePose(), color, {{{0, -1}, -end.y}});
  // Two half-planes make a wedge of at most half a turn: less than a whole turn takes one or two.
  for (const float from : {0.F, 0.5F}) {
    if (from >= fillAmount) break;
    const float to = std::min(from + 0.5F, fillAmount);
    // The second half-plane is turned by a further half, so it keeps what comes before `to`. A
    // fill of 0.75 draws the wedges 0 to 0.5 and 0.5 to 0.75.
    painter.partOfSprite(*sprite, spritePose(), color,
                         {clockwiseOf(box.center(), from), clockwiseOf(box.center(), to + 0.5F)});
  }
}

RINGLAND_COMPONENT(PointerHandler);

PointerHandler::PointerHandler() { handlers.push_back(this); }

PointerHandler::~PointerHandler() { std::erase(handlers, this); }

void PointerHandler::describe(Fields& fields) { fields("area", area)("fullScreen", fullScreen); }

Bounds PointerHandler::screenArea() const {
  if (fullScreen) return {Vec2(0), Input::screenSize()};
  const Bounds box = area.size() == Vec2(0) ? boundsOfSprites(*object()) : object()->pose().apply(area);
  return {toScreen(*object(), box.min), toScreen(*object(), box.max)};
}

void sendPointerEvents() {
  // This comes before the touches, because continuePress() uses the handler without checking it.
  std::erase_if(presses, [](const Press& press) { return !press.handler; });
  for (const Touch& touch : Input::touches()) {
    if (touch.phase == Touch::Phase::began) {
      beginPress(touch);
    } else {
      continuePress(touch);
    }
  }
}

}  // namespace ringland
