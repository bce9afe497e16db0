#pragma once

#include "world/PortableItem.h"

namespace ringland {

class AirVehicle;
class Body;
class Dinosaur;
class DriverSeat;
class Elephant;
class ParticleSystem;
class PortableLamp;
class RiddenAnimal;
class Skeleton;
class Submarine;
class VehicleCollider;
class VehicleSoundEngine;
class Wheel;
class WheelVehicle;

/// An item that a figure can drive. Unmirrored it faces right. It is an ordinary item until a figure is seated where
/// it can drive; from then on it is the active vehicle and a rigid body, until the driver leaves.
class VehicleBase : public PortableItem {
 public:
  enum class VehicleType { LandVehicle, WaterVehicle, AirVehicle };
  enum class VehicleState { inactive, startDrive, drive, decelerate, stopDrive, startDrag, stopDrag };
  enum class Direction { right, left };
  enum class ExitDirection { right, left };

  // Set by content.
  VehicleType vehicleType = VehicleType::LandVehicle;
  Ref<Body> body;
  Ref<Wheel> frontWheel, rearWheel;
  Ref<Object> frontRay;  ///< From here it looks ahead for the coast, and down for the ground or water to join.
  Ref<DriverSeat> driverSeat;
  ExitDirection exitDirection = ExitDirection::right;
  std::vector<Ref<PortableLamp>> lights;
  bool relectLight = true;  ///< Whether lamps and fires light it.
  Ref<ParticleSystem> exhaust, accelerateParticle;
  Ref<ParticleSystem> explosion;  ///< The backfire when a new country comes up.
  float cameraDrivingZoom = -16;
  Seconds defaulZoomSpeed{3};
  float waterwayOffset = 0;  ///< How far below `World::waterway` it meets the water.
  Ref<WheelVehicle> wheelVehicle;
  Ref<AirVehicle> airVehicle;

  // Itself, when it is of one of these classes.
  Ref<Submarine> submarine;
  Ref<Elephant> elephant;
  Ref<Dinosaur> dinosaur;
  Ref<Skeleton> skeleton;

  Ref<Character> driver;
  VehicleState vehicleState = VehicleState::inactive;
  Direction direction = Direction::right;
  Direction lastDirection = Direction::right;
  bool drivingEnable = false;
  bool forceBrake = false;  ///< A brake zone governs its speed.
  Ref<LifeBelt> spume;      ///< Its foam while it is active on the water.
  Ref<VehicleSoundEngine> soundEngine;

  void describe(Fields& fields) override;
  void onCreate() override;
  void update() override;
  void onDestroy() override;
  void initVehicleBase();

  /// Whether it is being driven, or still rolling or gliding from it.
  bool IsUnderWay() const;
  /// Picked up, by a finger or to settle by itself, and not let go yet.
  bool IsCarried() const;
  /// Whether that is its own element.
  bool CanDriveIn(const Container* container) const;

  // Driving.
  void setState(VehicleState newState);
  virtual void setStartDriveState() {}
  /// In every frame in which a button is held.
  virtual void setDriveState() {}
  virtual void setDecelerateState() {}
  void setStopDriveState();
  virtual void startMove(Direction dir);
  void stopMove() { setState(VehicleState::decelerate); }
  virtual void stopDrive() {}
  void setDirection(Direction newDir);
  /// Brakes for a damper ahead.
  void SetRaycast();
  void ReportGroundContact();
  void freezeBodys();
  void activateBodys();

  // Boats and aircraft leave their container while they are under way.
  void AddToWorldTransform();
  void ResetToGroundContainer();
  Container* GetTargetGroundContainer() const;
  void ToggleNomansLand();
  void ClearTrailRenderer();
  void AddSpume();
  void RemoveSpume();
  /// Back to floating like any item.
  void ToggleToLifeBelt();

  // Getting in and out.
  /// Whether it stands where it can drive.
  bool CheckeEnvironment() const;
  Container* GetGroundContainer() const;
  VehicleCollider* GetVehicleCollider() const;
  void ActivateVehicle(ItemBase* newDriver);
  void SetPositionAndSortingorder(std::string_view layerName);
  void SetToDrivingLevel();
  virtual void setActive() {}
  /// Another vehicle has become the active one.
  virtual void setInactive();
  /// Its driver is being picked up.
  void DeactivateVehicle();
  /// Something has left the driver seat.
  void deactivateVehicle();
  void ResetVehicle();
  /// Throws the driver out beside it.
  void RemoveDriver();
  void DropDriverItemBase();
  void AddSoundEngine();
  void RemoveSoundEngine();

  // Being carried.
  using PortableItem::StartDrag;
  void StartDrag();
  /// It has been let go with its driver, where it can drive. `target` is in the world.
  void DropVehicle(Vec3 target);
  /// It has been let go anywhere else, or with no driver.
  void Park();

  void SetVehiclePortable();
  void SetDriverPorable();
  void SetDrivingEnable(bool enabled) { drivingEnable = enabled; }
  void SetDriver(Character* figure);
  void SetForceBrake(bool brake) { forceBrake = brake; }
  void ToggleChildCollider(Object* /*parentTransform*/, bool /*enabled*/) {}

 protected:
  /// 1 when it faces right, -1 when it faces left.
  float Facing() const { return direction == Direction::right ? 1 : -1; }
  std::vector<Wheel*> Wheels() const;

 private:
  bool Is(VehicleType type) const { return vehicleType == type; }
  bool LiesInWater() const;
  void EnterStartDrive();
  void EnterDecelerate();
  void EnterStopDrive();
  void Land();
  void KeepRecordUpToDate();
  void Reparent(Object* parent);
  void ResetWheels();
  void TakeControl();
  void SwitchLightsOn();
  void SwitchLightsOff();

  Ref<RiddenAnimal> animal;
};

}  // namespace ringland
