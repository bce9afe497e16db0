#pragma once

#include "props/TimedTool.h"

namespace ringland {

class Dough : public PortableItem {
 public:
  enum class DoughState { bread, croissant, baguette };

  DoughState doughState = DoughState::bread;
  Ref<ParticleSystem> particle;
  bool isEnable = true;  ///< The rolling pin may reshape it.

  void describe(Fields& fields) override;

  /// The entrance of a dough that has just been rolled.
  void Spwan();
};

/// Rolls a dough into its next shape: loaf, baguette, croissant, and round again.
class RollingPin : public Tool {
 public:
  std::vector<Ref<Object>> rayTransforms;
  Ref<ParticleSystem> particle;

  void describe(Fields& fields) override;

  void StartRoll(Dough* dough);
  void StopRoll();
};

/// Cuts a vegetable or a cake into items named "<its name>_sliced".
class Knife : public TimedTool {
 public:
  enum class KnifeState { rest, cutting, finished };

  KnifeState knifeState = KnifeState::rest;

  void StartCut(ItemBase* itemBase);
  void StopCut() { EndWork(knifeState); }
  void SetSlices();
  void ResetKnife() { knifeState = KnifeState::rest; }

 private:
  std::vector<ItemBase*> MakeSlices();

  int sliceCounter = 0;
};

/// Has hot plates that a tap switches on and off.
class Stove : public ItemBase {
 public:
  enum class PlateState { off, on };

  Ref<Object> plates;  ///< Their glow.
  Ref<ParticleSystem> plateParticle;
  PlateState plateState = PlateState::off;

  void describe(Fields& fields) override;
  void onCreate() override;

 protected:
  void SwitchPlates();
};

/// Its plates glow, but cook nothing.
class burgerStove : public Stove {
 public:
  void TogglePlates() { SwitchPlates(); }
};

/// Bakes a dough or a filled tray behind its closed door, and cooks what is in the pans on its hob.
class Oven : public Stove {
 public:
  Ref<Container> ovenContainer;
  Ref<Object> glow;
  std::vector<Ref<Container>> cookingPlates;
  bool isOpen = false;  ///< The door writes this.
  bool isCooking = false;

  void describe(Fields& fields) override;
  void onCreate() override;

  /// The door has closed.
  void CheckOven();
  /// The door has opened.
  void PauseBake();
  void StartBake();
  void StopBake();
  void AddBread();

  void TogglePlates();
  void CheckCookingPlates();
  void StartCook();
  void InterruptCooking();
  void StopCook();

  /// Serves the cake or the meal that the last check of the oven found the makings of.
  void AddNewItem(Container* container, bool enableProduct);

 private:
  bool CheckTray(ItemBase* tray);
  /// The pans on the plates whose own content the hob cooks.
  std::vector<ItemBase*> PansToCook() const;
  std::string ProductFor(const Container* container) const;
  void Serve(Container* container, const std::string& productName, bool enableProduct);

  Ref<Dough> dough;
  Ref<ItemBase> ovenContent;
  Ref<ItemBase> pastry;
  Ref<ItemBase> vegetable;
  // Each has its own timer: the door stops only the baking, and the switch only the cooking.
  Tween baking;
  Tween cooking;
};

/// Says what a tray bakes instead of the plain cake.
class CakePan : public Component {
 public:
  std::vector<std::string> availableContent;

  void describe(Fields& fields) override;

  std::string GetContentName() const;
};

/// Glows while food lies on it.
class Grill : public PortableItem {
 public:
  Ref<Object> active;
  Ref<Object> inactive;
  Ref<ParticleSystem> particle;
  bool isActive = false;

  void describe(Fields& fields) override;

  void StartGrill();
  void StopGrill();

 private:
  void FadeTo(bool hot);
};

/// Food that browns on the grill.
class GrillStuff : public RotatableItem {
 public:
  /// The raw picture, then the layers that fade in one after another.
  std::vector<Ref<SpriteRenderer>> spriteRenderers;

  void describe(Fields& fields) override;
  void onDestroy() override;

  void StartGrill();
  void Grilling();
  void StopGrill();

 private:
  std::size_t counter = 0;
  Ref<SpriteRenderer> currentRenderer;
  bool sizzling = false;
};

}  // namespace ringland
