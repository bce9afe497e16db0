/*
 * Moves background objects without any input. The tumbleweed counts down in `update` and starts
 * its next roll itself, the windmill loops one tween, and the last component places its object
 * once, on the first frame.
 */
#include "props/Scenery.h"

#include "platform/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Canvas.h"

namespace ringland {

RINGLAND_COMPONENT(Tumbleweed);
RINGLAND_COMPONENT(RotateWindmill);
RINGLAND_COMPONENT(DisrupterUSA);

void Tumbleweed::describe(Fields& fields) {
  fields("startPositionTumble", startPositionTumble)("endPositionTumble", endPositionTumble);
  fields("tumbleHeight", tumbleHeight)("tumbleHeightCurve", tumbleHeightCurve);
  fields("timeTillReachEnd", timeTillReachEnd)("rotationMultiplier", rotationMultiplier);
}

void Tumbleweed::update() {
  rotationWeed = std::fmod(rotationWeed + Clock::deltaTime * rotationMultiplier, 360.F);
  object()->setAngle(rotationWeed);
  timeCurrent -= Clock::deltaTime;
  if (timeCurrent < 0) Tumble();
}

void Tumbleweed::Tumble() {
  constexpr float variation = 0.2F;
  constexpr int longestPause = 4;

  const Seconds timeTillEnd{timeTillReachEnd * Random::range(1 - variation, 1 + variation)};
  // The countdown covers the roll and a pause of 1 to 4 whole seconds. With `timeTillReachEnd` at
  // 10, a roll takes 8 to 12 seconds and the next one starts 9 to 16 seconds after it began.
  timeCurrent = timeTillEnd.count() + static_cast<float>(Random::integer(1, longestPause + 1));

  object()->setActive(true);
  // Tweens left from the last roll would pull the weed away from the start again.
  cancelTweens(this);
  object()->setPosition(startPositionTumble->position());
  tween(this).moveLocalX(endPositionTumble->localPosition().x, timeTillEnd);
  tween(this).moveLocalY(object()->localPosition().y + tumbleHeight, timeTillEnd).ease(tumbleHeightCurve);
}

// The wheel looks the same after a quarter turn.
void RotateWindmill::onFirstFrame() { tween(this).rotateBy(-90, 1.5s).loop(); }

void DisrupterUSA::describe(Fields& fields) { fields("corner", corner)("offset", offset); }

void DisrupterUSA::onFirstFrame() {
  constexpr float distance = 10;

  const Camera* camMain = Camera::main();
  const std::optional<Vec2> pixel = Canvas::screenPoint(*corner);
  // A corner at x 8 puts the object at 4.43 with the default offset. Without a camera or a screen
  // point it stays where it is.
  if (camMain && pixel) object()->setX(camMain->screenToWorld(*pixel, distance).x - offset);
}

}  // namespace ringland
