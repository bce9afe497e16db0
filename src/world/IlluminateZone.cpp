/*
 * Tints items through collider events: entering hands an item the zone's colour, staying refreshes
 * it while the distance may change, and leaving takes it back. The colour depends on the distance
 * from the zone and on half widths measured at creation. Colours are handed out only at night,
 * whereas removal does not ask the hour. illuminatedItems remembers whom the zone has lit for
 * removal in bulk, and leaving the collider does not shorten it.
 */
#include "world/IlluminateZone.h"

#include <utility>

#include "interaction/CameraController.h"
#include "interaction/TouchTrigger.h"
#include "platform/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/render/SpriteRenderer.h"
#include "world/MaterialProtector.h"
#include "world/PortableItem.h"
#include "world/World.h"

namespace ringland {
namespace {

bool isProtected(const ItemBase* item) { return item && item->get<MaterialProtector>(); }
bool isInHand(const ItemBase* item) { return item && item->portableItem && !item->portableItem->isPortable; }

/// The item that a light falls on when it reaches this collider. By day there is none: the edge of a zone has the
/// colour of the night, which would darken it.
ItemBase* itemToLight(const Collider& collider) {
  if (!World::isNight()) return nullptr;
  const auto* trigger = collider.get<TouchTrigger>();
  if (!trigger || isProtected(trigger->itemBase) || IlluminateZone::GetProtectedParents(trigger)) return nullptr;
  return trigger->itemBase;
}

// An item can outlive its tint, for instance after DeactivateActivatedItems has cleared its
// lights, or be destroyed while still listed.
void takeLight(ItemBase* item, IlluminateZone* zone) {
  if (item && !item->destroyed() && !item->lights.empty()) item->RemoveLight(zone);
}

}  // namespace

RINGLAND_COMPONENT(IlluminateZone);

void IlluminateZone::describe(Fields& fields) {
  fields("targetColor", targetColor)("movable", movable)("coreWidth", coreWidth)("coreZone", coreZone);
}

void IlluminateZone::onCreate() {
  if (const auto* collider = get<Collider>()) halfWidth = collider->bounds().size().x / 2;
  // A marker overrides the authored coreWidth, and has to be measured before it is destroyed.
  if (coreZone) {
    coreWidth = coreZone->bounds().size().x / 2;
    destroy(coreZone);
  }
}

void IlluminateZone::onTriggerEnter(Collider& other) {
  ItemBase* item = itemToLight(other);
  if (!item) return;
  // Drops dead references together with an earlier entry for this item, so coming back does not
  // list it twice.
  std::erase_if(illuminatedItems, [item](const ItemBase* listed) { return !listed || listed == item; });
  illuminatedItems.emplace_back(item);
  item->AddLight(this, GetCurrentColor(item));
}

void IlluminateZone::onTriggerStay(Collider& other) {
  ItemBase* item = itemToLight(other);
  // A fixed light on a resting item keeps its colour from entry. An item inside something carried
  // moves too, hence the look at its root.
  if (item && (movable || isInHand(item) || isInHand(item->rootItemBase))) {
    item->ChangeIllumination(this, GetCurrentColor(item));
  }
}

void IlluminateZone::onTriggerExit(Collider& other) {
  const auto* trigger = other.get<TouchTrigger>();
  if (trigger) takeLight(trigger->itemBase, this);
}

bool IlluminateZone::GetProtectedParents(const TouchTrigger* touchTrigger) {
  return touchTrigger->itemBase && isProtected(touchTrigger->itemBase->rootItemBase);
}

Color32 IlluminateZone::GetCurrentColor(const ItemBase* itemBase) const {
  // An item's origin is on its bottom edge, so halfHeight lifts the point to its middle.
  const float distance = glm::distance(itemBase->position() + Vec3(0, itemBase->halfHeight, 0), position());
  // Fading starts at the edge of the core: with halfWidth 5, coreWidth 2 and distance 3 the call
  // gets 3 and 1. Inside the core the distance is held at 0.
  return World::instance->GetCurrenColor(halfWidth - coreWidth, std::max(distance - coreWidth, 0.F), targetColor);
}

void IlluminateZone::Activate() {
  // A slide begun by Deactivate may still be running, and its end would switch the zone off again.
  cancelTweens(this);
  PutAway();
  object()->setActive(true);
}

void IlluminateZone::Deactivate() {
  constexpr float outOfReach = -10;
  tween(this).moveLocalY(outOfReach, 0.5s).then([this] { PutAway(); });
}

void IlluminateZone::PutAway() {
  object()->setActive(false);
  object()->setLocalPosition(Vec3(0));
  object()->setLocalScale(Vec2(1));
}

void IlluminateZone::ToggleColor(Color32 color) {
  object()->setActive(false);
  targetColor = color;
  object()->setActive(true);
}

void IlluminateZone::RemoveLight() {
  for (ItemBase* item : illuminatedItems) takeLight(item, this);
}

void IlluminateZone::DeactivateActivatedItems() {
  for (ItemBase* item : std::exchange(illuminatedItems, {})) {
    if (!item) continue;
    item->ToggleSpriteRendererColor(item->object(), World::instance->colorNight, true, true);
    item->illuminated = false;
    item->ClearLight();
  }
}

void IlluminateZone::Cull() {
  constexpr float margin = 8;
  const float distance = std::abs(position().x - CameraController::instance->position().x);
  // Only the horizontal distance counts: with halfWidth 4 and a half view of 10, the zone is on
  // below 22 units.
  object()->setActive(distance < halfWidth + CameraController::halfFrustrumSize.x + margin);
}

}  // namespace ringland
