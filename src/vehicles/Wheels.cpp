/*
 * Drives a vehicle by the motors of its two wheel joints and keeps the drawn wheels on their
 * physical bodies. A start turns the vehicle if needed, and the drive state then raises
 * currentSpeed step by step and hands it to the joints. During a forced brake the distance to the
 * damper sets that speed instead. Each wheel copies place and angle from its body, and reports to
 * its vehicle when it touches the ground.
 */
#include "vehicles/Wheels.h"

#include "interaction/CameraController.h"
#include "platform/Engine.h"
#include "platform/physics/Body.h"
#include "platform/physics/Collider.h"
#include "platform/render/TrailRenderer.h"

namespace ringland {

RINGLAND_COMPONENT(WheelVehicle);

void WheelVehicle::describe(Fields& fields) {
  VehicleBase::describe(fields);
  fields("centerOfMass", centerOfMass)("frontWheelJoint", frontWheelJoint)("rearWheelJoint", rearWheelJoint);
  fields("accereration", accereration)("maxSpeed", maxSpeed)("waterPropeller", waterPropeller);
}

void WheelVehicle::onFirstFrame() {
  Balance();
  initVehicleBase();
  InitPortableItem(this);
}

// The vehicle is mirrored by a scale of Facing() in x, so the centre of mass has to be mirrored
// with it. That is why a start balances it again.
void WheelVehicle::Balance() { body->setCenterOfMass(Vec2(centerOfMass->localPosition()) * Vec2(Facing(), 1)); }

void WheelVehicle::ZoomBack(Seconds time) {
  if (CameraController* camera = CameraController::instance) camera->startAutoZoom(camera->defaultZoom, time);
}

void WheelVehicle::startMove(Direction dir) {
  setStartMoveProperties(dir);
  setState(VehicleState::startDrive);
  for (Wheel* wheel : Wheels()) wheel->toggleTrail(true);
}

void WheelVehicle::setStartMoveProperties(Direction dir) {
  // Starting again in the same direction keeps the speed; only a turn resets it.
  if (dir == direction) return;
  setDirection(dir);
  object()->setLocalScale({Facing(), 1});
  body->setVelocity({0, 0});
  currentSpeed = 0;
  VehicleBase::ClearTrailRenderer();
}

void WheelVehicle::setStartDriveState() {
  SetPortable(false);
  dropParticle = nullptr;
  if (CameraController* camera = CameraController::instance) camera->startAutoZoom(cameraDrivingZoom, defaulZoomSpeed);
  Balance();
  activateBodys();
}

void WheelVehicle::setDriveState() {
  // Speeds to the right are negative. With Facing() at 1, accereration 1 and maxSpeed 1000, the
  // speed runs 0, -1, -2 and so on until it stays at -1000. While forceBrake is set, the speed
  // from SetForceBrake is passed on unchanged.
  if (!forceBrake) currentSpeed = std::clamp(currentSpeed - Facing() * accereration, -maxSpeed, maxSpeed);
  setMotorSpeed();
}

void WheelVehicle::setMotorSpeed() {
  for (WheelJoint* joint : {frontWheelJoint, rearWheelJoint}) {
    if (!joint) continue;
    joint->setMotorSpeed(currentSpeed);
    joint->useMotor(true);
  }
}

void WheelVehicle::setDecelerateState() {
  ZoomBack(3s);
  // Without a front joint, nothing but the camera changes here.
  if (!frontWheelJoint) return;
  frontWheelJoint->useMotor(false);
  if (rearWheelJoint) rearWheelJoint->useMotor(false);
  // The next drive state counts on from this speed, not from zero.
  currentSpeed = frontWheelJoint->motorSpeed();
}

void WheelVehicle::StopMotor() {
  body->setVelocity({0, 0});
  currentSpeed = 0;
  setMotorSpeed();
}

void WheelVehicle::StartForceBrake(float distance) {
  // SetForceBrake needs these two values, so this has to run before it.
  total = distance;
  startSpeed = -Facing() * maxSpeed;
  forceBrake = true;
}

void WheelVehicle::SetForceBrake(float distance) {
  if (distance <= 0) return StopMotor();
  // With a total of 200 and a startSpeed of -1000, a distance of 50 gives -250. The larger of the
  // two distances is the divisor, so a vehicle that is farther away than at the start gets
  // startSpeed and no more. The joints learn of it at the next setMotorSpeed.
  currentSpeed = startSpeed * distance / std::max(total, distance);
}

void WheelVehicle::SyncWaterPropeller() {
  if (waterPropeller) waterPropeller->setLocalAngle(waterPropeller->localAngle() + body->velocity().x);
}

RINGLAND_COMPONENT(Wheel);

void Wheel::describe(Fields& fields) {
  fields.nearest("vehicleBase", vehicleBase)("wheelBody", wheelBody)("wheelImage", wheelImage);
  fields("defaultPosition", defaultPosition)("wheelType", wheelType)("trail", trail);
}

void Wheel::onCreate() {
  // The resting place has to be read before its marker is destroyed.
  inactivePosition = (defaultPosition ? defaultPosition.get() : object())->localPosition();
  destroy(defaultPosition);
}

void Wheel::syncWheel() {
  object()->setPosition(wheelBody->position());
  if (wheelImage) wheelImage->setLocalAngle(wheelBody->object()->localAngle());
}

void Wheel::setToPosition() {
  // One local position serves both, because their parents share an origin.
  wheelBody->object()->setLocalPosition(inactivePosition);
  object()->setLocalPosition(inactivePosition);
}

void Wheel::toggleWheelCollider(bool enable) { wheelBody->wheelCollider->setEnabled(enable); }

void Wheel::toggleTrail(bool enable) { setActive(trail, enable); }

void Wheel::ClearTrail() {
  if (trail) trail->get<TrailRenderer>()->clear();
}

void Wheel::GetGroundDistance() {
  constexpr float touching = 0.01F;

  // The ray starts at the lowest point of the wheel: a centre at height 2 with a radius of 0.5 is
  // probed from 1.5 down to 1.49. Water, and land below a vehicle that is not under way, are not
  // reported.
  const Vec2 bottom = Vec2(position()) - Vec2(0, wheelBody->wheelCollider->radius);
  for (const Hit& hit : Physics::raycast(bottom, Physics::down, touching)) {
    const auto* surface = hit.get<VehicleCollider>();
    if (surface && surface->type == VehicleCollider::Type::Land && vehicleBase->IsUnderWay()) ReportGroundContact();
  }
}

void Wheel::toggleParent(Object* parentTransform) {
  wheelBody->object()->setParent(parentTransform);
  wheelBody->object()->setLocalScale({1, 1});
}

void Wheel::toggleBodyToDynamic(bool enable) {
  wheelBody->body->setKind(enable ? Body::Kind::dynamic : Body::Kind::kinematic);
  // A kinematic body goes on moving at the velocity it has, so it must be stopped here.
  if (!enable) wheelBody->body->setVelocity({0, 0});
}

RINGLAND_COMPONENT(WheelBody);

void WheelBody::describe(Fields& fields) {
  fields("wheel", wheel).nearest("wheelCollider", wheelCollider).nearest("body", body);
}

RINGLAND_COMPONENT(VehicleCollider);

void VehicleCollider::describe(Fields& fields) { fields("type", type); }

RINGLAND_COMPONENT(VehicleDamper);

void VehicleDamper::describe(Fields& fields) { fields("vehicleType", vehicleType); }

}  // namespace ringland
