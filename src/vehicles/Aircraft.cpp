/*
 * Flies the aircraft on top of the wheeled vehicle's states. While driving, setDriveState measures
 * the height, takes off if needed, lets the subclass choose the vertical speed in Climb, and gives
 * the body and wheels one common velocity. TakeOff, Climb and setDecelerateState are where the
 * kinds differ: cruising aircraft rise by a tween and then swing within a band of heights, while
 * helicopters speed up towards a limit. The flag flying separates one flight from the next, and
 * tweens on the vehicle itself handle its tilt, so each new phase cancels the old ones before it
 * starts its own.
 */
#include "vehicles/Aircraft.h"

#include <utility>

#include "platform/Engine.h"
#include "platform/physics/Body.h"
#include "platform/physics/Collider.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TrailRenderer.h"

namespace ringland {

namespace {

constexpr Seconds halfTurn{0.25F};

}  // namespace

void AirVehicle::describe(Fields& fields) {
  WheelVehicle::describe(fields);
  fields("topLimit", topLimit)("verticalAcceleration", verticalAcceleration)("maxVerticalSpeed", maxVerticalSpeed);
  fields("backRotor", backRotor)("topRotor", topRotor)("topRotorCenter", topRotorCenter)("runner", runner);
}

void AirVehicle::setStartDriveState() {
  // Makes the next setDriveState begin a new flight.
  flying = false;
  WheelVehicle::setStartDriveState();
}

void AirVehicle::setDriveState() {
  // The ray leaves the distance untouched when it meets no vehicle collider, so it is zeroed
  // first, and an old height cannot steer the climb.
  grounddistance = 0;
  setRaycast();
  if (!flying) BeginFlight();
  // Grows by one step per call. The test comes before the addition, so the speed can pass the
  // limit by less than a step: with a limit of 10 and steps of 0.3, 9.9 becomes 10.2.
  if (horizontalSpeed < maxSpeed) horizontalSpeed += accereration;
  Climb();
  const Vec2 velocity{Facing() * horizontalSpeed, verticalSpeed};
  body->setVelocity(velocity);
  // The wheels are bodies of their own and need the same velocity to stay with the hull.
  for (const Wheel* wheel : Wheels()) wheel->wheelBody->body->setVelocity(velocity);
}

void AirVehicle::BeginFlight() {
  flying = true;
  // Must precede TakeOff, whose tweens run on the same object and would be cancelled with the
  // rest.
  cancelTweens(this);
  ringland::setActive(shadow, false);
  TakeOff();
  // Read after TakeOff on purpose: a cruising aircraft has just set its velocity to zero and
  // starts from 0, while a helicopter keeps the speed it had.
  horizontalSpeed = std::abs(body->velocity().x);
  // After a turn the old speed would point the wrong way, so it is dropped along with the trail.
  if (std::exchange(oldDirection, direction) != direction) {
    horizontalSpeed = 0;
    ClearTrailRenderer();
  }
  if (topRotor) topRotor->setLocalScale({1, 1});
  startTopRotor();
  activateBodys();
  if (spume) RemoveSpume();
}

void AirVehicle::BeginDescent(Seconds zoomTime) {
  cancelTweens(this);
  flying = false;
  verticalSpeed = 0;
  ZoomBack(zoomTime);
  // Breaks the self-renewing flip of the rotor, which then eases back to its full width.
  cancelTweens(topRotor);
  tween(topRotor).scaleX(1, halfTurn);
}

void AirVehicle::LiftOutOfWater() {
  const bool parkedAfloat = !flying && vehicleState == VehicleState::stopDrive && lifeBelt;
  // Adds half a unit on each call for as long as all the conditions hold.
  if (parkedAfloat && body->kind() == Body::Kind::dynamic) object()->setY(position().y + 0.5F);
}

void AirVehicle::setRaycast() {
  for (const Hit& hit : Physics::raycast(position(), Physics::down)) {
    // Hits on other things are skipped; if several match, the last one sets the distance.
    if (hit.get<VehicleCollider>()) grounddistance = hit.distance;
  }
}

void AirVehicle::SetDefaultPoperties() {
  if (runner) defaultRunnerPosition = runner->localPosition();
}

void AirVehicle::ResetRunner() {
  if (!runner) return;
  runner->setLocalPosition(defaultRunnerPosition);
  runner->setLocalAngle(0);
}

void AirVehicle::syncRunner() {
  if (!runner) return;
  const Vec3 front = frontWheel->wheelBody->position();
  const Vec3 rear = rearWheel->wheelBody->position();
  // Halfway between the wheels and one radius lower, which is level with their undersides.
  runner->setPosition((front + rear) / 2.F - Vec3(0, frontWheel->wheelBody->wheelCollider->radius, 0));
  // A mirrored vehicle has its front wheel on the left. Multiplying by the negative scale turns
  // the vector round, so the angle stays near 0 and not near 180: front (2, 1.5) and rear (4, 1)
  // with scale -1 give (2, -0.5), about -14 degrees.
  const Vec3 rightwards = (front - rear) * object()->scale().x;
  runner->setAngle(glm::degrees(std::atan2(rightwards.y, rightwards.x)));
}

void AirVehicle::startTopRotor() {
  if (!topRotor) return;
  cancelTweens(topRotor);
  // Scaling from 1 to -1 and back looks like a turning rotor, one turn in half a second. Each flip
  // starts the next until the tweens on topRotor are cancelled.
  tween(topRotor).scaleX(-topRotor->localScale().x, halfTurn).then([this] {
    if (topRotorCenter) topRotorCenter->setLocalScaleX(-topRotorCenter->localScale().x);
    startTopRotor();
  });
}

// The rotor stands still at its hub's height; one without a hub stays as it was.
void AirVehicle::StopRotor() {
  cancelTweens(topRotor);
  if (topRotor && topRotorCenter) topRotor->setLocalScale({1, topRotorCenter->localScale().y});
}

void CruisingAircraft::describe(Fields& fields) {
  AirVehicle::describe(fields);
  fields("isAirBalloon", isAirBalloon)("landingGear", landingGear)("startAnimation", startAnimation);
  fields("contrail", contrail)("contrailTime", contrailTime);
}

// Every take-off starts from a standstill, even one from a glide.
void CruisingAircraft::TakeOff() {
  flyingState = FlyingState::start;
  currentVerticalAcceleration = verticalSpeed = 0;
  body->setVelocity({0, 0});
  // The gear moves up by the height of its own sprite, two seconds into the climb.
  if (landingGear) MoveGear(landingGear->get<SpriteRenderer>()->localBounds().size().y, 1s, 2s);
  // For these four seconds the tween alone sets the height; Climb does nothing until the state
  // changes to sink.
  tween(this).moveY(topLimit, 4s).ease(startAnimation).then([this] { flyingState = FlyingState::sink; });
  if (!contrail) return;
  contrail->setEnabled(true);
  // Refilled on each take-off, because updateProperties wears it down after a landing.
  contrail->time = contrailTime;
}

void CruisingAircraft::MoveGear(float y, Seconds time, Seconds delay) {
  // A retraction still waiting for its delay would otherwise pull the gear up again after a quick
  // landing.
  cancelTweens(landingGear);
  tween(landingGear).moveLocalY(y, time).ease(Ease::outCubic).delay(delay);
}

void CruisingAircraft::Climb() {
  constexpr float jerk = 0.01F;
  constexpr float band = 3;

  if (flyingState == FlyingState::start) return;
  // Builds up by a small step per call to its limit, which makes the changes between rising and
  // sinking soft.
  currentVerticalAcceleration = std::min(currentVerticalAcceleration + jerk, verticalAcceleration);
  const float change = flyingState == FlyingState::rise ? currentVerticalAcceleration : -currentVerticalAcceleration;
  verticalSpeed = std::clamp(verticalSpeed + change, -maxVerticalSpeed, maxVerticalSpeed);
  // Between the two limits the state is kept, so the aircraft swings gently and does not flicker
  // at one height. With a topLimit of 20 it sinks from 20 and rises again from 17.
  if (grounddistance >= topLimit) flyingState = FlyingState::sink;
  if (grounddistance <= topLimit - band) flyingState = FlyingState::rise;
}

void CruisingAircraft::setDecelerateState() {
  constexpr float flare = 10;

  BeginDescent(5.5s);
  flyingState = FlyingState::landing;
  // Comes after BeginDescent, which cancels every tween on the vehicle. The nose is lifted for the
  // glide; a balloon stays upright.
  if (!isAirBalloon) tween(this).rotateTo(Facing() * flare, 0.5s);
}

void CruisingAircraft::updateProperties() {
  constexpr float contrailFade = 0.1F;

  setRaycast();
  if (flyingState == FlyingState::landing && IsLow()) {
    // Leaving the landing state makes the touchdown steps run once, though this method is called
    // repeatedly.
    flyingState = FlyingState::none;
    MoveGear(0, 0.3s, 0s);
    cancelTweens(this);
    tween(this).rotateTo(0, 0.5s);
  }
  if (flyingState == FlyingState::none && contrail && contrail->enabled()) {
    // Shortens the trail a little per call before it is switched off: a time of 2 lasts about 20
    // calls.
    contrail->time -= contrailFade;
    if (contrail->time <= 0) contrail->setEnabled(false);
  }
  LiftOutOfWater();
}

void CruisingAircraft::EndFlight() {
  flyingState = FlyingState::none;
  MoveGear(0, 0.3s, 0s);
  if (contrail) contrail->setEnabled(false);
}

void CruisingAircraft::ClearTrailRenderer() {
  if (contrail) contrail->clear();
}

RINGLAND_COMPONENT(Airplane);

void Airplane::describe(Fields& fields) {
  CruisingAircraft::describe(fields);
  fields("flyingParticle", flyingParticle);
}

void Airplane::TakeOff() {
  constexpr float noseUp = 15;

  CruisingAircraft::TakeOff();
  ringland::setActive(flyingParticle, true);
  if (isAirBalloon) return;
  // The tilt takes 0.5 + 1.8 + 0.5 + 1 = 3.8 seconds, so the plane is level just before the
  // four-second climb ends.
  tween(this).rotateTo(Facing() * noseUp, 1.8s).delay(0.5s).then([this] { tween(this).rotateTo(0, 1s).delay(0.5s); });
}

void Airplane::setDecelerateState() {
  CruisingAircraft::setDecelerateState();
  ringland::setActive(flyingParticle, false);
}

RINGLAND_COMPONENT(USAPlane);

void USAPlane::describe(Fields& fields) {
  CruisingAircraft::describe(fields);
  fields("particles", particles);
}

void USAPlane::TakeOff() {
  CruisingAircraft::TakeOff();
  cancelTweens(particles);
  ringland::setActive(particles, true);
  // Arms the switch-off in updateProperties for this flight.
  particleOff = false;

  const float noseUp = Facing() * 10;
  const auto cruise = [this, noseUp](Seconds delay) { tween(this).rotateTo(-noseUp, 1.3s).delay(delay); };
  // Already in the air, it skips the nose-up phase and tilts straight into its cruising angle.
  // From the ground it first lifts the nose by 10 degrees, then lowers it to 10 below level.
  if (!IsLow()) return cruise(0.25s);
  tween(this).rotateTo(noseUp, 0.8s).ease(Ease::inOutCubic).then([cruise] { cruise(0.15s); });
}

void USAPlane::updateProperties() {
  CruisingAircraft::updateProperties();
  // The exchange is evaluated only once the vehicle has stopped, so the timer is started a single
  // time per flight.
  if (vehicleState != VehicleState::stopDrive || std::exchange(particleOff, true)) return;
  after(1s, particles, [this] { particles->setActive(false); });
}

void USAPlane::EndFlight() {
  CruisingAircraft::EndFlight();
  ringland::setActive(particles, false);
}

RINGLAND_COMPONENT(Helicopter);

void Helicopter::TakeOff() {
  constexpr float noseDown = -9;

  tween(this).rotateTo(Facing() * noseDown, 2s).delay(0.15s);
}

void Helicopter::Climb() {
  if (grounddistance >= topLimit) {
    // Above the limit it loses speed step by step and so drifts past it a little before coming
    // down.
    verticalSpeed -= verticalAcceleration;
  } else if (verticalSpeed + verticalAcceleration < maxVerticalSpeed) {
    verticalSpeed += verticalAcceleration;
  }
}

void Helicopter::setDecelerateState() {
  BeginDescent(3s);
  tween(this).rotateTo(0, 0.5s);
}

void Helicopter::updateProperties() {
  // Turns with the forward speed. Facing cancels the sign of the velocity, so at speed 9 the rotor
  // turns by -3 degrees per call in either direction of flight.
  if (backRotor) backRotor->setLocalAngle(backRotor->localAngle() - Facing() * body->velocity().x / 3);
  setRaycast();
  LiftOutOfWater();
}

}  // namespace ringland
