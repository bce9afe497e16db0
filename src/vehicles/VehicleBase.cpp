/*
 * Runs a vehicle's states and keeps its place in the world and in the saved record in step with
 * them. Buttons reach it through `startMove` and `stopMove`, which lead to `setState`; `update`
 * then renews the drive state in every frame, brakes for the coast and ends the roll once it is
 * slow. Boats and aircraft give up their container when they start and take the one below when
 * they slow down, while a land vehicle keeps its own. The bodies obey physics only from
 * `activateBodys` to `freezeBodys`.
 */
#include "vehicles/VehicleBase.h"

#include "interaction/CameraController.h"
#include "interaction/LifeBelt.h"
#include "persistence/Records.h"
#include "platform/Engine.h"
#include "platform/physics/Body.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "vehicles/Aircraft.h"
#include "vehicles/DriverSeat.h"
#include "vehicles/EngineSound.h"
#include "vehicles/RiddenAnimals.h"
#include "vehicles/Submarine.h"
#include "vehicles/VehicleController.h"
#include "vehicles/Vehicles.h"
#include "world/Container.h"
#include "world/Lamps.h"
#include "world/World.h"

namespace ringland {

using ContainerType = Container::ContainerType;
using SoundState = VehicleSoundEngine::State;

namespace {

/// Whether the wheel stands on the land.
bool onLand(const Wheel& wheel) {
  // Added to the wheel's radius, so that a wheel just off the road still counts: with a radius of
  // 0.4 the ray reaches 0.5 down from the hub.
  constexpr float slack = 0.1F;

  const Object* tyre = wheel.wheelBody->object();
  const float reach = wheel.wheelBody->wheelCollider->radius + slack;
  return std::ranges::any_of(Physics::raycast(Vec2(tyre->position()), Physics::down, reach), [](const Hit& hit) {
    const auto* surface = hit.get<VehicleCollider>();
    return surface && surface->type == VehicleCollider::Type::Land;
  });
}

}  // namespace

void VehicleBase::describe(Fields& fields) {
  PortableItem::describe(fields);
  fields("vehicleType", vehicleType)("body", body)("frontWheel", frontWheel)("rearWheel", rearWheel);
  fields("frontRay", frontRay)("driverSeat", driverSeat)("exitDirection", exitDirection);
  fields("lights", lights)("relectLight", relectLight)("waterwayOffset", waterwayOffset);
  fields("exhaust", exhaust)("accelerateParticle", accelerateParticle)("explosion", explosion);
  fields("cameraDrivingZoom", cameraDrivingZoom)("defaulZoomSpeed", defaulZoomSpeed);
  fields.nearest("wheelVehicle", wheelVehicle).nearest("airVehicle", airVehicle);
}

void VehicleBase::onCreate() {
  Init();
  InitPortableItem(this);
  Vehicles::registerVehicle(this);
  // It starts as an ordinary item, so physics must not move it before a driver takes control.
  freezeBodys();
  if (!relectLight) object()->add<MaterialProtector>();
  for (const Body* part : object()->allBelow<Body>()) part->object()->add<PhysicBody>();
  if (airVehicle) airVehicle->SetDefaultPoperties();
  // These stay null unless the object has that component, so a plain null test later tells the
  // kind of vehicle.
  submarine = get<Submarine>();
  elephant = get<Elephant>();
  dinosaur = get<Dinosaur>();
  skeleton = get<Skeleton>();
  animal = get<RiddenAnimal>();
}

void VehicleBase::initVehicleBase() {
  Vehicles::registerVehicle(this);
  airVehicle = get<AirVehicle>();
}

// The sound engine and the foam hang under other objects, so they would outlive the vehicle if
// they were not destroyed here.
void VehicleBase::onDestroy() {
  if (soundEngine) destroy(soundEngine);
  if (spume) destroy(spume);
  if (Vehicles::activeVehicle != this) return;
  Vehicles::deactivateVehicle();
  VehicleController::toggleVisibility(false);
}

bool VehicleBase::IsUnderWay() const {
  using enum VehicleState;
  return vehicleState == startDrive || vehicleState == drive || vehicleState == decelerate;
}

// The raycaster alone is not enough: it may still exist when the item has already left its drag
// states.
bool VehicleBase::IsCarried() const {
  return raycaster && (itemState == ItemState::startDrag || itemState == ItemState::drag);
}

// Ground suits cars and aircraft, water suits boats and aircraft. Any other kind of container, or
// null, suits none.
bool VehicleBase::CanDriveIn(const Container* container) const {
  if (!container) return false;
  if (container->Is(ContainerType::ground)) return !Is(VehicleType::WaterVehicle);
  return container->Is(ContainerType::water) && !Is(VehicleType::LandVehicle);
}

bool VehicleBase::LiesInWater() const { return parentContainer && parentContainer->Is(ContainerType::water); }

// Either wheel may be missing. Nulls are taken out here, so callers can use each entry unchecked,
// but must expect an empty list.
std::vector<Wheel*> VehicleBase::Wheels() const {
  std::vector<Wheel*> wheels{frontWheel, rearWheel};
  std::erase(wheels, nullptr);
  return wheels;
}

void VehicleBase::startMove(Direction /*dir*/) { setState(VehicleState::startDrive); }

// The new state is not compared with the old one, so setting a state again runs its steps again.
// The drive state relies on this: `update` sets it in every frame.
void VehicleBase::setState(VehicleState newState) {
  if (destroyed()) return;
  // A drive step runs before the vehicle counts as driving; every other state is set before it is entered.
  if (newState == VehicleState::drive) setDriveState();
  vehicleState = newState;
  if (newState == VehicleState::startDrive) EnterStartDrive();
  if (newState == VehicleState::decelerate) EnterDecelerate();
  if (newState == VehicleState::stopDrive) EnterStopDrive();
}

void VehicleBase::EnterStartDrive() {
  if (CameraController* camera = CameraController::instance) {
    camera->toggleEnable = true;
    camera->SetVehicleDistance();
  }
  setStartDriveState();
  if (spume) spume->StopWaterRing();
  play(accelerateParticle);
  // Mirrors the whole vehicle when it faces left. `RemoveDriver` later reads the side from this
  // scale.
  object()->setLocalScaleX(Facing());
  play(exhaust);
  if (soundEngine) soundEngine->setState(SoundState::drive);
  if (animal) animal->SetWalk();
  if (submarine) submarine->StartBubbles();
  SwitchLightsOn();
  // From here until it slows down, a boat or an aircraft has no container, and code that needs one
  // skips it.
  if (!Is(VehicleType::LandVehicle)) AddToWorldTransform();
}

void VehicleBase::EnterDecelerate() {
  setDecelerateState();
  if (soundEngine) {
    soundEngine->setState(SoundState::deccelerate);
    soundEngine->setState(SoundState::stopDive);
  }
  // With a container again, the rest of the glide is written to the record frame by frame.
  if (!Is(VehicleType::LandVehicle)) ResetToGroundContainer();
}

void VehicleBase::EnterStopDrive() {
  setStopDriveState();
  if (soundEngine && !Is(VehicleType::AirVehicle)) soundEngine->setState(SoundState::stopDive);
  if (animal) animal->SetIdle();
}

void VehicleBase::setStopDriveState() {
  // Not portable yet means that this is the first stop after a drive, so its place is settled now.
  // A repeated stop finds it portable and does not move it again.
  if (!isPortable) SetPositionAndSortingorder("Item");
  if (spume) spume->PlayWaterRing();
  SetPortable(true);
}

void VehicleBase::update() {
  constexpr float stoppingSpeed = 2;

  if (Vehicles::activeVehicle != this) return;
  // `startDrive` lasts only until the next frame, where it turns into `drive`.
  if (vehicleState == VehicleState::startDrive || vehicleState == VehicleState::drive) setState(VehicleState::drive);
  for (Wheel* wheel : Wheels()) wheel->syncWheel();
  const bool free = IsUnderWay() || vehicleState == VehicleState::stopDrive;
  if (free && frontRay) SetRaycast();
  if (airVehicle) {
    airVehicle->updateProperties();
    airVehicle->syncRunner();
  }
  if (wheelVehicle) {
    // Only the sideways speed counts, in both directions: at -1.5 the vehicle stops, at 2.5 it
    // rolls on.
    const bool slow = std::abs(body->velocity().x) <= stoppingSpeed;
    if (vehicleState == VehicleState::decelerate && slow) setState(VehicleState::stopDrive);
    wheelVehicle->SyncWaterPropeller();
  }
  if (airVehicle && vehicleState == VehicleState::decelerate) {
    for (Wheel* wheel : Wheels()) wheel->GetGroundDistance();
  }
  if (animal) animal->SyncSeat();
  // The foam follows the vehicle sideways but keeps to the water line: with an offset of 0.3 it
  // stays 0.3 below `World::waterway`, however the vehicle bobs.
  if (spume) spume->object()->setPosition({position().x, World::waterway - waterwayOffset, position().z});
  if (free || Is(VehicleType::LandVehicle)) KeepRecordUpToDate();
}

// The game may be saved at any moment of a drive, and a vehicle rolls on a little after it counts as stopped.
// A car also settles on its springs after its wheels first touched the road.
void VehicleBase::KeepRecordUpToDate() {
  // Boats and aircraft at full drive have no container and are passed over here.
  if (!parentContainer || !itemData) return;
  itemData->xPos = targetPosition.x = object()->localPosition().x;
  // Falling, or thrown up by a bump, it is nowhere to be kept.
  const std::vector<Wheel*> wheels = Wheels();
  // The height is kept only for land vehicles, and only while at least one wheel touches land. One
  // without wheels has nothing to test, so its height is always taken.
  if (Is(VehicleType::LandVehicle) &&
      (wheels.empty() || std::ranges::any_of(wheels, [](const Wheel* wheel) { return onLand(*wheel); }))) {
    itemData->yPos = targetPosition.y = object()->localPosition().y;
  }
}

// Looks 8 units ahead for the first damper of its own kind; a damper for boats does not slow a
// car. At a distance of 5 it just brakes, at 0.4 a ridden animal also stops walking.
void VehicleBase::SetRaycast() {
  constexpr float brakingDistance = 8;
  constexpr float lastStep = 0.5F;

  if (!wheelVehicle || Is(VehicleType::AirVehicle)) return;
  using Kind = VehicleDamper::VehicleType;
  const Kind kind = Is(VehicleType::LandVehicle) ? Kind::landVehicle : Kind::waterVehicle;
  for (const Hit& hit : Physics::raycast(frontRay->position(), {Facing(), 0}, brakingDistance)) {
    const auto* damper = hit.get<VehicleDamper>();
    if (!damper || damper->vehicleType != kind) continue;
    // Starts the braking only while none is in force; the line after it passes on the shrinking
    // distance in every frame.
    if (!forceBrake) wheelVehicle->StartForceBrake(hit.distance);
    wheelVehicle->SetForceBrake(hit.distance);
    if (animal && hit.distance < lastStep) animal->StopWalk();
    return;
  }
}

void VehicleBase::ReportGroundContact() {
  constexpr float dustySpeed = 12;

  if (destroyed() || !parentContainer || !body) return;
  // It may have glided on since it joined a container, so the one below is looked up again. This
  // must precede `Land`, which asks that container whether there is water.
  if (vehicleState == VehicleState::decelerate && !Is(VehicleType::LandVehicle)) ResetToGroundContainer();
  if (vehicleState == VehicleState::decelerate && Is(VehicleType::AirVehicle)) Land();
  const bool afloat = Is(VehicleType::WaterVehicle) || (Is(VehicleType::AirVehicle) && LiesInWater());
  if (afloat && !spume && vehicleState != VehicleState::drive) AddSpume();
  // Falling and rising count alike: a vertical speed of -13 raises dust, one of -11 does not.
  if (std::abs(body->velocity().y) >= dustySpeed && environment == Environment::Ground) AddGroundParticle();
  UpdateShadow();
  PlayDropSound();
  targetPosition = object()->localPosition();
  SetItemData();
}

void VehicleBase::Land() {
  setState(VehicleState::stopDrive);
  if (LiesInWater() && !spume) AddSpume();
  // `EnterStopDrive` leaves aircraft out of its sound change, so the landing sound is set here.
  if (soundEngine) soundEngine->setState(SoundState::landing);
}

// A forced brake belongs to the damper ahead on the old heading, so turning round lifts it.
// Pressing the same way again does not.
void VehicleBase::setDirection(Direction newDir) {
  if (newDir != lastDirection) forceBrake = false;
  direction = lastDirection = newDir;
  RotateTextLabel(Facing());
  RotateVehicleContent();
}

void VehicleBase::freezeBodys() {
  const auto freeze = [](Body* part) {
    part->setKind(Body::Kind::kinematic);
    part->setFreezeRotation(true);
    // A kinematic body ignores forces but still moves by its velocity, so that has to be cleared
    // as well.
    part->setVelocity({0, 0});
  };
  freeze(body);
  for (Wheel* wheel : Wheels()) {
    freeze(wheel->wheelBody->body);
    wheel->toggleWheelCollider(false);
    wheel->toggleTrail(false);
  }
  // Where it stops now, it stands after a restart.
  if (Is(VehicleType::LandVehicle)) KeepRecordUpToDate();
}

void VehicleBase::activateBodys() {
  const auto release = [this](Body* part) {
    part->setKind(Body::Kind::dynamic);
    // Aircraft keep the frozen rotation from `freezeBodys`, on their wheels too, so physics cannot
    // tip them over.
    if (!Is(VehicleType::AirVehicle)) part->setFreezeRotation(false);
    part->setVelocity({0, 0});
  };
  release(body);
  for (Wheel* wheel : Wheels()) {
    release(wheel->wheelBody->body);
    wheel->toggleWheelCollider(true);
  }
}

// The foam is not a child of the vehicle and has to be moved along separately.
void VehicleBase::Reparent(Object* parent) {
  object()->setParent(parent);
  if (spume) spume->object()->setParent(parent);
}

void VehicleBase::AddToWorldTransform() {
  Reparent(World::instance->object());
  if (parentContainer) parentContainer->RemoveItemFormListAndData(this);
  parentContainer = nullptr;
}

// Unlike `GetGroundContainer`, this takes ground and water alike, whatever the vehicle's own
// element. The last match along the ray wins.
Container* VehicleBase::GetTargetGroundContainer() const {
  Container* farthest = nullptr;
  for (const Hit& hit : Physics::raycast(frontRay->position(), Physics::down)) {
    auto* container = hit.get<Container>();
    if (container && container->Is(ContainerType::ground, ContainerType::water)) farthest = container;
  }
  return farthest;
}

void VehicleBase::ResetToGroundContainer() {
  Container* below = GetTargetGroundContainer();
  if (!below) return;  // It stays listed where it was.
  // Taken off the old list first, so that it is not listed twice, even when it is the same
  // container again.
  if (parentContainer) parentContainer->RemoveItemFormListAndData(this);
  below->AddToItemFormListAndData(this);
  parentContainer = below;
  Reparent(below->object());

  // An aircraft is still in the air, but is saved where it will come down.
  targetPosition = object()->localPosition();
  if (!Is(VehicleType::WaterVehicle)) {
    // `LiesInWater` reads the container set above. With a ground position of 0 and a water
    // container at height -2, the result is 0 + 1 + 2 = 3; over land it is 0.
    targetPosition.y = World::airVehicleGroundPosition + (LiesInWater() ? 1 - below->position().y : 0);
  }
  SetItemData();
}

void VehicleBase::ToggleNomansLand() {
  object()->setX(CameraController::instance->targetCamera->position().x);
  if (spume) spume->object()->setX(position().x);
  // Otherwise the trail would be drawn as a streak across the jump.
  if (airVehicle) airVehicle->ClearTrailRenderer();
}

void VehicleBase::ClearTrailRenderer() {
  for (Wheel* wheel : Wheels()) wheel->ClearTrail();
  if (airVehicle) airVehicle->ClearTrailRenderer();
}

void VehicleBase::AddSpume() {
  ClearLifeBeltList();
  ToggleSpriteRendererMaterial(false);
  setWaterLevel(World::waterway - waterwayOffset);
  const Object* foam = instantiate(Resources::load("Utils/LifeBelt"), parentContainer);
  // Without the resource `spume` stays null, and the next ground contact tries again.
  if (!foam) return;
  spume = foam->get<LifeBelt>();
  spume->AddToActiveVehicle(this);
  lifeBelts.push_back(spume);
}

void VehicleBase::RemoveSpume() {
  ToggleSpriteRendererMaterial(true);
  ClearLifeBeltList();
  spume = nullptr;
}

// The foam goes first, then an ordinary belt takes its place if it lies in water.
void VehicleBase::ToggleToLifeBelt() {
  ClearLifeBeltList();
  spume = nullptr;
  SetPortable(true);
  SetSortingGroup("Item");
  if (LiesInWater()) AddLifeBelt(true);
}

}  // namespace ringland
