/*
 * Scrolls, flings and shakes the camera and wraps it round the ring. The touch handlers only
 * record where the finger is. Once a frame `lateUpdate` steps the camera towards it, lets a moving
 * vehicle override that, and streams the world if x has changed. Streaming checks the border
 * first, and a wrap shifts camera and nearby items by one jump. A touch, a glide and a vehicle all
 * write the same local x, so whichever takes over cancels `glide` or clears `enable`.
 */
#include "interaction/CameraController.h"

#include <utility>

#include "platform/App.h"
#include "platform/Engine.h"
#include "platform/render/Camera.h"
#include "vehicles/VehicleBase.h"
#include "vehicles/Vehicles.h"
#include "world/Container.h"
#include "world/Country.h"
#include "world/Utils.h"
#include "world/World.h"

// The camera is placed by its local position throughout: its parents are at the origin but for their shaking.

namespace ringland {
namespace {

using VehicleState = VehicleBase::VehicleState;

const AtAppStart resetShakes([] { CameraController::screenshake = CameraController::isNewScreenshake = false; });

bool isMoving(const VehicleBase& vehicle) {
  return vehicle.vehicleState == VehicleState::drive || vehicle.vehicleState == VehicleState::decelerate;
}

bool crossesTheSea(const VehicleBase& vehicle) {
  return vehicle.vehicleType != VehicleBase::VehicleType::LandVehicle &&
         vehicle.vehicleState != VehicleState::inactive && vehicle.vehicleState != VehicleState::stopDrive;
}

using LocalMove = Tween (Tweener::*)(float, Seconds) const;

// The swing loops while a second tween lowers its reach to 0. With outQuad, an amount of 0.4 over
// 1 s has 0.1 left after half a second. All tweens of the object are cancelled first, so one
// object can't swing along two axes at once.
void shake(Object* object, LocalMove axis, float amount, Seconds time) {
  cancelTweens(object);
  const Tween swing = (tween(object).*axis)(amount, 0.22s).ease(Ease::shake).loop();
  tween(object).value(amount, 0, time, [swing](float left) { swing.retarget(left); }).ease(Ease::outQuad);
}

}  // namespace

RINGLAND_COMPONENT(CameraControllerBase);
RINGLAND_COMPONENT(CameraController);

void CameraControllerBase::describe(Fields& fields) {
  fields.nearest("targetCamera", targetCamera)("speed", speed)("releaseFactor", releaseFactor);
  fields("scrollHorizontal", scrollHorizontal)("xClamp", xClamp);
}

void CameraControllerBase::onCreate() {
  instance = this;
  // `stopMove` overwrites `speed`, so the configured value is kept here for the next touch.
  maxSpeed = speed;
}

Object* CameraControllerBase::camera() const { return targetCamera->object(); }

Vec3 CameraControllerBase::setTouchPoint(Vec2 screenTouchPosition) const {
  // Twice as deep as the world, since the point moves with the camera: so the world stays under the finger.
  Vec3 point = targetCamera->screenToWorld(screenTouchPosition, -2 * targetCamera->position().z);
  // A shake of the camera's parents is no move of the finger.
  point.x -= camera()->position().x - camera()->localPosition().x;
  return point;
}

void CameraControllerBase::startMove(Vec2 pos) {
  touchBegan = enable = true;
  speed = maxSpeed;
  // All three start equal, so a touch released without a move has a last step of 0 and flings
  // nothing.
  firstTouchPosition = previousTouchPosition = currentTouchPosition = setTouchPoint(pos).x;
  offset = firstTouchPosition - camera()->localPosition().x;
}

void CameraControllerBase::move(Vec2 pos) {
  previousTouchPosition = std::exchange(currentTouchPosition, setTouchPoint(pos).x);
}

void CameraControllerBase::stopMove(Vec2) {
  const float lastStep = std::abs(currentTouchPosition - previousTouchPosition);
  // The camera runs against the finger, so while it moves right the touch point is pushed left. A
  // last step of 0.5 with a factor of 6 carries the fling 3 units on.
  currentTouchPosition += (movingRight ? -lastStep : lastStep) * releaseFactor;
  speed = lastStep > 0 ? maxSpeed / 2 : 0;
  touchBegan = false;
}

float CameraControllerBase::LerpToTouchPosition() {
  constexpr float rateUnderFinger = 15;

  xDistance = currentTouchPosition - firstTouchPosition;
  if (!scrollHorizontal) return 0;
  const float from = camera()->localPosition().x;
  // This is the camera's x at the touch, less the finger's travel. A finger dragged 2 units right
  // from a camera at 0 settles at -2: the doubled depth adds 4 to the point and the camera's own
  // move takes 2 away, leaving a travel of 2. `xClamp.x` must not exceed `xClamp.y`.
  const float target = std::clamp(firstTouchPosition - (offset + xDistance), xClamp.x, xClamp.y);
  const float to = lerpClamped(from, target, (touchBegan ? rateUnderFinger : speed) * Clock::deltaTime);
  camera()->setLocalX(to);
  movingRight = to > from;
  return to - from;
}

void CameraController::describe(Fields& fields) {
  CameraControllerBase::describe(fields);
  fields("cameraParentX", cameraParentX)("cameraParentY", cameraParentY)("defaultZoom", defaultZoom);
}

void CameraController::onCreate() {
  CameraControllerBase::onCreate();
  instance = this;
  screenshake = isNewScreenshake = false;
  defaultCameraPosition = targetCamera->position();
  currentZoom = defaultCameraPosition.z;
  // Gives `FollowVehicle` a height to jitter about before any zoom has ended.
  zoomPosition = defaultCameraPosition.y;
  MeasureView();
}

void CameraController::lateUpdate() {
  constexpr float atRest = 1e-3F;

  MeasureView();  // The window may have been resized.
  // The call moves the camera as well as measuring the step. A resting finger keeps `enable` set;
  // only after release does a tiny step end the movement.
  if (enable && std::abs(LerpToTouchPosition()) < atRest && !touchBegan) enable = false;
  const VehicleBase* vehicle = Vehicles::activeVehicle;
  if (vehicle && isMoving(*vehicle)) FollowVehicle(*vehicle);
  // Whatever has moved it: a finger, a fling, a vehicle or the glide after a wrap.
  if (camera()->localPosition().x != streamedAt) Stream();
}

void CameraController::MeasureView() {
  frustrumSize = Utils::getFrustrumSize(targetCamera);
  halfFrustrumSize = frustrumSize / 2.F;
}

void CameraController::Stream() {
  // Returning before `streamedAt` is set makes `lateUpdate` try again next frame.
  if (!World::instance || !World::instance->noMansLand) return;
  CheckBorder();
  World::instance->SetNoMasLandPosition();
  World::instance->CheckCountryVisibility();
  streamedAt = camera()->localPosition().x;
}

void CameraController::startMove(Vec2 pos) {
  glide.cancel();
  CameraControllerBase::startMove(pos);
}

void CameraController::AutoMove(Vec3 pos) {
  // Must be set before the jump, which may wrap at once: the wrap then starts no glide and leaves
  // the vehicle behind.
  autoMove = true;
  JumpTo(pos.x);
}

void CameraController::JumpTo(float x) {
  glide.cancel();
  enable = false;
  // Otherwise a wrap during `Stream` would turn the old finger travel into a glide away from x.
  xDistance = 0;
  camera()->setLocalX(x);
  Stream();
}

void CameraController::SetVehicleDistance() {
  const VehicleBase* vehicle = Vehicles::activeVehicle;
  // Keeping the present gap lets following begin without a jerk.
  if (vehicle) vehicleDistance = camera()->localPosition().x - vehicle->position().x;
}

void CameraController::FollowVehicle(const VehicleBase& vehicle) {
  constexpr Vec2 jitter{0.1F, 0.15F};
  constexpr float centringRate = 0.35F;

  Vec3 place = camera()->localPosition();
  // Rebuilt from the vehicle each frame, so the jitter never adds up. During a zoom, y is left to
  // the zoom.
  place.x = vehicle.position().x + vehicleDistance;
  if (screenshake) place.x += jitter.x * Random::insideUnitSphere().x;
  if (!zoomOut && (screenshake || isNewScreenshake)) {
    place.y = zoomPosition + (screenshake ? jitter.y * Random::insideUnitSphere().y : 0);
  }
  camera()->setLocalPosition(place);
  glide.cancel();
  enable = false;
  // The gap closes slowly: 4 units become 3.972 after a frame of 0.02 s.
  vehicleDistance = lerpClamped(vehicleDistance, 0.F, Clock::deltaTime * centringRate);
}

void CameraController::CheckBorder() {
  const float x = camera()->localPosition().x;
  const float left = World::leftNoMansLandPosition, right = World::rightNoMansLandPosition;
  if (x < left - World::noMansLandOffset) {
    // The overshoot is kept. With borders at -50 and 50 and an offset of 5, x = -56 becomes 44,
    // well short of the 55 that would wrap it back.
    ToggleNoMansLand(right, x - left);
  } else if (x > right + World::noMansLandOffset) {
    ToggleNoMansLand(left, x - right);
  }
  const Object* openSea = World::instance->noMansLand->object();
  if (camera()->localPosition().x != openSea->position().x) toggleEnable = true;
  CheckPostBoxes();
}

void CameraController::ToggleNoMansLand(float targetXPos, float xDiv) {
  constexpr float glideShare = 1.F / 3;
  constexpr Seconds glideTimePerUnit{0.125F};

  const float x = targetXPos + xDiv;
  glide.cancel();
  enable = false;
  CarryAcross(x - camera()->localPosition().x);
  if (autoMove || Vehicles::activeVehicle) return;

  const float travel = std::exchange(xDistance, 0.F);
  // Carries the scroll on in its own direction: a travel of 6 means the camera was going left, so
  // it glides 2 further left in 0.75 s.
  glide = tween(camera()).moveLocalX(x - travel * glideShare, std::abs(travel) * glideTimePerUnit).ease(Ease::outCubic);
}

void CameraController::CarryAcross(float jump) {
  VehicleBase* vehicle = Vehicles::activeVehicle;
  // Both positions are read before anything moves, since the distance test below needs them from
  // before the jump.
  const float vehicleX = vehicle ? vehicle->position().x : 0;
  const float from = camera()->localPosition().x;

  for (const ItemBase* item : World::instance->LooseItems()) {
    if (std::abs(item->position().x - from) < frustrumSize.x) item->object()->setX(item->position().x + jump);
  }
  camera()->setLocalX(from + jump);
  World::instance->SetNoMasLandPosition();

  if (!vehicle) return;
  vehicle->ClearTrailRenderer();
  // A driving vehicle left behind would pull the camera back to it through `FollowVehicle`. Moved
  // by the same jump, it leaves `vehicleDistance` true.
  if (toggleEnable && !autoMove && crossesTheSea(*vehicle) && std::abs(vehicleX - from) < frustrumSize.x) {
    vehicle->ToggleNomansLand();
    // It keeps its place in the view. Were it centred, following it could take the camera back over the border.
    vehicle->object()->setX(vehicleX + jump);
    toggleEnable = false;
  }
}

void CameraController::CheckPostBoxes() {
  std::erase_if(World::postBoxes,
                [](const Container* box) { return !box || !box->itemBase || !box->itemBase->object()->active(); });
}

void CameraController::startAutoZoom(float zoom, Seconds defaultTime) {
  zoomOut = true;
  // An older zoom would compete for z, and its ending would clear `zoomOut` too early.
  zooming.cancel();
  zooming = tween(camera()).moveLocalZ(zoom, defaultTime).ease(Ease::outCubic);
  zooming.onUpdate([this] { setVerticalOffsetProps(); }).then([this] {
    zoomOut = false;
    zoomPosition = camera()->localPosition().y;
  });
}

void CameraController::setVerticalOffsetProps() {
  MeasureView();
  // Half the view's height keeps the lower edge at y = 0: a view 10 high puts the camera at 5. The
  // view is measured first because the zoom has just changed z.
  camera()->setLocalY(halfFrustrumSize.y);
  currentZoom = camera()->localPosition().z;
}

void CameraController::SetScreenShake() {
  constexpr float recoil = 0.2F;
  constexpr int swings = 4;

  // On the parent, so that the camera ends where it was, however often the cannon fires.
  StopShake();
  tween(cameraParentX).moveLocalX(recoil, 0.1s).ease(Ease::shake).loop(swings);
}

// Each direction has its own parent, as the second shake would cancel the first on a shared one.
void CameraController::Shake(float amountx, float amounty, Seconds time) {
  StopShake();
  ScreenShaker::CameraShakeSide(cameraParentX, amountx, time);
  ScreenShaker::CameraShakeUp(cameraParentY, amounty, time);
}

void CameraController::StopShake() {
  for (Object* parent : {cameraParentX.get(), cameraParentY.get()}) {
    cancelTweens(parent);
    // Cancelling alone would leave the parent wherever its swing had got to, and the next shake
    // would start from there.
    parent->setLocalPosition(Vec3(0));
  }
}

// Doesn't return the object to rest first; `Shake` does that through `StopShake`.
void ScreenShaker::CameraShakeSide(Object* obj, float shakeAmountX, Seconds shakeTime) {
  shake(obj, &Tweener::moveLocalX, shakeAmountX, shakeTime);
}

void ScreenShaker::CameraShakeUp(Object* obj, float shakeAmountY, Seconds shakeTime) {
  shake(obj, &Tweener::moveLocalY, shakeAmountY, shakeTime);
}

}  // namespace ringland
