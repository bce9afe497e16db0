#pragma once

#include "vehicles/VehicleBase.h"

namespace ringland {

class WheelBody;
class WheelJoint;

/// A vehicle on two driven wheels. All are: those of boats and animals are just not drawn.
class WheelVehicle : public VehicleBase {
 public:
  Ref<Object> centerOfMass;
  Ref<WheelJoint> frontWheelJoint, rearWheelJoint;
  float accereration = 1;  ///< Added to the speed in every frame.
  float maxSpeed = 1000;   ///< Of the wheels, in degrees a second; of an aircraft, in units a second.
  Ref<Object> waterPropeller;

  float currentSpeed = 0;  ///< Of the motors; positive to the left.

  void describe(Fields& fields) override;
  void onFirstFrame() override;

  void startMove(Direction dir) override;
  /// Turns it round if need be.
  void setStartMoveProperties(Direction dir);
  void setStartDriveState() override;
  void setDriveState() override;
  void setDecelerateState() override;
  void setActive() override { forceBrake = false; }
  void setMotorSpeed();
  void StopMotor();
  /// From this distance to a damper the speed falls evenly to nothing.
  void StartForceBrake(float distance);
  void SetForceBrake(float distance);
  void SyncWaterPropeller();

 protected:
  static void ZoomBack(Seconds time);

 private:
  void Balance();

  float total = 0;  // The distance and the speed at which braking began.
  float startSpeed = 0;
};

/// What is seen of a wheel. It follows its `WheelBody`, whose parent has the same origin as its own.
class Wheel : public Component {
 public:
  enum class WheelType { frontWheel, rearWheel };

  Ref<VehicleBase> vehicleBase;
  Ref<WheelBody> wheelBody;
  Ref<Object> wheelImage;
  Ref<Object> defaultPosition;  ///< Marks where it rests, if that is not where it starts.
  WheelType wheelType = WheelType::frontWheel;
  Ref<Object> trail;

  void describe(Fields& fields) override;
  void onCreate() override;

  void syncWheel();
  void setToPosition();
  void toggleWheelCollider(bool enable);
  void toggleTrail(bool enable);
  void ClearTrail();
  /// Reports contact when it is all but on the land.
  void GetGroundDistance();
  void ReportGroundContact() { vehicleBase->ReportGroundContact(); }
  void toggleParent(Object* parentTransform);
  void toggleBodyToDynamic(bool enable);

 private:
  Vec3 inactivePosition{0};
};

class WheelBody : public Component {
 public:
  Ref<Wheel> wheel;
  Ref<Collider> wheelCollider;
  Ref<Body> body;

  void describe(Fields& fields) override;
  void onCollision(Collider& /*other*/) override { wheel->ReportGroundContact(); }
};

/// Marks a surface to drive on. Vehicles that stand on it have their origins at the height of its own.
class VehicleCollider : public Component {
 public:
  enum class Type { Land, Water };

  Type type = Type::Land;

  void describe(Fields& fields) override;
};

/// Marks a collider before which vehicles of one kind come to a halt.
class VehicleDamper : public Component {
 public:
  enum class VehicleType { landVehicle, waterVehicle };

  VehicleType vehicleType = VehicleType::landVehicle;

  void describe(Fields& fields) override;
};

/// Marks the rigid bodies of a vehicle.
class PhysicBody : public Component {};

}  // namespace ringland
