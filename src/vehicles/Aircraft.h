#pragma once

#include "vehicles/Wheels.h"

namespace ringland {

class TrailRenderer;

/// Takes off when a button is pressed and comes down under its own weight when that is let go.
class AirVehicle : public WheelVehicle {
 public:
  float topLimit = 10;             ///< The height it flies at.
  float verticalAcceleration = 1;  ///< In a frame.
  float maxVerticalSpeed = 1;
  Ref<Object> backRotor;
  Ref<Object> topRotor;  ///< Seen edge on: it turns by flipping its x scale.
  Ref<Object> topRotorCenter;
  Ref<Object> runner;  ///< A skid that follows the two wheels.

  bool flying = false;
  float grounddistance = 0;

  void describe(Fields& fields) override;

  void setStartDriveState() override;
  void setDriveState() override;
  virtual void ClearTrailRenderer() {}
  /// In every frame while it is the active vehicle.
  virtual void updateProperties() {}
  /// It has been picked up or has lost its pilot, perhaps before it was down.
  virtual void EndFlight() {}
  void SetFlying(bool fly) { flying = fly; }
  void setRaycast();
  void SetDefaultPoperties();
  void ResetRunner();
  void syncRunner();
  void startTopRotor();
  void StopRotor();

 protected:
  /// Its own part of the take-off, and of every frame of the flight.
  virtual void TakeOff() {}
  virtual void Climb() {}
  void BeginDescent(Seconds zoomTime);
  void LiftOutOfWater();

  float verticalSpeed = 0;

 private:
  void BeginFlight();

  Vec3 defaultRunnerPosition{0};
  float horizontalSpeed = 0;
  Direction oldDirection = Direction::right;
};

/// Climbs along a curve, then swings gently up and down below its `topLimit`.
class CruisingAircraft : public AirVehicle {
 public:
  enum class FlyingState { none, start, rise, sink, landing };

  bool isAirBalloon = false;  ///< It never tilts.
  Ref<Object> landingGear;
  Ref<TrailRenderer> contrail;
  float contrailTime = 1;
  Curve startAnimation;

  FlyingState flyingState = FlyingState::none;

  void describe(Fields& fields) override;

  void setDecelerateState() override;
  void ClearTrailRenderer() override;
  void updateProperties() override;
  void EndFlight() override;

 protected:
  void TakeOff() override;
  void Climb() override;
  bool IsLow() const { return grounddistance <= topLimit / 2; }

 private:
  void MoveGear(float y, Seconds time, Seconds delay);

  float currentVerticalAcceleration = 0;
};

/// The propeller plane and the balloon.
class Airplane : public CruisingAircraft {
 public:
  Ref<Object> flyingParticle;  ///< Shown while it is under power.

  void describe(Fields& fields) override;
  void setDecelerateState() override;

 private:
  void TakeOff() override;
};

/// The jet.
class USAPlane : public CruisingAircraft {
 public:
  Ref<Object> particles;  ///< Shown from the take-off until a second after it has stopped.

  void describe(Fields& fields) override;
  void updateProperties() override;
  void EndFlight() override;

 private:
  void TakeOff() override;

  bool particleOff = true;
};

class Helicopter : public AirVehicle {
 public:
  void setDecelerateState() override;
  void updateProperties() override;

 private:
  void TakeOff() override;
  void Climb() override;
};

}  // namespace ringland
