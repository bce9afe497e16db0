/*
 * Gives a wheeled vehicle the look of a walking animal: it switches the rig between two
 * animations, shakes the camera while walking and keeps the seat on a bone. SetWalk begins a walk,
 * and SetIdle and StopWalk both end it through Stand; subclasses supply the shaking and the way
 * the seat follows.
 */
#include "vehicles/RiddenAnimals.h"

#include <utility>

#include "interaction/CameraController.h"
#include "platform/Engine.h"
#include "platform/physics/Body.h"
#include "platform/render/Rig.h"
#include "platform/time/Routine.h"
#include "vehicles/EngineSound.h"
#include "world/Container.h"

namespace ringland {

void RiddenAnimal::describe(Fields& fields) {
  WheelVehicle::describe(fields);
  fields("skeletonAnimation", skeletonAnimation)("seatHolder", seatHolder)("boneName", boneName);
}

void RiddenAnimal::onFirstFrame() {
  WheelVehicle::onFirstFrame();
  after(1s, this, [this] { DelayToggleRenderer(); });
}

void RiddenAnimal::onDestroy() {
  // The shake is kept in static camera flags, which would outlive the animal.
  if (walking) ShakeGround(false);
  WheelVehicle::onDestroy();
}

void RiddenAnimal::DelayToggleRenderer() {
  if (parentContainer && parentContainer->Is(Container::ContainerType::water)) CheckLifeBelt();
}

void RiddenAnimal::SetWalk() {
  walking = hasWalked = true;
  ShakeGround(true);
  skeletonAnimation->play("walk", true);
}

void RiddenAnimal::Stand() {
  // A second call does nothing, so the idle animation is not restarted and the shared shake flag
  // is not cleared again.
  if (!std::exchange(walking, false)) return;
  ShakeGround(false);
  skeletonAnimation->play("idle", true);
}

void RiddenAnimal::SetIdle() {
  Stand();
  body->setVelocity({0, 0});
}

void RiddenAnimal::StopWalk() {
  // Has to come before Stand, which clears `walking`.
  if (walking && soundEngine) soundEngine->setState(VehicleSoundEngine::State::stopDive);
  Stand();
}

void RiddenAnimal::SyncSeat() {
  // Until its first walk the seat keeps the place it was given; afterwards it follows the bone
  // even at rest.
  if (const Bone* bodyBone = skeletonAnimation->bone(boneName); bodyBone && hasWalked) FollowBone(*bodyBone);
}

RINGLAND_COMPONENT(Dinosaur);
RINGLAND_COMPONENT(Skeleton);

void StompingAnimal::ShakeGround(bool shake) {
  CameraController::isNewScreenshake = shake;
  if (CameraController::instance) CameraController::instance->StopShake();
  // Ends an earlier loop first, or two walks in a row would shake in double time.
  stopRoutines();
  if (shake) startRoutine(ShakeScreen());
}

Routine StompingAnimal::ShakeScreen() {
  // One round lasts 1.05 seconds and holds two footfalls, half a second apart.
  while (walking) {
    co_await 0.15s;
    Shake();
    co_await 0.5s;
    Shake();
    co_await 0.4s;
  }
}

void StompingAnimal::Shake() {
  if (walking && CameraController::instance) CameraController::instance->Shake(0.3F, 0.2F, 0.2s);
}

void StompingAnimal::FollowBone(const Bone& bodyBone) {
  const Pose pose = skeletonAnimation->worldPose(bodyBone);
  seatHolder->setPosition({Vec2(pose.origin), seatHolder->position().z});
  // The rider leans against the animal's sway.
  const Vec2 backwards = bodyBone.pose.xAxis;
  // Negating the axis gives the forward direction. If that points 10 degrees up, the seat is
  // turned to -10.
  seatHolder->setLocalAngle(-glm::degrees(std::atan2(-backwards.y, -backwards.x)));
}

RINGLAND_COMPONENT(Elephant);

void Elephant::ShakeGround(bool shake) { CameraController::screenshake = shake; }

void Elephant::FollowBone(const Bone& bodyBone) {
  const float y = bodyBone.local.position.y;
  // The first call fixes the distance between bone and seat: with the bone at 3 and the seat at 1
  // it is 2, so a bone at 3.5 lifts the seat to 1.5.
  if (!offset) offset = y - seatHolder->localPosition().y;
  seatHolder->setLocalY(y - *offset);
}

}  // namespace ringland
