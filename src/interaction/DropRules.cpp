// Which container takes which item.
#include "interaction/ItemRaycaster.h"
#include "props/Character.h"
#include "world/Container.h"
#include "world/ItemBases.h"

namespace ringland {
namespace {

using Type = Container::ContainerType;
using Features = ItemBase::Features;

// A maxContentNumber below 1 means no limit; with a limit of 2, a container that holds two items
// refuses the third. An item exactly as wide as a size-restricted container still fits.
bool hasRoom(const Container& container, const PortableItem& item) {
  if (container.maxContentNumber >= 1 && std::ssize(container.items) >= container.maxContentNumber) return false;
  return !container.sizeRestriction || item.bottomBounds.size().x <= container.size.x;
}

/// Two things that are carried at once must not be dropped into each other, nor anything into itself.
bool couldFormALoop(const Container& container, const PortableItem& item) {
  // Only an item with containers of its own can close a loop, so one without any may still go into
  // something that is being carried.
  return !item.containerList.empty() && container.object()->getAbove<ItemRaycaster>();
}

bool suitsType(const Container& container, const PortableItem& item) {
  constexpr float lidTolerance = 0.1F;

  switch (container.containerType) {
    case Type::hook:
      return item.tool || item.eyelet;
    case Type::bed:
      return static_cast<bool>(item.character);
    case Type::house:
      return !item.vehicleBase;
    case Type::trashcan:
      return !item.chicken && !item.character && !item.vehicleBase;
    case Type::hole:
      return !item.topCover;
    case Type::rack:
      // The widths must match both ways: a rack 2 wide takes a base of 1.95 but neither 1.85 nor
      // 2.15.
      return std::abs(item.bottomBounds.size().x - container.size.x) < lidTolerance;
    default:
      return true;
  }
}

bool suitsFlags(const Container& container, const PortableItem& item) {
  // Figures need acceptCharacter and other things are kept out by characterContainer, so a
  // container with both flags takes figures alone.
  if (item.character ? !container.acceptCharacter : container.characterContainer) return false;
  if (container.renewContent && container.renewableItemName != item.name()) return false;
  return item.GetFeature(container.compatibleFeatures);
}

bool suitsOwner(const ItemBase& owner, const PortableItem& item) {
  if (!owner.enable || owner.tree) return false;
  // Fire and tap each demand a feature; an owner that is neither passes both tests.
  if (owner.fire && !item.GetFeature(Features::flammable)) return false;
  return !owner.waterTap || item.GetFeature(Features::waterTank);
}

bool suitsBodyPart(const Container& container, const PortableItem& item) {
  constexpr float largestHat = 4;

  // The head decides alone and returns before the mouth is looked at. A hat of exactly 4 in either
  // direction is already too large.
  if (container.characterHead) {
    return !item.glasses && item.GetFeature(Features::headgear) && item.size.x < largestHat && item.size.y < largestHat;
  }
  // Food suits whichever mouth it meets; a plant needs a mouth whose owner is a figure of the
  // animal type, and an owner without a figure refuses it.
  if (!container.characterMouth || item.GetFeature(Features::food)) return true;
  const Character* eater = container.itemBase->character;
  return eater && eater->characterType == Character::CharacterType::animal && item.GetFeature(Features::plant);
}

/// What drops by itself does not go back, nor to anyone else.
bool suitsAutoDrop(const Container& container, const PortableItem& item) {
  return !container.characterMouth && !container.characterHand && !container.characterHead &&
         !container.characterGlases && !container.driverSeat && item.parentContainer != &container;
}

}  // namespace

// The owner is read before the first test, so the container must have an itemBase; CastRay checks
// that beforehand. Every rule must agree, and a towel skips the height test alone.
bool ItemRaycaster::Accepts(Container* container) const {
  const PortableItem& item = *parentItem;
  const ItemBase& owner = *container->itemBase;
  return container->state == Container::State::open && !couldFormALoop(*container, item) && hasRoom(*container, item) &&
         suitsType(*container, item) && suitsFlags(*container, item) && suitsOwner(owner, item) &&
         suitsBodyPart(*container, item) && (!autoDrop || suitsAutoDrop(*container, item)) &&
         !GetRestrictedClassType(&owner) && GetTypeCompatibility(container) &&
         (item.towel || CalcContentHeight(container));
}

bool ItemRaycaster::GetTypeCompatibility(const Container* tempContainer) const {
  const ComponentType* wanted = tempContainer->compatibleClassType;
  // One component of the wanted class on the item's object is enough, and a container that names
  // no class accepts all.
  return !wanted || std::ranges::any_of(object()->components(), [wanted](auto* c) { return wanted->isInstance(*c); });
}

bool ItemRaycaster::GetRestrictedClassType(const ItemBase* itemBase) const {
  // This compares the type itself, so a class derived from the restricted one does not match.
  return itemBase->portableItem && &itemBase->type() == parentItem->restrictedClassType;
}

bool ItemRaycaster::CheckEyeLeg(const Container* tempContainer, std::size_t ray, float hitDistance) const {
  const bool fromEyelet = ray >= firstEyeletRay;
  // A hook starts a record only from an eyelet ray, other containers only from the rest of the
  // fan. Without an eyelet, firstEyeletRay equals the number of rays, and no ray counts as one.
  if (!tempContainer->Is(Type::hook)) return !fromEyelet;
  // The hook must lie above the item's foot: with the eyelet at height 2, a hit at 1.5 counts and
  // one at 2.5 does not.
  return fromEyelet && hitDistance < std::abs(parentItem->eyelet->localPosition().y);
}

// Climbs from container to owner to parent until one has a positive height, which may be the
// first. Null means no ceiling: the chain ended or reached open ground or water.
Container* ItemRaycaster::SearchRestrictedParentContainer(Container* container) {
  while (container && container->boundsHeight <= 0) {
    container = container->itemBase ? container->itemBase->parentContainer.get() : nullptr;
    if (container && container->Is(Type::ground, Type::water)) return nullptr;
  }
  return container;
}

bool ItemRaycaster::CalcContentHeight(Container* tempContainer) const {
  constexpr float largestInHand = 7.5F;
  constexpr float largestOnHead = 9.5F;

  PortableItem& item = *parentItem;
  const Container& container = *tempContainer;
  const float footprint = item.bottomBounds.size().x;
  const bool turns = item.rotatableItem && item.rotatableItem->isRotatable;
  // Turning helps if either side is large enough: a container 3 wide and 2 high refuses a
  // footprint of 3.5 but lets 2.5 pass on to the next test.
  if (turns && container.boundsHeight > 0 && footprint > container.width && footprint > container.boundsHeight) {
    return false;
  }
  // A container with no ceiling of its own (0) is not held to the one it lies under.
  const Container* ceiling = SearchRestrictedParentContainer(tempContainer);
  if (ceiling && container.boundsHeight != 0) {
    // A negative height borrows the ceiling above and counts the container's own raise: an item 3
    // tall at a local height of 1.5 needs 4.5 and fails under a ceiling of 4.
    const float floor = container.boundsHeight < 0 ? std::abs(container.object()->localPosition().y) : 0;
    if (item.GetTotalHeight() + floor > ceiling->boundsHeight) return false;
  }
  const float bulk = item.size.x + item.size.y;
  return !(container.characterHand && bulk > largestInHand) && !(container.characterHead && bulk > largestOnHead);
}

}  // namespace ringland
