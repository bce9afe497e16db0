/*
 * Drives two Ferris wheels and a cannon. One wheel is worked by a button and passes through
 * run-up, steady turning and run-down before it rests again; the other turns from its first frame
 * on. Both tween the wheel alone and then, in lateUpdate, move the cabins to anchor points, so the
 * cabins use the positions of the current frame. The cannon plays its effects when told to shoot.
 */
#include "vehicles/Rides.h"

#include "interaction/CameraController.h"
#include "platform/Engine.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Animator.h"
#include "props/PushButton.h"
#include "sound/SoundFX.h"
#include "world/ItemActions.h"
#include "world/World.h"

namespace ringland {

RINGLAND_COMPONENT(Ferriswheel);
RINGLAND_COMPONENT(USAFerrisWheel);
RINGLAND_COMPONENT(CannonTube);

namespace {

constexpr float fullTurn = 360;

// One turn in 50 seconds is 7.2 degrees a second.
void turnForEver(Object* wheel) { tween(wheel).rotateBy(fullTurn, 50s).loop(); }

/// The cabins are no children of the wheel, so they stay level. A cabin keeps its own depth unless `atAnchorDepth`.
void hangCabins(const std::vector<Ref<Object>>& cabins, const std::vector<Ref<Object>>& anchors,
                bool atAnchorDepth = false) {
  // The lists are matched by index. There must be a cabin for every anchor, as `at` throws
  // otherwise; surplus cabins stay where they are.
  for (std::size_t i = 0; i < anchors.size(); ++i) {
    Object& cabin = *cabins.at(i);
    const Vec3 anchor = anchors[i]->position();
    cabin.setPosition({Vec2(anchor), atAnchorDepth ? anchor.z : cabin.position().z});
  }
}

}  // namespace

void Ferriswheel::describe(Fields& fields) {
  PortableItem::describe(fields);
  fields("Wheel", Wheel)("PositionList", PositionList)("CabinList", CabinList)("animList", animList);
  fields("glowWheel", glowWheel)("glow", glow)("movingLoop", movingLoop)("movingStart", movingStart);
  fields("button", button)("play", play)("pause", pause);
}

void Ferriswheel::onFirstFrame() {
  // Needed once here, because lateUpdate leaves the cabins alone while the state is pause.
  hangCabins(CabinList, PositionList);
  SetGlow(World::isNight());  // Night may have fallen before this country was built.
}

void Ferriswheel::lateUpdate() {
  if (rotationState != RotationState::pause) hangCabins(CabinList, PositionList);
}

void Ferriswheel::OnClickButton() {
  // A press during the run-up or run-down matches neither case and is ignored, so two tweens never
  // compete for the wheel.
  if (rotationState == RotationState::pause) {
    rotationState = RotationState::accelerate;
    StartRotation();
  } else if (rotationState == RotationState::rotate) {
    rotationState = RotationState::deccelerate;
    StopRotation();
  }
}

void Ferriswheel::StartRotation() {
  constexpr Seconds runUpTime{2};
  constexpr float runUpAngle = 10;

  HoldButton(runUpTime, true);
  movingStart->play();
  // Tied to the loop's source, which lets StopSounds call it off.
  after(movingStart->length(), movingLoop, [this] { movingLoop->play(); });
  PlayLights("Lightshow");
  // The state stays at accelerate until Rotating runs at the end of this tween.
  tween(Wheel).rotateBy(runUpAngle, runUpTime).ease(Ease::inQuad).then([this] { Rotating(); });
}

void Ferriswheel::Rotating() {
  rotationState = RotationState::rotate;
  turnForEver(Wheel);
}

void Ferriswheel::StopRotation() {
  cancelTweens(Wheel);
  snapToPosition();
  PlayLights("Idle");
}

void Ferriswheel::snapToPosition() {
  constexpr float cabinStep = 45;
  constexpr Seconds timePerDegree{0.22F};

  if (!Wheel) return;
  // The modulo brings the angle into the range from 0 up to 360, also when it is negative: -10
  // becomes 350.
  const float angle = glm::mod(Wheel->angle(), fullTurn);
  // Goes on to the next multiple of 45, where a cabin step ends. From 100 that is 135, reached in
  // 35 * 0.22 = 7.7 seconds. A wheel exactly at 90 also goes on to 135, so it runs down instead of
  // halting dead.
  const float target = (std::floor(angle / cabinStep) + 1) * cabinStep;
  const Seconds time = (target - angle) * timePerDegree;

  HoldButton(time, false);
  tween(Wheel).rotateTo(target, time).ease(Ease::outSine).then([this] {
    rotationState = RotationState::pause;
    // With the state now at pause, lateUpdate no longer does this, and the cabins would miss the
    // last bit of the turn.
    hangCabins(CabinList, PositionList);
    StopSounds();
  });
}

void Ferriswheel::StopSounds() {
  cancelTweens(movingLoop);  // A short ride can be over before the loop has begun.
  movingStart->stop();
  movingLoop->stop();
}

void Ferriswheel::SetGlow(bool on) {
  setActive(glowWheel, on);
  setActive(glow, on);
}

void Ferriswheel::PlayLights(std::string_view animation) {
  for (Animator* lights : animList) lights->play(animation);
}

void Ferriswheel::HoldButton(Seconds time, bool thenTurning) {
  // The picture changes when the button comes back up: pause is shown if the wheel is then
  // turning, play if it is at rest.
  dipButton(button, {.rest = 5.27F, .pressed = 5.45F}, time, [this, thenTurning] {
    setActive(play, !thenTurning);
    setActive(pause, thenTurning);
  });
}

void USAFerrisWheel::describe(Fields& fields) {
  fields("Wheel", Wheel)("PositionList", PositionList)("CabinList", CabinList);
}

void USAFerrisWheel::onFirstFrame() {
  // These cabins take over the depth of their anchors too, unlike those of the other wheel.
  hangCabins(CabinList, PositionList, true);
  turnForEver(Wheel);
}

void USAFerrisWheel::lateUpdate() { hangCabins(CabinList, PositionList, true); }

void CannonTube::describe(Fields& fields) {
  ItemBase::describe(fields);
  fields("container", container);
}

void CannonTube::onFirstFrame() {
  InitExtesion(this);
  setActive(container, false);
}

void CannonTube::Shoot() {
  constexpr float justInFront = -0.1F;

  // The blast uses the tube's x and y but a fixed depth, whatever the tube's own.
  burst("explosion_cannon", {Vec2(position()), justInFront});
  playWorldSound("cannon");
  CameraController::instance->SetScreenShake();
}

}  // namespace ringland
