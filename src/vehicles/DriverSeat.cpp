/*
 * Fills and empties the seat of a vehicle. ToggleItem throws out the earlier occupants, clears the
 * list and then hands a newcomer to the vehicle, provided the surroundings allow a start.
 */
#include "vehicles/DriverSeat.h"

#include "platform/Engine.h"
#include "props/Character.h"
#include "vehicles/VehicleBase.h"

namespace ringland {

RINGLAND_COMPONENT(DriverSeat);

void DriverSeat::describe(Fields& fields) {
  Container::describe(fields);
  fields.nearest("vehicle", vehicle);
}

void DriverSeat::onCreate() {
  Init(this);
  compatibleClassType = &componentType<Character>();
}

void DriverSeat::ToggleItem(ItemBase* newcomer) {
  if (!vehicle || vehicle->destroyed()) return;
  // Calls off the delayed SetDriverPorable of a change made less than half a second ago.
  cancelTweens(this);
  const bool exitsAhead = vehicle->exitDirection == VehicleBase::ExitDirection::right;
  // Mirroring the vehicle swaps the side: an exit on the right gives 4 when the x scale is
  // positive and -4 when it is negative.
  const float offset = (vehicle->object()->localScale().x > 0) == exitsAhead ? exitDistance : -exitDistance;
  // Walks a reversed copy, so the last one in leaves first and changes to the list cannot upset
  // the loop.
  for (ItemBase* occupant : std::vector(items.rbegin(), items.rend())) {
    if (!occupant || occupant == newcomer) continue;
    vehicle->ToggleToLifeBelt();
    ThrowOut(occupant, offset);
  }
  ClearItems();
  if (!newcomer) return;

  if (vehicle->CheckeEnvironment()) {
    vehicle->ActivateVehicle(newcomer);
  } else if (newcomer->character) {
    vehicle->driver = newcomer->character;
  }
  after(0.5s, this, [this] { vehicle->SetDriverPorable(); });
}

void DriverSeat::RemoveDriver(ItemBase* figure) {
  ThrowOut(figure, figure->object()->localScale().x > 0 ? exitDistance : -exitDistance);
}

void DriverSeat::ThrowOut(ItemBase* figure, float offset) {
  if (!figure || !figure->portableItem) return;
  figure->portableItem->DropItemBase(&componentType<Character>(), offset, figure->position());
}

}  // namespace ringland
