// How a vehicle gets and loses its driver, and what carrying it does to that.

#include <utility>

#include "interaction/ItemRaycaster.h"
#include "platform/Engine.h"
#include "platform/physics/Body.h"
#include "platform/physics/Collider.h"
#include "platform/render/ParticleSystem.h"
#include "props/Character.h"
#include "shell/UI.h"
#include "vehicles/Aircraft.h"
#include "vehicles/DriverSeat.h"
#include "vehicles/EngineSound.h"
#include "vehicles/Submarine.h"
#include "vehicles/VehicleController.h"
#include "vehicles/Vehicles.h"
#include "world/Lamps.h"
#include "world/World.h"

namespace ringland {

using ContainerType = Container::ContainerType;

// An aircraft may start anywhere. A boat whose container is ground is refused before the ray is
// cast, since the ray looks past unsuitable containers and could still find water farther down.
bool VehicleBase::CheckeEnvironment() const {
  if (Is(VehicleType::AirVehicle)) return true;
  const bool stranded = Is(VehicleType::WaterVehicle) && parentContainer && parentContainer->Is(ContainerType::ground);
  return !stranded && GetGroundContainer();
}

// Starts 2 above the vehicle, so that a container whose surface is level with it, or a little
// higher, is still hit. Each match replaces the one before, so the last one along the ray wins;
// null if none suits.
Container* VehicleBase::GetGroundContainer() const {
  constexpr Vec2 above{0, 2};

  Container* farthest = nullptr;
  for (const Hit& hit : Physics::raycast(Vec2(position()) + above, Physics::down)) {
    if (auto* container = hit.get<Container>(); CanDriveIn(container)) farthest = container;
  }
  return farthest;
}

// Aircraft look for a land surface as cars do, even above water. Here the first match along the
// ray is taken, not the last.
VehicleCollider* VehicleBase::GetVehicleCollider() const {
  const auto kind = Is(VehicleType::WaterVehicle) ? VehicleCollider::Type::Water : VehicleCollider::Type::Land;
  for (const Hit& hit : Physics::raycast(position(), Physics::down)) {
    if (auto* surface = hit.get<VehicleCollider>(); surface && surface->type == kind) return surface;
  }
  return nullptr;
}

void VehicleBase::ActivateVehicle(ItemBase* newDriver) {
  // Picked up, as it is to settle after losing its last driver, it lies in no container until it is let go, and where
  // it comes down decides whether it drives off with the new one.
  if (IsCarried()) {
    if (newDriver) driver = newDriver->get<Character>();
    return;
  }
  // `SetPositionAndSortingorder` must come before `TakeControl`, which judges by the container
  // whether the vehicle may drive. A vehicle that is not portable at this moment gets its driver
  // and sound but no control.
  AddSoundEngine();
  if (parentContainer) parentContainer->RemoveItem(this);
  if (isPortable) drivingEnable = true;
  if (newDriver) driver = newDriver->get<Character>();
  SetPositionAndSortingorder("Item");
  if (lifeBelt) RemoveSpume();
  if (isPortable) TakeControl();
  if (parentContainer) {
    parentContainer->AddToItemFormListAndData(this);
    SetItemData();
  }
  if (submarine) submarine->Descent();
  SwitchLightsOn();
}

// Control is refused without a container or in the wrong element: a car in a water container and a
// boat in a ground container stay undriven, while an aircraft passes in either. The pictures go
// back to their origin in both cases.
void VehicleBase::TakeControl() {
  const ContainerType foreign = Is(VehicleType::LandVehicle) ? ContainerType::water : ContainerType::ground;
  if (parentContainer && (Is(VehicleType::AirVehicle) || !parentContainer->Is(foreign))) {
    SetToDrivingLevel();
    activateBodys();
    Vehicles::setActiveVehicle(this);
    VehicleController::toggleVisibility(true);
  }
  if (spriteHolder) spriteHolder->setLocalPosition(Vec3{0});
}

// A vehicle at or below the driving level is put 0.5 above it, so one standing exactly on it
// starts half a unit up. A higher one keeps its height.
void VehicleBase::SetToDrivingLevel() {
  constexpr float hop = 0.5F;

  if (position().y <= World::drivingLevel) object()->setY(World::drivingLevel + hop);
}

// Finds the container and the resting height. Only a vehicle being dragged or dropped may join
// water here; otherwise just ground is joined, and a boat afloat keeps the container it has.
void VehicleBase::SetPositionAndSortingorder(std::string_view layerName) {
  Container* below = GetGroundContainer();
  const bool carried = vehicleState == VehicleState::startDrag || vehicleState == VehicleState::stopDrag;
  if (below && (below->Is(ContainerType::ground) || carried)) {
    if (parentContainer && parentContainer != below) parentContainer->RemoveItemFormListAndData(this);
    below->AddItem(this);
  }
  targetPosition = object()->localPosition();
  if (const VehicleCollider* surface = GetVehicleCollider(); surface && !spume) {
    const Vec3 resting{position().x, surface->position().y, 0};
    CalculateSortingOrder(resting);
    // The step is measured in the world and added to the local height: at world height 3 over a
    // surface at 1, a local height of 5 becomes 5 + (1 - 3) = 3. Only `targetPosition` gets this
    // height; the object itself gets just the new depth.
    targetPosition.y += resting.y - position().y;
    targetPosition.z = SetGroundPositionZ(resting);
    object()->setLocalZ(targetPosition.z);
  }
  SetSortingGroup(layerName);
  SetItemData();
}

void VehicleBase::setInactive() {
  if (destroyed()) return;
  // A boat or an aircraft under way lies in no container. When another vehicle is driven off meanwhile (a finger that
  // was already down let a figure go into it), it is put back where it is, else it would go on with nobody at the
  // wheel, out of every list, and be lost at the next save.
  if (!parentContainer) ResetToGroundContainer();
  if (!parentContainer) return;
  targetPosition = object()->localPosition();
  SetItemData();
  // In a container it cannot drive in, it keeps its driver. Its place has been recorded by now in
  // either case.
  if (!CanDriveIn(parentContainer)) return;
  if (driver && driverSeat) driverSeat->ToggleItem(nullptr);
  driver = nullptr;
}

// The sign of the scale tells which way it is mirrored: a positive one throws the driver to the
// right, a negative one to the left.
void VehicleBase::RemoveDriver() {
  const float side = object()->localScale().x > 0 ? 1 : -1;
  DriverSeat::ThrowOut(driver, side * DriverSeat::exitDistance);
  drivingEnable = false;
  driver = nullptr;
}

// The exchange empties `driver` before `ThrowOut` runs, so whatever that calls finds the vehicle
// without one.
void VehicleBase::DropDriverItemBase() { DriverSeat::ThrowOut(std::exchange(driver, nullptr), 0); }

// Not to be confused with `deactivateVehicle`: this one leaves `drivingEnable`, the state and the
// sound engine as they are.
void VehicleBase::DeactivateVehicle() {
  VehicleController::toggleVisibility(false);
  freezeBodys();
  if (LiesInWater()) ToggleToLifeBelt();
}

// The sound engine goes in any case. The rest runs once per drive, because `drivingEnable` is
// cleared on the way and stops a second call.
void VehicleBase::deactivateVehicle() {
  if (destroyed()) return;
  RemoveSoundEngine();
  if (!drivingEnable) return;
  if (airVehicle) airVehicle->StopRotor();
  freezeBodys();
  ResetVehicle();
  drivingEnable = false;
  // Set after `ResetVehicle`, so that it replaces whatever state the pick-up leaves behind.
  setState(VehicleState::inactive);
  SetSortingGroup("Item");
  if (submarine) submarine->Appear();
  SwitchLightsOff();
}

// Picked up and let go where it stands, it settles like any item.
void VehicleBase::ResetVehicle() {
  ResetWheels();
  StartDrag(position(), true);
}

void VehicleBase::ResetWheels() {
  for (Wheel* wheel : Wheels()) wheel->setToPosition();
  if (!airVehicle) return;
  airVehicle->ResetRunner();
  airVehicle->EndFlight();
}

// Bodies are frozen before the wheels are put back in place, so physics does not move them
// meanwhile. Only a submarine also loses its engine sound and the glow of its lamps here.
void VehicleBase::StartDrag() {
  cancelTweens(this);
  freezeBodys();
  RemoveSpume();
  ResetWheels();
  if (submarine) {
    submarine->StopBubblesAndIdle();
    RemoveSoundEngine();
    for (PortableLamp* lamp : lights) lamp->HideGlow();
  }
  setState(VehicleState::startDrag);
}

// Only x is taken from `target`; the height comes from the surface found below. `stopDrag` must be
// set first, because `SetPositionAndSortingorder`, which `ActivateVehicle` also calls, lets a boat
// join water only in a drag state.
void VehicleBase::DropVehicle(Vec3 target) {
  object()->setX(target.x);
  setState(VehicleState::stopDrag);
  if (driver) ActivateVehicle(driver);
  if (raycaster) raycaster->Delete();
  tween(spriteHolder).scale({1, 1}, 0.25s).ease(Ease::outBack);
  after(0.5s, this, [this] { SetVehiclePortable(); });
  SetPositionAndSortingorder("Item");
  drivingEnable = true;
}

// A vehicle that was not the active one is just frozen and silenced; its lamps stay as they are.
void VehicleBase::Park() {
  freezeBodys();
  drivingEnable = false;
  RemoveSoundEngine();
  if (Vehicles::activeVehicle == this) {
    Vehicles::deactivateVehicle();
    if (submarine) submarine->Appear();
    SwitchLightsOff();
  }
  SetSortingGroup("Item");
}

// Runs half a second after a drop. If a button has started the drive by then, the vehicle must not
// become portable under way; `setStopDriveState` makes it so later.
void VehicleBase::SetVehiclePortable() {
  itemState = ItemState::inactive;
  if (!IsUnderWay()) SetPortable(true);
}

void VehicleBase::SetDriverPorable() {
  if (driver) driver->SetPortable(true);
}

void VehicleBase::SetDriver(Character* figure) { driver = figure; }

void VehicleBase::SwitchLightsOn() {
  if (!World::isNight()) return;
  for (PortableLamp* lamp : lights) lamp->Activate();
}

void VehicleBase::SwitchLightsOff() {
  if (!World::isNight()) return;
  for (PortableLamp* lamp : lights) lamp->SwitchOff(false);
}

// The sound is picked by the object's name: a vehicle named "Taxi" loads
// "VehicleSounds/soundEngine_Taxi". Without such a resource it stays silent, which is why
// `soundEngine` is tested before each use.
void VehicleBase::AddSoundEngine() {
  if (soundEngine) return;
  const Object* sounds =
      instantiate(Resources::load("VehicleSounds/soundEngine_" + name()), findObject("VehicleSound"));
  if (!sounds) return;
  soundEngine = sounds->get<VehicleSoundEngine>();
  // Set before the first state, so that the engine knows its vehicle when it starts.
  soundEngine->vehicleBase = this;
  soundEngine->setState(VehicleSoundEngine::State::start);
  play(exhaust);
}

// The particles are stopped only if there was a sound engine to remove.
void VehicleBase::RemoveSoundEngine() {
  if (!soundEngine) return;
  destroy(std::exchange(soundEngine, nullptr));
  UI::UnloadUnusedAssets();
  stop(exhaust);
  stop(accelerateParticle);
}

}  // namespace ringland
