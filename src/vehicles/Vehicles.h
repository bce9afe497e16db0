#pragma once

#include "vehicles/VehicleBase.h"

namespace ringland {

/// Knows the one vehicle that the drive buttons steer and the camera follows.
class Vehicles {
 public:
  static inline std::vector<Ref<VehicleBase>> vehicles;
  static inline Ref<VehicleBase> activeVehicle;
  static inline Ref<VehicleBase> lastVehicle;
  static inline bool vehicleActive = false;

  static void registerVehicle(VehicleBase* vehicle);
  /// The driver of the one before it gets out.
  static void setActiveVehicle(VehicleBase* vehicle);
  static void deactivateVehicle();
  /// For when the camera has left it behind.
  static void removeActiveVehicleDriver();
};

}  // namespace ringland
