/*
 * Makes a set of props respond to being switched, brushed with or loaded. Diya, Fan, SchoolGlobe
 * and Detector do their work in Activate and Deactivate, where they switch lights, animations,
 * particles and sounds. Scale gets no such call: its update compares the number of items in the
 * container with that of the frame before, and a change moves the pan, the needle and the numbers.
 * Detector and Scale note their resting places in onFirstFrame, before anything has moved, and
 * cancel running tweens before they start new ones.
 */
#include "props/Gadgets.h"

#include <utility>

#include "platform/Engine.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Animator.h"
#include "platform/render/ParticleSystem.h"
#include "world/Container.h"
#include "world/ItemActions.h"

namespace ringland {

RINGLAND_COMPONENT(Diya);
RINGLAND_COMPONENT(Fan);
RINGLAND_COMPONENT(SchoolGlobe);
RINGLAND_COMPONENT(Detector);
RINGLAND_COMPONENT(Toothbrush);
RINGLAND_COMPONENT(Scale);

void Diya::describe(Fields& fields) {
  ActivatableItem::describe(fields);
  fields("light", light);
}

void Diya::Activate() { setActive(light, true); }

void Diya::Deactivate() { setActive(light, false); }

void Fan::describe(Fields& fields) {
  ActivatableItem::describe(fields);
  fields("anim", anim)("sound", sound);
}

void Fan::Activate() {
  anim->play("StartFan");
  sound->play();
}

void Fan::Deactivate() {
  anim->play("StopFan");
  sound->stop();
}

void SchoolGlobe::describe(Fields& fields) {
  ActivatableItem::describe(fields);
  fields("back", back)("particle", particle)("sound", sound);
}

void SchoolGlobe::Turn(bool toBack) {
  sound->play();
  particle->play();
  back->setActive(toBack);
}

void Detector::describe(Fields& fields) {
  ActivatableItem::describe(fields);
  fields("activeLight", activeLight)("switchSprite", switchSprite)("sound", sound);
  fields("particle", particle)("travelPath", travelPath);
}

void Detector::onFirstFrame() { particleStartPos = particle->object()->localPosition(); }

void Detector::Activate() {
  constexpr float leverDown = -1.19F;

  activeLight->setActive(true);
  MoveLever(leverDown);
  SendSparks();
  sound->play();
}

// Sparks and sound are left alone, so a round that has begun runs to its end with the light
// already off.
void Detector::Deactivate() {
  activeLight->setActive(false);
  MoveLever(0);
}

void Detector::MoveLever(float y) {
  // Switched back within the quarter second, the lever would otherwise be pulled both ways at
  // once.
  cancelTweens(switchSprite);
  tween(switchSprite).moveLocalY(y, 0.25s).ease(Ease::outBack);
}

void Detector::SendSparks() {
  particle->stop();
  particle->clear();
  cancelTweens(particle);
  particle->object()->setLocalPosition(particleStartPos);

  std::vector<Vec3> way;
  // The path is worked out anew for each activation, from where the detector stands and how it is
  // turned at that moment.
  for (const Vec3 point : travelPath) way.push_back(object()->pose().apply(point));
  tween(particle).moveAlong(std::move(way), 1s, true).ease(Ease::outQuad);
  particle->play();
}

void Toothbrush::describe(Fields& fields) {
  Tool::describe(fields);
  fields("rayTransforms", rayTransforms)("particle", particle)("audioSource", audioSource);
  fields("isToothbrush", isToothbrush)("isHorsebrush", isHorsebrush);
}

void Toothbrush::StartBrush() {
  keepPlaying(particle);
  keepPlaying(audioSource);
}

void Toothbrush::StopBrush() {
  stop(particle);
  stop(audioSource);
}

void Scale::describe(Fields& fields) {
  fields("scaleContainer", scaleContainer)("scaleContainerParent", scaleContainerParent)("scaleArrow", scaleArrow);
  fields("speedMultiplier", speedMultiplier)("timeToRotate", timeToRotate);
  fields("numberObjects", numberObjects)("audioSource", audioSource);
}

void Scale::onFirstFrame() {
  if (scaleContainerParent) startPosition = scaleContainerParent->localPosition();
  if (scaleArrow) arrowStartRotationZ = scaleArrow->angle();
}

void Scale::update() {
  // The check for numbers also protects Weigh, which divides by their count.
  if (!scaleContainer || !scaleArrow || numberObjects.empty()) return;
  // Stores the new count and yields the old one. The count starts at 0, so things that lie on the
  // scale from the beginning are weighed in the first update, and several that arrive in one frame
  // are weighed as one.
  const std::size_t before = std::exchange(currentItemCountInContainer, scaleContainer->items.size());
  if (currentItemCountInContainer != before) {
    cancelTweens(scaleContainerParent);
    cancelTweens(scaleArrow);
    keepPlaying(audioSource);
  }
  if (currentItemCountInContainer > before) Weigh();
  if (currentItemCountInContainer < before) Relieve();
  if (isRotatingArrow) SpinArrow();
}

void Scale::Weigh() {
  constexpr float sag = 0.2F;

  tween(scaleContainerParent).moveLocalY(startPosition.y - sag, 0.3s).ease(Ease::outBounce);
  isRotatingArrow = true;
  currentArrowRotation = arrowStartRotationZ;
  currentTime = timeToRotate;
  // Steps before it shows: with three numbers the first thing brings up index 1, the next 2, then
  // 0. Numbers shown earlier stay on, and removing a thing does not step back, so the order goes
  // on from where it was.
  currentNumberObject = (currentNumberObject + 1) % numberObjects.size();
  numberObjects[currentNumberObject]->setActive(true);
}

void Scale::Relieve() {
  tween(scaleContainerParent).moveLocalY(startPosition.y, 0.2s).ease(Ease::outCubic);
  tween(scaleArrow).rotateTo(arrowStartRotationZ, 0.3s).ease(Ease::outCubic);
  // Without this, SpinArrow would set the angle every frame against the tween that brings the
  // needle home.
  isRotatingArrow = false;
  numberObjects[currentNumberObject]->setActive(false);
  if (currentItemCountInContainer > 0) return;
  for (Object* number : numberObjects) number->setActive(false);
}

void Scale::SpinArrow() {
  currentArrowRotation -= Clock::deltaTime * speedMultiplier;
  scaleArrow->setAngle(currentArrowRotation);
  currentTime -= Clock::deltaTime;
  // The needle stops in the first frame that takes the time below zero, and stays at that angle
  // until something is removed. At 90 degrees a second and 2 seconds it has turned by about 180.
  isRotatingArrow = currentTime >= 0;
}

}  // namespace ringland
