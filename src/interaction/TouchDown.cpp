/*
 * Works out what a finger touches as it goes down. The constructor walks the hits under the point;
 * props there react at once, while touch areas that pass the pick-up tests are gathered in
 * `hitResults`. `ChooseItem` then compares these candidates by nesting, front walls and drawing
 * order. It may clear `currentCover` on the way, so a caller must read the cover after choosing. A
 * plant or a refusal ends the walk, leaving later hits without effect.
 */
#include "interaction/TouchDown.h"

#include "interaction/Drawn.h"
#include "interaction/SwitchBase.h"
#include "interaction/TouchTrigger.h"
#include "platform/Enums.h"
#include "platform/physics/Collider.h"
#include "platform/system/Log.h"
#include "props/DrawingBoard.h"
#include "props/Plants.h"
#include "props/Sand.h"
#include "vehicles/VehicleBase.h"
#include "vehicles/Vehicles.h"
#include "world/Container.h"
#include "world/Cover.h"
#include "world/Lamps.h"

namespace ringland {
namespace {

// An item without a `portableItem` passes the second test, which leaves room for holes. One with a
// `topCover` or a `mixer` stays put while something is in it, and so does whatever has a holder
// with `fire` set.
bool letsGo(const ItemBase& item) {
  if (item.destroyed() || !item.object()->active()) return false;
  if (item.portableItem && !item.portableItem->isPortable) return false;
  if ((item.topCover || item.mixer) && item.HasChild()) return false;
  return !item.Holder() || !item.Holder()->fire;
}

bool ridesCarriedVehicle(const ItemBase& item) {
  const VehicleBase* vehicle = Vehicles::activeVehicle;
  if (!item.character || !vehicle || item.Holder() != vehicle) return false;
  return vehicle->itemState == PortableItem::ItemState::startDrag ||
         vehicle->itemState == PortableItem::ItemState::drag;
}

/// In some places a figure's things cannot be taken from it, and a touch on them means the figure.
ItemBase* itemOrWearer(ItemBase* item) {
  const Container* slot = item->parentContainer;
  const Container* place = item->Holder() ? item->Holder()->parentContainer.get() : nullptr;
  if (!place) return item;
  // Each pair needs both sides: a thing in a head slot means the figure only if the figure's own
  // container has `preventHead`.
  const bool prevented = (slot->characterHead && place->preventHead) || (slot->characterHand && place->preventHand) ||
                         (slot->characterGlases && place->preventGlases);
  return prevented ? item->Holder() : item;
}

bool pickable(const ItemBase& item) {
  return item.state == ItemBase::State::Portable && item.portableItem && item.portableItem->isPortable && item.enable;
}

}  // namespace

TouchDown::TouchDown(Vec2 point) {
  for (const Hit& hit : Physics::at(point)) {
    Tap(*hit.object());
    if (plant || refused) return;
  }
}

void TouchDown::Tap(const Object& hit) {
  if (auto* board = hit.get<DrawingBoard>()) drawingBoard = board;
  if (auto* lamp = hit.get<Lamp>())
    lamp->SetState(lamp->state == Lamp::State::off ? Lamp::State::on : Lamp::State::off);
  if (const auto* button = hit.get<SwitchBase>(); button && button->eventType == SwitchBase::EventType::onClick) {
    if (button->callback) button->callback();
  }
  plant = hit.get<Plant>();
  if (plant) return;

  // The first lid hit is kept. One whose top still carries something is not armed.
  if (const auto* leaf = hit.get<DoorLeaf>(); leaf && leaf->cover && !currentCover) {
    const Container* top = leaf->cover->topContainer;
    if (!top || top->items.empty()) currentCover = leaf->cover;
  }
  if (auto* trigger = hit.get<TouchTrigger>(); trigger && trigger->itemBase) TapTrigger(*trigger);
}

void TouchDown::TapTrigger(TouchTrigger& trigger) {
  ItemBase* item = trigger.itemBase;
  // Told before the tests below, so even an item that cannot be picked up hears of the touch, and
  // what it changes in answer counts in `letsGo`.
  item->OnStartTouch(trigger.name());
  if (item->portableItem && item->state == ItemBase::State::Static && item->get<PortableLamp>()) {
    item->portableItem->ToggleActivatableItem();
  }
  if (!letsGo(*item)) return;
  if (ridesCarriedVehicle(*item)) {
    Log::info("{} / {}", enumName(Vehicles::activeVehicle->vehicleType),
              enumName(Vehicles::activeVehicle->environment));
    Log::info("abbrechen wenn Vehicle fällt");
    refused = true;
    return;
  }
  item = itemOrWearer(item);
  // Tested after the swap, so it is the figure, not the thing it wears, that must be portable.
  if (pickable(*item) || item->hole) hitResults.push_back({&trigger, item});
}

ItemBase* TouchDown::ChooseItem() {
  ItemBase* choice = nullptr;
  for (const auto& [trigger, item] : hitResults) {
    if (HidesCover(*item)) currentCover = nullptr;
    // A box with an apple in it, both hit: the box is passed over and the apple becomes the
    // choice, unless the front of its holder was hit too.
    if (!SearchChildInContainer(*item)) {
      ItemBase* holder = SearchFrontTrigger(item->Holder());
      choice = holder ? holder : item;
    }
    if (choice && choice->rootItemBase) choice = Foremost(choice);
  }
  return choice;
}

bool TouchDown::SearchChildInContainer(const ItemBase& parentItem) const {
  return std::ranges::any_of(hitResults,
                             [&](const Candidate& c) { return parentItem.SearchAllChildItemBases(c.item); });
}

ItemBase* TouchDown::SearchFrontTrigger(const ItemBase* holder) const {
  if (!holder || (!holder->portableItem && !holder->hole)) return nullptr;
  ItemBase* found = nullptr;
  for (const TouchTrigger* trigger :
       holder->portableItem ? holder->portableItem->triggerList : holder->hole->triggerList) {
    if (!trigger || trigger->triggerType != TouchTrigger::TriggerType::front) continue;
    // There is no early exit, so the last matching trigger decides.
    if (std::ranges::find(hitResults, trigger, &Candidate::trigger) != hitResults.end()) found = trigger->itemBase;
  }
  return found;
}

bool TouchDown::HidesCover(const ItemBase& item) const {
  ItemBase* owner = currentCover ? currentCover->itemBase.get() : nullptr;
  // Only the lid of an outermost item can be disarmed.
  if (!owner || owner->rootItemBase != owner) return false;
  return std::ranges::any_of(currentCover->containerList, [&item](const Container* container) {
    return container && drawnOver(&item, container->itemBase);
  });
}

ItemBase* TouchDown::Foremost(ItemBase* choice) const {
  for (const Candidate& candidate : hitResults) {
    ItemBase* rival = candidate.item;
    const ItemBase* root = rival->rootItemBase;
    if (!root) continue;
    if (drawnOver(root, choice->rootItemBase)) choice = rival;
    // Smaller z is nearer. A nearer rival inside the chosen root wins outright, unless its
    // holder's front wall was hit.
    if (root == choice && rival->position().z < choice->position().z && !SearchFrontTrigger(rival->Holder())) {
      return rival;
    }
    if (rival->parentContainer == choice->parentContainer && drawnOver(rival, choice)) choice = rival;
  }
  return choice;
}

}  // namespace ringland
