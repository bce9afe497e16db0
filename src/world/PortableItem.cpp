// The set-up of a portable item and its small operations. Its way through the hand is in interaction/.
#include "world/PortableItem.h"

#include <utility>

#include "interaction/TouchTrigger.h"
#include "interaction/Touchmanager.h"
#include "platform/Engine.h"
#include "platform/render/SpriteRenderer.h"
#include "vehicles/VehicleBase.h"
#include "vehicles/Vehicles.h"
#include "world/Container.h"
#include "world/DisposableParticle.h"
#include "world/ItemBases.h"
#include "world/ItemDispatch.h"

namespace ringland {

RINGLAND_COMPONENT(PortableItem);

void PortableItem::describe(Fields& fields) {
  ItemBase::describe(fields);
  fields("alignment", alignment)("waterBehaviour", waterBehaviour)("triggerList", triggerList);
  fields("bottomBounds", bottomBounds)("bottomSprite", bottomSprite)("spriteHolder", spriteHolder)("shadow", shadow);
  fields("textLabel", textLabel)("eyelet", eyelet)("handPosition", handPosition);
  fields("lifeBeltOffset", lifeBeltOffset)("sliceCount", sliceCount)("smallItemDragOffset", smallItemDragOffset);
}

void PortableItem::onCreate() {
  Init();
  InitPortableItem(this);
}

void PortableItem::onFirstFrame() { CheckLifeBelt(); }

void PortableItem::RememberRestingPose() {
  constexpr float liftHeight = 0.5F;

  // Only the first call counts. InitPortableItem may run again while the pictures are lifted, and
  // a pose taken then would wrongly become the resting place.
  if (std::exchange(isInit, true)) return;
  spriteHolderOffset = liftHeight;
  if (spriteHolder) defaultSpriteHolderPosition = spriteHolder->localPosition();
}

void PortableItem::InitPortableItem(PortableItem* extension) {
  portableItem = this;
  RememberRestingPose();
  if (bottomSprite) {
    bottomBounds = Bounds::around(bottomSprite->object()->localPosition(), bottomSprite->bounds().size());
    // The reference is cleared in the same step, so a repeated call keeps the measured bounds. The
    // sprite needs a parent of its own below the item, since that parent goes with it.
    destroy(std::exchange(bottomSprite, nullptr)->object()->parent());
  }
  // What was made under a finger is being carried before its first frame.
  if (!raycaster) SetPortable(true);
  CheckLifeBelt();
  if (extension) registerPortable(*this, extension);
  UpdateShadow();

  // Without a parent, or directly inside ItemStorage, the triggers keep the depth they have.
  if (!object()->parent() || object()->parent()->name() == "ItemStorage") return;
  for (TouchTrigger* trigger : triggerList) {
    if (trigger) trigger->SetDepth();
  }
}

void PortableItem::SetSortingGroup(std::string_view layerName) {
  if (!sortingGroup) return;
  // True for an item of the active submarine, unless that is just being picked up. World then wins
  // over the layer asked for, so even "ItemDrag" gives World.
  const bool diving = vehicleBase && vehicleBase->submarine && Vehicles::activeVehicle == vehicleBase &&
                      vehicleBase->vehicleState != VehicleBase::VehicleState::startDrag;
  if (diving || layerName == "World") {
    sortingGroup->sortingLayer = SortingLayer::World;
  } else {
    // Any other name ends as Item, without an error.
    sortingGroup->sortingLayer = layerName == "ItemDrag" ? SortingLayer::ItemDrag : SortingLayer::Item;
  }
}

void PortableItem::SetPortable(bool portable) {
  isPortable = portable;
  // The call goes to the one shared Touchmanager and names no item. Until there is one, only the
  // item's own flag changes.
  if (Touchmanager::instance) Touchmanager::instance->setInteractable(portable);
}

void PortableItem::ToggleActivatableItem() {
  if (activatableItem) activatableItem->Toggle();
}

void PortableItem::RotateTextLabel(float xScale) {
  // Outside a vehicle and at scale 1, an xScale of 1 gives the label -1. In a vehicle, or with the
  // item mirrored to -1, it gives 1.
  if (textLabel) textLabel->setLocalScaleX(!vehicleBase && object()->localScale().x == 1 ? -xScale : xScale);
}

void PortableItem::SetDropParticle(DisposableParticle* particle) { dropParticle = particle; }

void PortableItem::UpdateShadow() {
  using Type = Container::ContainerType;
  // firstContact lets the shadow appear on landing, before itemState is back at inactive.
  const bool landed = itemState == ItemState::inactive || firstContact;
  // The type alone does not settle it: a container of a fitting type may still be a hand, a head
  // or a driver's seat, and there the item casts no shadow.
  const bool standing = parentContainer &&
                        parentContainer->Is(Type::ground, Type::house, Type::placementArea, Type::stack) &&
                        !parentContainer->characterHand && !parentContainer->characterHead &&
                        !parentContainer->characterGlases && !parentContainer->driverSeat;
  setActive(shadow, landed && standing);
}

}  // namespace ringland
