// The fan of rays under a dragged item, and one pass over what they meet.
#include "interaction/ItemRaycaster.h"

#include <utility>

#include "interaction/Drawn.h"
#include "interaction/TouchTrigger.h"
#include "platform/Backwards.h"
#include "platform/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/render/SpriteRenderer.h"
#include "props/BodyParts.h"
#include "world/Container.h"
#include "world/ItemBases.h"
#include "world/Utils.h"
#include "world/World.h"

namespace ringland {
namespace {

using Type = Container::ContainerType;

int raysAcross(float width) {
  if (width <= 1) return 2;
  if (width <= 2) return 4;
  return width <= 4 ? 5 : 7;
}

Object* findMarker(std::string_view name) {
  Object* marker = findObject(name);
  if (auto* picture = marker ? marker->get<SpriteRenderer>() : nullptr) picture->setEnabled(World::debugMode);
  return marker;
}

void tint(const std::vector<Ref<Object>>& rays, Color color) {
  if (!World::debugMode) return;
  for (const Object* ray : rays) {
    if (auto* picture = ray->get<SpriteRenderer>()) picture->color = color;
  }
}

bool hasType(const Hit& hit, Type type) {
  const auto* container = hit.get<Container>();
  return container && container->Is(type);
}

/// What lies below a point, nearest first. The land only begins in front of a house that stands on it.
std::vector<Hit> castDown(Vec2 origin) {
  std::vector<Hit> hits = Physics::raycast(origin, Physics::down);
  // Searched from the far end, so of several storeys the lowest one met sets the front edge.
  const auto house = std::ranges::find_if(hits.rbegin(), hits.rend(), [](auto& h) { return hasType(h, Type::house); });
  if (house == hits.rend()) return hits;

  constexpr float doorstep = 0.01F;
  // From a height of 5 above a house whose lower edge is at 1, land counts as at least 4.01 away,
  // just behind the house.
  const float toFrontEdge = origin.y - house->collider->bounds().min.y + doorstep;
  for (Hit& hit : hits) {
    if (hasType(hit, Type::ground)) hit.distance = std::max(hit.distance, toFrontEdge);
  }
  // The changed distances may have broken the order that CastRay relies on.
  std::ranges::stable_sort(hits, {}, &Hit::distance);
  return hits;
}

}  // namespace

RINGLAND_COMPONENT(Quay);

void Quay::describe(Fields& fields) { fields("direction", direction)("bottom", bottom); }

void Quay::onCreate() {
  if (const auto* collider = get<Collider>()) halfWidth = collider->bounds().size().x / 2;
}

RINGLAND_COMPONENT(ItemRaycaster);

// A floor is its own answer; null means the chain of owners ended without one.
const Container* ItemRaycaster::FloorOf(const Container* container) {
  while (container && !container->IsFloor()) {
    container = container->itemBase ? container->itemBase->parentContainer.get() : nullptr;
  }
  return container;
}

// BuildFan comes last because it reads the item, autoDrop and the ray marker set before it.
void ItemRaycaster::Init(PortableItem* item, bool drop) {
  instance = this;
  autoDrop = drop;
  parentItem = item;
  raySprite = findMarker("RaySprite");
  rayTarget = findMarker("RayTarget");
  BuildFan();
}

void ItemRaycaster::BuildFan() {
  constexpr float largestWithTwoRows = 2.5F;
  constexpr float carriedLift = 0.5F;

  const PortableItem& item = *parentItem;
  // Something carried on end swaps its sides: its base's height becomes the fan's width, and its
  // length sets the height of the upper row.
  const bool onEnd = item.rotatableItem && item.rotatableItem->isRotatable && !item.tool;
  const float width = onEnd ? item.bottomBounds.size().y : item.bottomBounds.size().x;
  const float height = onEnd ? item.size.x + carriedLift : item.size.y;
  rayHolder = createObject("RayHolder", this);
  const Vec2 grip = item.tool && !autoDrop ? Vec2(item.touchOffset) : Vec2(0);
  rayHolder->setLocalPosition({grip + Vec2(item.bottomBounds.center().x - width / 2, 0), 0});

  const int count = raysAcross(width);
  const auto addRow = [&](float y) {
    for (int i = 0; i < count; ++i) {
      AddRay({static_cast<float>(i) * width / static_cast<float>(count - 1), y});
      // Added once, in the first row, since centerRay is set from then on: a base 1 wide gets two
      // rays and this one.
      if (i != 1 || centerRay) continue;
      AddRay({0, 0});
      centerRay = rayList.back();
    }
  };
  // This row must come first, as Record takes ray 0 for the left end at the item's foot.
  addRow(0);
  // Food is also offered with its top, so that it finds a mouth.
  if (item.GetFeature(ItemBase::Features::food)) {
    addRow(height + item.spriteHolderOffset);
  } else if (item.size.x <= largestWithTwoRows && item.size.y <= largestWithTwoRows) {
    addRow(item.spriteHolderOffset);
  }
  // Eyelet rays must stay last, because CheckEyeLeg tells them apart by index alone.
  firstEyeletRay = rayList.size();
  if (item.eyelet) addRow(item.eyelet->localPosition().y);
}

void ItemRaycaster::AddRay(Vec2 localPosition) {
  Object* ray = World::debugMode && raySprite ? instantiate(raySprite, rayHolder) : createObject("Ray", rayHolder);
  ray->setLocalPosition({localPosition, 0});
  rayList.emplace_back(ray);
}

void ItemRaycaster::Delete() {
  constexpr Vec3 outOfSight{0, 2000, 0};

  // A hand that has just received the item keeps its pose; the others are told that the offer is
  // over.
  for (CharacterHand* hand : std::exchange(currentHands, {})) {
    if (hand && !hand->Holds(parentItem)) hand->React(false);
  }
  // Cleared only if it still points here, so a newer raycaster on the same item stays attached.
  if (parentItem->raycaster == this) parentItem->raycaster = nullptr;
  rayList.clear();
  destroy(rayHolder);
  if (rayTarget) rayTarget->setPosition(outOfSight);
  destroyComponent(this);
}

// One pass: clear the last findings, cast the fan, choose a target, then show it. React reads the
// target without a test, so it runs only when there is one. After Delete the list is empty and
// nothing happens.
void ItemRaycaster::SetRaycast() {
  if (rayList.empty()) return;
  ResetPass();
  // Backwards, so that eyelet rays can open a hook's record before the others add to it, and so
  // that the foot row, cast last, leaves its distances in the records.
  for (std::size_t ray = rayList.size(); ray-- > 0;) CastRay(ray);
  SetTargetContainer();
  PlaceMarker();
  if (targetContainer) React();
}

// currentHands and characterMouth are left alone: React needs those of the previous pass to end
// their reactions.
void ItemRaycaster::ResetPass() {
  detectedContainer.clear();
  detectedGroundContainer.clear();
  itemBaseList.clear();
  houseList.clear();
  minDistance = Physics::unlimited;
  // -1 stands for no hit, since 0 is a possible distance; FallBackToGround tests for it.
  leftRayDistance = rightRayDistance = -1;
  leftRayHouse = rightRayHouse = nullptr;
  centerGroundDistance = 0;
  foremostItemBase = nullptr;
  groundContainer = targetContainer = houseContainer = nullptr;
  quay = nullptr;
  moveToWater = false;
  DeactivateRayObject();
}

void ItemRaycaster::CastRay(std::size_t ray) {
  const std::vector<Hit> hits = castDown(rayList[ray]->position());
  // Farthest first, so that the nearest floor and quay overwrite those behind them.
  for (const Hit& hit : backwards(hits)) {
    if (auto* container = hit.get<Container>(); container && container->itemBase) {
      // Listed once per house and before Accepts, so a house that refuses the item still counts in
      // LandingY.
      if (container->Is(Type::house) && std::ranges::find(houseList, Ref(container)) == houseList.end()) {
        houseList.emplace_back(container);
      }
      if (Accepts(container)) Record(container, ray, hit.distance);
    }
    if (const auto* trigger = hit.get<TouchTrigger>()) NoteTrigger(trigger->itemBase, hit.distance);
    if (auto* wall = hit.get<Quay>()) quay = wall;
  }
}

void ItemRaycaster::Record(Container* container, std::size_t ray, float distance) {
  // A floor above the item's foot is out of reach, and so is what stands on it for a ray from above the foot: the item
  // would have to rise to another storey. (A bed or a seat up there reaches down to the feet of a figure held over it.)
  const Container* floor = FloorOf(container);
  const bool fromAbove = rayList[ray]->localPosition().y > 0 || container == floor;
  if (fromAbove && floor && floor->Is(Type::house) && floor->position().y > parentItem->position().y) return;
  if (container->IsFloor()) {
    groundContainer = container;
    groundDistance = distance;
  }
  if (container->Is(Type::house)) {
    houseContainer = container;
    if (ray == 0) {
      leftRayDistance = distance;
      leftRayHouse = container;
    }
    // Measured from the item's foot, as the ray may start well above that.
    if (ray + 1 == rayList.size()) {
      rightRayDistance = std::max(distance - rayList[ray]->localPosition().y, 0.F);
      rightRayHouse = container;
    }
    // Houses get no HitStatus, so they take no part in the quay's vote.
    return;
  }
  if (container->IsFloor() && rayList[ray] == centerRay) centerGroundDistance = distance;
  // A base exactly as wide as the opening is already too wide, unless the item can be turned.
  const bool tooWide = parentItem->bottomBounds.size().x >= container->width && !parentItem->rotatableItem;
  if (container->Is(Type::box, Type::hole) && tooWide) return;

  std::vector<HitStatus>& records = container->IsFloor() ? detectedGroundContainer : detectedContainer;
  const auto known =
      std::ranges::find_if(records, [container](const HitStatus& s) { return s.container == container; });
  if (known != records.end()) {
    // The latest ray replaces the distance instead of keeping the smallest.
    known->distance = distance;
    known->rays.push_back(rayList[ray]);
    known->overlap = Share(*known);
  } else if (container->IsFloor() || CheckEyeLeg(container, ray, distance)) {
    records.push_back({.container = container, .distance = distance, .rays = {rayList[ray]}});
  }
}

void ItemRaycaster::NoteTrigger(ItemBase* item, float distance) {
  if (!item || !item->enable || item == parentItem) return;
  // IsCovered compares the heights of an item's own containers, so one without any is of no use
  // there.
  if (!item->containerList.empty()) itemBaseList.emplace_back(item);
  if (distance <= 0) OfferForemost(item);
}

// The foremost item must stand directly on a floor. Both it and its root need a parent container,
// as either may be chosen and LiesFarBelowForemost reads that parent without a test.
void ItemRaycaster::OfferForemost(ItemBase* item) {
  constexpr float ownShare = 0.25F;

  ItemBase* root = item->rootItemBase;
  if (!root || !root->parentContainer || !item->parentContainer || !item->parentContainer->IsFloor()) return;
  // A later candidate wins only if its root is drawn over the present one's.
  if (foremostItemBase && !drawnOver(root, foremostItemBase->rootItemBase)) return;
  if (item->hole && parentItem->topCover) return;
  // With half widths of 1 for the thing and 2 for the carried item, the centres may be up to 1.5
  // apart.
  if (std::abs(position().x - item->position().x) > item->halfWidth + ownShare * parentItem->halfWidth) return;
  foremostItemBase = GetRestrictedClassType(item) ? root : item;
}

// Measured against the whole fan, eyelet rays included: 3 rays of 12 make 25 percent.
float ItemRaycaster::Share(const HitStatus& status) const {
  return Utils::getPercent(static_cast<float>(rayList.size()), static_cast<float>(status.rays.size()));
}

void ItemRaycaster::DeactivateRayObject() { tint(rayList, {0, 0, 1, 1}); }

void ItemRaycaster::HighlightRayObject(const std::vector<Ref<Object>>& rays) { tint(rays, {0, 1, 0, 1}); }

// Forgets the hand without calling its React, so neither the next pass nor Delete will reset its
// pose.
void ItemRaycaster::ResetCurrentHand(CharacterHand* characterHand) {
  if (instance) std::erase(instance->currentHands, characterHand);
}

}  // namespace ringland
