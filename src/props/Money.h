#pragma once

#include "world/PortableItem.h"

namespace ringland {

class MachineBase;

/// Takes a coin that is let go over the collider beside it.
class CoinSlot : public Component {
 public:
  Ref<MachineBase> machine;

  void describe(Fields& fields) override;

  bool AddMoney();
};

/// A coin. It swells while it is held over a slot.
class Money : public PortableItem {
 public:
  Ref<CoinSlot> coinSlot;  ///< The one that it is held over.

  void onTriggerEnter(Collider& other) override;
  void onTriggerExit(Collider& other) override;

  void OnStopDrag();

 private:
  void SwellTo(float scale);
};

}  // namespace ringland
