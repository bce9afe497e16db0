#include "props/Money.h"

#include "platform/Engine.h"
#include "platform/physics/Collider.h"
#include "props/SnackMachines.h"
#include "world/Container.h"
#include "world/ItemActions.h"

namespace ringland {

RINGLAND_COMPONENT(CoinSlot);
RINGLAND_COMPONENT(Money);

void CoinSlot::describe(Fields& fields) { fields("machine", machine); }

bool CoinSlot::AddMoney() {
  burst("addMony", position());
  return !machine || machine->Activate();
}

void Money::onTriggerEnter(Collider& other) {
  constexpr float swollen = 1.3F;

  auto* slot = other.get<CoinSlot>();
  if (isPortable || !slot) return;
  coinSlot = slot;
  SwellTo(swollen);
}

void Money::onTriggerExit(Collider& other) {
  // On its way to the slot it also leaves the ground, trays and other things' touch areas. Those do not count.
  if (isPortable || !coinSlot || other.get<CoinSlot>() != coinSlot) return;
  coinSlot = nullptr;
  SwellTo(1);
}

void Money::SwellTo(float scale) { tween(this).scale(Vec2{scale}, 0.3s).ease(Ease::outBack); }

void Money::OnStopDrag() {
  if (!coinSlot) return;
  coinSlot->AddMoney();
  if (parentContainer) parentContainer->RemoveItem(this);
  consumeItem(this);
}

}  // namespace ringland
