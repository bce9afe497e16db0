#pragma once

#include "world/Container.h"

namespace ringland {

/// The seat that starts a vehicle. It takes figures only, and a new one throws the last one out.
class DriverSeat : public Container {
 public:
  static constexpr float exitDistance = 4;

  Ref<VehicleBase> vehicle;

  void describe(Fields& fields) override;
  void onCreate() override;

  /// A figure has been put in; with null, everyone is to get out.
  void ToggleItem(ItemBase* newcomer);
  void ClearItems() { items.clear(); }
  static void RemoveDriver(ItemBase* figure);
  /// Onto the ground or into the water, `offset` to the side of the vehicle.
  static void ThrowOut(ItemBase* figure, float offset);
};

}  // namespace ringland
