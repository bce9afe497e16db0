// Putting an item in and taking it out: the two moments at which most props react. The order matters.
#include "persistence/Records.h"
#include "persistence/RenewableItemStorage.h"
#include "platform/Engine.h"
#include "platform/physics/Body.h"
#include "props/BodyParts.h"
#include "props/Character.h"
#include "props/Cooking.h"
#include "props/Fire.h"
#include "props/Liquids.h"
#include "props/Mixers.h"
#include "props/Painting.h"
#include "props/TwoImageProps.h"
#include "sound/SoundFX.h"
#include "vehicles/DriverSeat.h"
#include "vehicles/VehicleBase.h"
#include "world/Container.h"
#include "world/ItemActions.h"
#include "world/ItemBases.h"
#include "world/ItemRecords.h"
#include "world/MaterialProtector.h"
#include "world/World.h"

namespace ringland {
namespace {

using Type = Container::ContainerType;
using Features = ItemBase::Features;
using WaterBehaviour = PortableItem::WaterBehaviour;

// AddItem asks this before it writes the item into the record. An item that the record lists
// already was therefore rebuilt from it and enters without the add sound; a freshly dropped one is
// not listed yet.
bool isBeingRestored(const Container& container, const ItemBase& item) { return container.Lists(item); }

// Acts at night, and when the outermost item carries a MaterialProtector. The item then loses its
// light and takes the night colour, whatever lit it outside.
void shieldFromLight(const ItemBase& owner, ItemBase& item) {
  if (!World::isNight() || !owner.rootItemBase || !owner.rootItemBase->get<MaterialProtector>()) return;
  item.ClearLight();
  item.ToggleSpriteRendererColor(item.object(), World::instance->colorNight, false, true);
}

// In a hand the item is moved to the zero point of the grip, or of the hand itself where no grip
// is set. Elsewhere it is not moved. The back pointer set at the end outlives RemoveItem.
void adopt(Container& container, ItemBase& item) {
  if (const CharacterHand* hand = container.characterHand) {
    item.object()->setParent(hand->containerTransform ? hand->containerTransform.get() : hand->object());
    item.object()->setLocalPosition(Vec3(0));
    if (item.activeHandItem) item.activeHandItem->ActivateItem(true);
  } else {
    item.object()->setParent(container.object());
  }
  item.parentContainer = &container;
}

// Needs the item to be a child of the slot already. On a figure that is mirrored, with a negative
// x scale, the item's own x scale changes sign: 0.8 becomes -0.8.
void wear(Container& slot, ItemBase& item) {
  if (slot.characterHead) slot.characterHead->ToggleItem(&item, slot.isInit);
  if (slot.characterGlases) slot.characterGlases->ToggleItem(&item);
  if (slot.itemBase->object()->scale().x < 0) item.object()->setLocalScaleX(-item.object()->localScale().x);

  // Goggles change how the figure behaves in water for as long as they are worn;
  // tellPropsOfLeaving sets it back to Swim when glasses come off.
  if (slot.characterGlases && slot.itemBase->character && item.glasses && item.glasses->divingGoggles) {
    slot.itemBase->character->SetWaterBehaviour(item.name() == "diving_bell" ? WaterBehaviour::Sink
                                                                             : WaterBehaviour::Hover);
  }
}

// The hand's isInit is still false during its first AddItem, so a towel is told to unfold its held
// state then and not on later grips. A tool makes a sound if a world sound bears the hand's name.
void grip(CharacterHand& hand, ItemBase& item) {
  hand.ToggleItem(&item);
  if (item.treasureMap) item.treasureMap->HoldMap();
  if (item.book) item.book->HoldItem();
  if (item.suitcase) item.suitcase->StandingSuitcase();
  if (item.towel && !hand.isInit) item.towel->HoldItem();
  if (item.tool && SoundFX::exists(hand.name(), worldSounds)) playWorldSound(hand.name());
}

// A figure without the animal type eats food; an animal eats plants as well. Containers that are
// not mouths refuse at once, before the owner is looked at.
bool eats(const Container& container, const ItemBase& item) {
  if (!container.characterMouth) return false;
  const Character* eater = container.itemBase->character;
  const bool grazes = eater && eater->characterType == Character::CharacterType::animal;
  return item.GetFeature(Features::food) || (grazes && item.GetFeature(Features::plant));
}

// Runs after the item has its new parent but before it is listed, so a prop that counts the
// container's items here does not find this one yet. Food laid on a grill's rack does not start
// the grill.
void tellPropsOfArrival(Container& container, ItemBase& item) {
  ItemBase& owner = *container.itemBase;
  if (item.chicken && owner.GetFeature(Features::nest)) item.chicken->StartBrood();
  if (owner.grill && !container.Is(Type::rack) && item.GetFeature(Features::food)) {
    owner.grill->StartGrill();
    if (item.grillStuff) item.grillStuff->StartGrill();
  }
  if (container.Is(Type::rack)) owner.StartHideContainer();
  if (owner.fire) owner.fire->StartFire();
  if (item.character && container.Is(Type::seat, Type::toiletSeat)) item.character->AddToSeat();
  if (item.paintBrush && owner.paintcan) item.paintBrush->ActivateBrush(owner.paintcan->tint);
  if (container.mask) item.SetMask(true);
  if (container.fillingStation && owner.cocktailMixer) owner.cocktailMixer->Pour();
  if (container.fillingStation && owner.cocoaMachine) owner.cocoaMachine->Pour();
}

// The first occupant is entered as driver directly and centred on the seat, without ToggleItem.
// From the second arrival on isInit is true, and ToggleItem does the work.
void takeTheWheel(DriverSeat& seat, ItemBase& item) {
  if (seat.isInit) return seat.ToggleItem(&item);
  if (auto* figure = item.get<Character>(); figure && seat.vehicle) {
    seat.vehicle->driver = figure;
    item.object()->setLocalPosition(Vec3(0));
  }
}

/// The oven of which this container is a hot plate, or null.
Oven* ovenHeating(const Container* container) {
  // Owning an oven is not enough: the container must also be among its cookingPlates. For the
  // inside of the same oven the result is null.
  Oven* oven = container && container->itemBase ? container->itemBase->oven.get() : nullptr;
  return oven && std::ranges::find(oven->cookingPlates, container) != oven->cookingPlates.end() ? oven : nullptr;
}

// Undoes what arrival switched on. The item is off the list by now, but its parentContainer still
// points here.
void tellPropsOfLeaving(Container& container, ItemBase& item) {
  ItemBase& owner = *container.itemBase;
  if (container.driverSeat && container.driverSeat->vehicle) container.driverSeat->vehicle->deactivateVehicle();
  if (container.characterGlases && owner.character && item.glasses) {
    owner.character->SetWaterBehaviour(WaterBehaviour::Swim);
  }
  if (container.Is(Type::hook)) playWorldSound("removeFromHook");
  if (container.characterHead) container.characterHead->ResetHaicut();
  if (item.activeHandItem) item.activeHandItem->ActivateItem(false);
  if (container.Is(Type::rack)) owner.ToggleContainerVisibility(true);
  if (owner.fire) owner.fire->StopFire();
  if (item.chicken && owner.GetFeature(Features::nest)) item.chicken->RemoveFromNest();
  if (Oven* oven = ovenHeating(&container)) oven->InterruptCooking();
  // Reaches one level further down: when food is taken out of a pan that stands on a hot plate,
  // the pan's own container is no plate, but the one the pan stands in is.
  if (Oven* oven = ovenHeating(owner.parentContainer)) oven->InterruptCooking();
  if (container.mask) item.SetMask(false);
}

// The item is marked with its dispenser before it is counted. With a limit of 5, a count of 4
// brings a replacement and a count of 5 leaves the dispenser empty until RemoveFromRenewableItems
// refills it. A negative limit replaces without end.
void dispense(Container& dispenser, ItemBase& item) {
  item.SetRenewableContainer(&dispenser, dispenser.containerID);
  const int out = RenewableItemStorage::AddItem(dispenser.containerID);
  if (out < dispenser.renewableMaxCount || dispenser.renewableMaxCount < 0) dispenser.RenewItemBase(item.name(), true);
}

// Must follow the unlisting, because a food count of 0 is taken to mean that the last piece has
// gone. The piece that leaves stops grilling even if others keep the grill burning.
void leaveGrill(const Container& container, const ItemBase& item) {
  Grill* grill = container.itemBase->grill;
  if (!grill || !grill->isActive || container.Is(Type::rack)) return;
  if (container.CountFood() == 0) grill->StopGrill();
  if (item.grillStuff) item.grillStuff->StopGrill();
}

}  // namespace

// Does nothing without an owner or an item. The steps before the listing read the old record and
// the old isInit, so the listing and the flag have to stay behind them.
void Container::AddItem(ItemBase* item) {
  if (!itemBase || !item) return;
  if (!containerData) ensureRecord(itemBase);
  shieldFromLight(*itemBase, *item);
  if (!isBeingRestored(*this, *item)) play(addSound);
  adopt(*this, *item);
  if (characterHead || characterGlases) wear(*this, *item);
  if (characterHand) grip(*characterHand, *item);
  if (item->rotatableItem) item->rotatableItem->SetDropRotation();
  // Eaten items end here: they are not listed or recorded, isInit stays as it was and addCallBack
  // is not called.
  if (eats(*this, *item)) {
    item->DestroyRenewableItem();
    characterMouth->EatItemBase(item);
    consumeItem(item);
    return;
  }
  tellPropsOfArrival(*this, *item);
  // The first item fixes what a dispenser gives out. The name goes into the record too, so that it
  // is known even while the dispenser is empty.
  if (renewContent && !isInit) {
    renewableItemName = item->name();
    if (containerData) containerData->renewableItemName = item->name();
  }
  if (driverSeat) takeTheWheel(*driverSeat, *item);

  AddToItemFormListAndData(item);
  if (get<Body>()) item->AddRigidBodyToAllCollider(item->object());
  item->SetRootItemBase(this);
  // An item in a closed container, or in one whose owner is disabled, is disabled with it.
  item->enable = state == State::open && itemBase->enable;
  if (item->portableItem) item->portableItem->UpdateShadow();
  // Set this late because wear, grip, the dispenser's name and takeTheWheel all use the flag to
  // recognise the first item.
  isInit = true;

  // Ovens are asked after the listing, so that they find the new item. The second check is for an
  // item put into something that an oven holds, such as food into a pan.
  if (Oven* oven = ovenHeating(this)) oven->CheckCookingPlates();
  if (const ItemBase* below = itemBase->Holder(); below && below->oven) below->oven->CheckCookingPlates();
  if (addCallBack) addCallBack();
}

void Container::RemoveItem(ItemBase* item) {
  if (!itemBase || !item) return;
  // Has to be read before the item is unlisted; afterwards Holds would be false and a dispenser
  // would not replace what was taken.
  const bool wasListed = Holds(item);
  play(removeSound);
  if (itemBase->waterTap) itemBase->waterTap->SetState(WaterTap::TapState::close);
  RemoveItemFormListAndData(item);
  tellPropsOfLeaving(*this, *item);
  if (renewContent && wasListed) dispense(*this, *item);
  leaveGrill(*this, *item);

  const VehicleBase* vehicle = item->vehicleBase;
  // Items are set upright when they leave, but a vehicle keeps its rotation unless it is just
  // starting to be dragged. SetItemData comes last, after rotation and scale have been reset.
  if (!vehicle || vehicle->vehicleState == VehicleBase::VehicleState::startDrag) item->SetZeroRotation();
  item->ScaleToDefault();
  item->SetItemData();
}

void Container::RenewItemBase(std::string itemBaseName, bool anim) {
  if (itemBaseName.empty()) return;
  // A slice is replaced by the whole: "bread_slice_2" is cut at its first underscore and becomes
  // "bread". A name without an underscore stays as it is.
  if (itemBaseName.find("slice") != std::string::npos) itemBaseName = itemBaseName.substr(0, itemBaseName.find('_'));
  newItemBase = makeItemIn(this, itemBaseName);
  if (!newItemBase || !anim) return;
  // Too small to be seen or touched until the one that was taken is out of the way.
  newItemBase->object()->setLocalScale(Vec2(0));
  after(0.25s, this, [this] { AnimNewItemBase(); });
}

void Container::AnimNewItemBase() {
  // The new item may have left the container during the quarter second of waiting; then it is not
  // popped in.
  if (Holds(newItemBase)) popIn(newItemBase);
}

void Container::RemoveFromRenewableItems(ItemBase* item) {
  const int out = RenewableItemStorage::RemoveItem(containerID);
  // With a limit of 5, a count of 5 still allows a refill, 6 does not. A limit of -1 is below a
  // count of 0 or more and returns here; dispense has already made the replacement in that case.
  if (renewableMaxCount < out || !items.empty()) return;
  // Its own kind, whatever has become of the item since.
  RenewItemBase(renewableItemName.empty() ? item->name() : renewableItemName, true);
}

void Container::GiveBackRenewableItem(ItemBase* item) {
  // An item from elsewhere counts towards the dispenser that it came from, unless this one is empty: then it stays
  // here, as this dispenser's own, and does not vanish. It is no longer out of the one that it came from, which would
  // otherwise stay empty for good once all of its own had come to rest here.
  if (items.empty()) {
    if (item->renewableContainerID != containerID) {
      item->DestroyRenewableItem();
      RenewableItemStorage::RemoveItem(containerID);
    }
    // Appears at full size at once. An empty name makes nothing.
    RenewItemBase(renewableItemName, false);
  }
  // The returned item itself is used up in either case; what lies in the dispenser afterwards is a
  // new one.
  consumeItem(item);
}

}  // namespace ringland
