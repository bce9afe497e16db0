/*
 * Keeps the static list of vehicles and tracks the one in use. setActiveVehicle sets the previous
 * one inactive before it activates the next, while deactivateVehicle clears only the current one
 * and leaves lastVehicle for the next change to deal with.
 */
#include "vehicles/Vehicles.h"

#include "platform/App.h"

namespace ringland {

const AtAppStart resetVehicles([] { Vehicles::deactivateVehicle(); });

void Vehicles::registerVehicle(VehicleBase* vehicle) {
  // Dropping null entries and an earlier entry of the same vehicle means that registering twice
  // still lists it once.
  std::erase_if(vehicles, [vehicle](const VehicleBase* listed) { return !listed || listed == vehicle; });
  vehicles.emplace_back(vehicle);
}

void Vehicles::setActiveVehicle(VehicleBase* vehicle) {
  vehicleActive = vehicle != nullptr;
  activeVehicle = vehicle;
  if (lastVehicle && lastVehicle != vehicle) lastVehicle->setInactive();
  if (vehicle) vehicle->setActive();
  lastVehicle = vehicle;
}

void Vehicles::deactivateVehicle() {
  vehicleActive = false;
  activeVehicle = nullptr;
}

void Vehicles::removeActiveVehicleDriver() {
  if (!activeVehicle || !activeVehicle->driver || !activeVehicle->drivingEnable) return;
  activeVehicle->RemoveDriver();
  deactivateVehicle();
}

}  // namespace ringland
