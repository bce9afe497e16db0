/*
 * Creates, places, replaces and uses up items, and offers small helpers for floors, tweens and
 * effects. Creation has two stages: makeLooseItem makes the item and puts it under a holder, then
 * settleItem enters it in a container, sorts it and saves it. makeItemIn and replaceItem chain the
 * two. consumeItem goes the other way, leaving the container and reporting to the dispensers
 * before the object is destroyed.
 */
#include "world/ItemActions.h"

#include "persistence/WorldDataService.h"
#include "platform/Engine.h"
#include "platform/physics/Collider.h"
#include "world/Container.h"
#include "world/ItemRecords.h"
#include "world/PortableItem.h"
#include "world/World.h"

namespace ringland {
namespace {

// Works depth first, so the contents are reported before the item that holds them.
void returnToDispensers(ItemBase& item) {
  for (const Container* container : item.containerList) {
    if (!container) continue;
    // Loops over a copy, since reporting an item reaches into container code that may change the
    // list.
    for (ItemBase* inner : std::vector(container->items)) {
      if (inner) returnToDispensers(*inner);
    }
  }
  item.DestroyRenewableItem();
}

}  // namespace

ItemBase* makeItem(std::string_view templateName) {
  ItemBase* item = World::instance ? World::instance->GetItemInstance(templateName) : nullptr;
  if (item) ensureRecord(item);
  return item;
}

ItemBase* makeItemIn(Container* container, std::string_view templateName, Vec3 localPosition) {
  ItemBase* item = makeLooseItem(container, templateName, localPosition);
  settleItem(item, container);
  return item;
}

ItemBase* makeItemAt(Container* container, std::string_view templateName, Vec3 worldPosition) {
  return container ? makeItemIn(container, templateName, container->object()->pose().unapply(worldPosition)) : nullptr;
}

ItemBase* makeLooseItem(Target holder, std::string_view templateName, Vec3 localPosition) {
  ItemBase* item = holder ? makeItem(templateName) : nullptr;
  if (!item) return nullptr;
  item->object()->setParent(holder);
  item->object()->setLocalPosition(localPosition);
  item->object()->setLocalAngle(0);
  item->object()->setLocalScale(Vec2(1));
  item->targetPosition = localPosition;
  if (auto* portable = item->get<PortableItem>()) portable->UpdateShadow();
  return item;
}

void settleItem(ItemBase* item, Container* container) {
  if (!item || !container) return;
  // Leaving the old container first keeps the item from being listed in two places.
  if (item->parentContainer && item->parentContainer != container) {
    item->parentContainer->RemoveItemFormListAndData(item);
  }
  container->AddItem(item);
  // Adding can end with the item destroyed, and then nothing below may touch it.
  if (item->destroyed()) return;
  // On open ground the order follows the height and the depth is y / 10000, so y = 50 gives 0.005.
  // Elsewhere the container sorts its own items.
  if (container->IsGroundLike()) {
    item->CalculateSortingOrder(item->position());
    item->object()->setLocalZ(ItemBase::SetGroundPositionZ(item->position()));
  } else {
    container->ResortItems(item);
  }
  // Sorting may have shifted the item, so its position is read back before SetItemData copies
  // targetPosition into the record.
  item->targetPosition = item->object()->localPosition();
  item->SetItemData();
  if (item->portableItem) item->portableItem->CheckLifeBelt();
}

ItemBase* replaceItem(ItemBase* old, std::string_view templateName) {
  Container* container = old ? old->parentContainer.get() : nullptr;
  if (!container) return nullptr;
  // One that is still falling is replaced where it was going to land.
  const Vec3 place = container->Holds(old) ? old->targetPosition : container->object()->pose().unapply(old->position());
  ItemBase* item = makeLooseItem(container, templateName, place);
  if (!item) return nullptr;
  // The place was worked out above, while the old item still existed. It leaves before the new one
  // settles, so the container does not hold both.
  consumeItem(old);
  settleItem(item, container);
  return item;
}

void consumeItem(ItemBase* item) {
  if (!item) return;
  if (item->parentContainer) item->parentContainer->RemoveItemFormListAndData(item);
  CarriedItemsListed::arrived(item);
  // Has to come before RemoveItem, which cleans up the containers that this walks through.
  returnToDispensers(*item);
  item->RemoveItem();
  // RemoveItem spares static items, so they are destroyed here. For the others Dispose has its own
  // check against a second run.
  item->Dispose();
  WorldDataService::SaveData();
}

Container* floorAt(Vec2 point, bool includeHouses) {
  Container* open = nullptr;
  for (const Hit& hit : Physics::raycast(point, Physics::down)) {
    auto* container = hit.get<Container>();
    if (!container || !container->IsFloor()) continue;
    if (!container->Is(Container::ContainerType::house)) {
      // The first open floor is only remembered, because a house among the later hits still wins
      // when houses are included.
      if (!open) open = container;
    } else if (includeHouses) {
      return container;  // It hides the land behind it.
    }
  }
  return open;
}

void popIn(Target object, Seconds time) {
  if (!object) return;
  object->setLocalScale(Vec2(0));
  tween(object).scale(Vec2(1), time).ease(Ease::outBack);
}

void startShake(Target object, Vec2 amplitude, Seconds cycle) {
  if (amplitude.x != 0) tween(object).moveLocalX(amplitude.x, cycle).ease(Ease::shake).loop();
  if (amplitude.y != 0) tween(object).moveLocalY(amplitude.y, cycle).ease(Ease::shake).loop();
}

void stopShake(Target object, Vec3 restingLocalPosition) {
  if (!object) return;
  // The tweens go first, or a running shake would pull the object off its resting place again.
  cancelTweens(object);
  object->setLocalPosition(restingLocalPosition);
}

void keepPlaying(AudioSource* sound) {
  if (sound) sound->playUnlessPlaying();
}

void keepPlaying(ParticleSystem* particles) { play(particles); }

void burst(std::string_view particleName, Vec3 position) {
  if (World::instance) World::instance->AddDisposableParticle(particleName, position);
}

}  // namespace ringland
