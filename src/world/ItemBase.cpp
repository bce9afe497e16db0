/*
 * Keeps an item's measurements, its place in the tree of containers, its save record and its end.
 * Creation measures the item and collects its own containers, and taking over a record builds on
 * that list. The tree is climbed through parentContainer to find the root, and descended through
 * containerList for searches, heights and visibility. SetItemData writes targetPosition, not the
 * object's present position, into the record, so targetPosition has to be right before it is
 * called.
 */
#include "world/ItemBase.h"

#include <algorithm>
#include <utility>

#include "persistence/RenewableItemStorage.h"
#include "persistence/WorldDataService.h"
#include "platform/Backwards.h"
#include "platform/Engine.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/SpriteRenderer.h"
#include "props/Character.h"
#include "sound/SoundFX.h"
#include "vehicles/VehicleBase.h"
#include "world/Container.h"
#include "world/Country.h"
#include "world/ItemBases.h"
#include "world/ItemRecords.h"
#include "world/World.h"

namespace ringland {
namespace {

using Type = Container::ContainerType;

/// Whether the test holds for anything inside the item, at any depth.
template <class Test>
bool anyInside(const ItemBase& holder, const Test& test) {
  for (const Container* container : holder.containerList) {
    if (!container) continue;
    for (const ItemBase* item : container->items) {
      // An item is tested before its own contents, and the first match ends the whole search.
      if (item && (test(*item) || anyInside(*item, test))) return true;
    }
  }
  return false;
}

// Climbs from container to owner until an owner stands on a floor: for an apple in a box on a
// table on the ground, that is the table. If the climb ends without such an owner, as for an item
// lying directly in water or a house, the item is its own root.
ItemBase* findRoot(ItemBase* item, const Container* container) {
  while (container && !container->Is(Type::water, Type::house)) {
    ItemBase* owner = container->itemBase;
    if (!owner || !owner->parentContainer) break;
    if (owner->parentContainer->IsFloor()) return owner;
    container = owner->parentContainer;
  }
  return item;
}

}  // namespace

RINGLAND_COMPONENT(ItemBase);

void ItemBase::describe(Fields& fields) {
  fields("state", state)("features", features)("size", size)("boundsSprite", boundsSprite);
  fields("centerHelper", centerHelper)("clickSound", clickSound);
  fields("activeImage", activeImage)("inactiveImage", inactiveImage)("activated", activated);
}

void ItemBase::onCreate() { Init(); }

void ItemBase::Init() {
  if (boundsSprite) SetSize(boundsSprite);
  halfWidth = size.x / 2;
  halfHeight = size.y / 2;
  destroy(centerHelper);
  sortingGroup = get<SortingGroup>();
  // Subclass hooks call Init as well, so the list is emptied before it is filled, or a second call
  // would list each container twice.
  containerList.clear();
  SetContainerList(object());
  if (GetFeature(Features::imageToggle)) {
    setActive(activeImage, activated);
    setActive(inactiveImage, !activated);
  }
}

// Neither argument may be null. The item's own containers are restored before it joins
// containerParent, so the parent receives it with its contents in place.
void ItemBase::Init(Container* containerParent, std::shared_ptr<ItemData> data) {
  itemData = std::move(data);
  parentContainer = containerParent;
  targetPosition = {itemData->xPos, itemData->yPos, itemData->zPos};
  if (sortingGroup) sortingGroup->order = itemData->sortingOrder;
  restoreOwnContainers(this);
  containerParent->AddItem(this);
  SetZeroRotation();
  ScaleToDefault();
  renewableContainerID = itemData->renewableContainerID;
  if (!renewableContainerID.empty()) RenewableItemStorage::GetParentContainer(renewableContainerID, this);
}

void ItemBase::SetSize(SpriteRenderer* spriteRenderer) {
  size = spriteRenderer->bounds().size();
  halfWidth = size.x / 2;
  halfHeight = size.y / 2;
  destroy(spriteRenderer);
}

void ItemBase::SetContainerList(Object* parentTransform) {
  for (Object* child : parentTransform->children()) {
    // Only containers that name this item as their owner count. Those of a nested item are passed
    // over, though the walk still goes on through its children.
    if (auto* container = child->get<Container>(); container && container->itemBase == this) {
      containerList.emplace_back(container);
    }
    SetContainerList(child);
  }
}

void ItemBase::SetPortableItem(PortableItem* item) { portableItem = item; }

void ItemBase::SetParentContainer(Container* container) { parentContainer = container; }

ItemBase* ItemBase::Holder() const { return parentContainer ? parentContainer->itemBase.get() : nullptr; }

void ItemBase::SetRootItemBase(Container* container) {
  rootItemBase = findRoot(this, container);
  InheritRootItemBase();
}

void ItemBase::InheritRootItemBase() {
  if (!rootItemBase) return;
  for (Container* container : containerList) {
    if (container) container->SetRootItemBase();
  }
}

// Ten orders make a unit, with the sign turned: y = 1.25 gives -12, and y = -0.25 gives 3 because
// floor rounds down. An item in water that does not swim gets 500 less, so the first would become
// -512.
void ItemBase::CalculateSortingOrder(Vec3 target) {
  constexpr float ordersPerUnit = 10;
  constexpr int underWater = 500;

  const bool byTop = portableItem && portableItem->alignment == PortableItem::Alignment::top;
  // A top-aligned item is sorted by its upper edge, which lies size.y above the target.
  const float y = byTop ? target.y + size.y : target.y;
  const bool submerged = parentContainer && parentContainer->Is(Type::water) && portableItem &&
                         portableItem->waterBehaviour != PortableItem::WaterBehaviour::Swim;
  SetSortingOrder(-static_cast<int>(std::floor(ordersPerUnit * y)) - (submerged ? underWater : 0));
}

void ItemBase::SetSortingOrder(int val) {
  // Without a sorting group the order is not written to the record either.
  if (!sortingGroup) return;
  sortingGroup->order = val;
  if (itemData) itemData->sortingOrder = val;
}

void ItemBase::SetZeroRotation() {
  // Static items keep the angle they were given, and their contents are not turned from here.
  if (state == State::Static) return;
  object()->setLocalAngle(0);
  RotateVehicleContent();
}

void ItemBase::ScaleToDefault() {
  // The sign of a vehicle's horizontal scale tells which way it is turned, and a reset would lose
  // that.
  if (!vehicleBase) object()->setLocalScale(Vec2(1));
}

// Text labels are told the scale whatever the holder is, but figures are turned only in a vehicle
// whose scale disagrees with its direction as tested below. With direction right and a scale of -1
// a figure gets 1; with another direction and a scale of 1 it gets -1. Figures in a bed are left
// as they lie.
void ItemBase::RotateVehicleContent() {
  const float xScale = object()->localScale().x;
  const bool turning =
      vehicleBase && (vehicleBase->direction == VehicleBase::Direction::right ? xScale < 0 : xScale > 0);
  for (const Container* container : containerList) {
    if (!container) continue;
    for (const ItemBase* item : container->items) {
      if (!item) continue;
      if (item->portableItem) item->portableItem->RotateTextLabel(xScale);
      if (turning && item->character && !container->Is(Type::bed)) item->object()->setLocalScaleX(-xScale);
    }
  }
}

void ItemBase::SetItemData() {
  if (destroyed() || !itemData) return;
  itemData->name = name();
  itemData->xPos = targetPosition.x;
  itemData->yPos = targetPosition.y;
  itemData->zPos = targetPosition.z;
  if (sortingGroup) itemData->sortingOrder = sortingGroup->order;
  if (World::instance && World::instance->activeCountry) World::instance->activeCountry->SaveCameraPosition();
  WorldDataService::SaveData();
}

void ItemBase::SetRenewableContainer(Container* container, const std::string& id) {
  renewableContainer = container;
  renewableContainerID = id;
  if (itemData) itemData->renewableContainerID = id;
}

void ItemBase::RemoveItem() {
  // The list names an outer container before those nested in it, so going backwards cleans up the
  // nested ones first.
  for (Container* container : backwards(containerList)) {
    if (container) container->CleanUpContainer();
  }
  if (state != State::Static) Dispose();
}

void ItemBase::DestroyItem() {
  if (object()->active()) Dispose();
}

void ItemBase::Dispose() {
  if (destroyed()) return;
  // The figure does its own clean-up while the item still exists.
  if (character) character->DeleteItem();
  cancelTweens(this);
  destroy(this);
}

void ItemBase::DestroyRenewableItem() {
  // The exchange sets the flag while reading it, so a repeated call ends here. An item without a
  // dispenser id returns before the flag is touched.
  if (renewableContainerID.empty() || std::exchange(renewableReturned, true)) return;
  RenewableItemStorage::GetParentContainer(renewableContainerID, this);
  // The dispenser of a cleared country must not make anything: it is refilled when the country is built again.
  if (renewableContainer && renewableContainer->itemBase->object()->active()) {
    renewableContainer->RemoveFromRenewableItems(this);
  } else {
    RenewableItemStorage::RemoveItem(renewableContainerID);
  }
}

bool ItemBase::HasChild() const {
  return anyInside(*this, [](const ItemBase&) { return true; });
}

// A miss leaves isChild as it was, so a caller should go by the return value or clear the flag
// beforehand. A null itemBase matches nothing and is not dereferenced.
bool ItemBase::SearchAllChildItemBases(ItemBase* itemBase) const {
  const bool found = anyInside(*this, [itemBase](const ItemBase& item) { return &item == itemBase; });
  if (found) itemBase->isChild = true;
  return found;
}

// The flag is set on iBase, which need not be this item, and is not cleared when nothing is found.
void ItemBase::SearchCharacterInContainer(ItemBase* iBase) const {
  const auto alive = [](const ItemBase& item) {
    return item.character || item.chicken || item.GetFeature(Features::nest);
  };
  if (anyInside(*this, alive)) iBase->includesCharacter = true;
}

float ItemBase::GetTotalHeight() {
  // Containers report through this field and not by a return value, so each call has to start
  // again from the item's own height.
  totalHeight = size.y;
  for (const Container* container : containerList) {
    if (container) container->GetContentHeight(this);
  }
  return totalHeight;
}

void ItemBase::StartHideContainer() {
  // A lid taken off again before the delay is up has shown what the box holds, and that stays so.
  after(0.1s, this, [this] {
    // Asked when the timer fires, not when it is set: contents are hidden only if a rack holds
    // something by then. The rack itself stays in view, since ToggleContainerVisibility passes
    // racks over.
    if (std::ranges::any_of(containerList,
                            [](const Container* c) { return c && c->Is(Type::rack) && !c->items.empty(); })) {
      HideContainer();
    }
  });
}

void ItemBase::ToggleContainerVisibility(bool visible) {
  for (Container* container : containerList) {
    if (container && !container->Is(Type::rack)) container->ToggleContenVisibility(visible);
  }
}

// Several sounds can play for one pick: first that of a plant or an animal, then the one for
// taking from a dispenser that renews this very name, then the item's own click.
void ItemBase::PlayDragSound() {
  if (plant) {
    playWorldSound("pick");
  } else if (character && character->characterType == Character::CharacterType::animal) {
    SoundFX::playSingleSound(name(), worldSounds);
  }
  if (parentContainer && parentContainer->renewContent && parentContainer->renewableItemName == name()) {
    playWorldSound("pick");
  }
  play(clickSound);
}

void ItemBase::PlayDropSound() {
  // While the last and the present toggle state differ, the touch counts as a switch and no drop
  // sound plays.
  if (activatableItem && activatableItem->lastToggleState != activatableItem->toggleState) return;
  // The holder is asked before the item's name, so a coin dropped into box_tools sounds like the
  // tool box and not like a coin.
  if (Holder() && Holder()->name() == "box_tools") {
    playWorldSound("toolBoxDrop");
  } else if (name() == "coin") {
    playWorldSound("coinDrop");
  } else {
    playWorldSound(parentContainer && parentContainer->Is(Type::water) ? "dropItemWater" : "dropItemGround");
  }
}

void ItemBase::ToggleImages() {
  constexpr float tapReach = 0.15F;

  // A touch that shifted the resting place further than this was a drag: 0.1 still swaps the
  // pictures, 0.2 does not.
  if (glm::distance(lastItemPosition, targetPosition) > tapReach) return;
  // The trigger's name tells which picture was touched, and the other one is then shown. A touch
  // on any other trigger changes nothing.
  const bool opening = touchTriggerName == "inactive";
  if (!opening && touchTriggerName != "active") return;
  setActive(activeImage, opening);
  setActive(inactiveImage, !opening);
  if (name() == "parasol" || name() == "parasol_open") playWorldSound(opening ? "umbrellaOpen" : "umbrellaClose");
}

}  // namespace ringland
