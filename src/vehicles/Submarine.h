#pragma once

#include "vehicles/Wheels.h"

namespace ringland {

/// A boat that dives when it gets a driver.
class Submarine : public WheelVehicle {
 public:
  Ref<Object> imageHolder;  ///< Carries its pictures and seats.
  Ref<ParticleSystem> bubble;

  void describe(Fields& fields) override;

  void Descent();
  void Appear();
  void StartBubbles();
  void StopBubblesAndIdle();
};

}  // namespace ringland
