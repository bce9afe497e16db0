// From what the rays have met to one container and one place in it.
#include <functional>
#include <optional>
#include <utility>

#include "interaction/Drawn.h"
#include "interaction/ItemRaycaster.h"
#include "platform/physics/Collider.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "props/BodyParts.h"
#include "props/Character.h"
#include "props/Crafting.h"
#include "vehicles/DriverSeat.h"
#include "vehicles/VehicleBase.h"
#include "world/Container.h"
#include "world/ItemActions.h"
#include "world/ItemBases.h"
#include "world/World.h"

namespace ringland {
namespace {

using Type = Container::ContainerType;

/// How far in front of a thing or a house an item lands that would be hidden by it.
constexpr float inFront = 0.5F;

bool asleep(const Character* figure) { return figure && figure->sleepingState == Character::SleepingState::sleeping; }

bool isOutOfService(const Container& slot) {
  const ItemBase& owner = *slot.itemBase;
  if (slot.driverSeat) return owner.portableItem && owner.portableItem->itemState != PortableItem::ItemState::inactive;
  if ((slot.characterHand || slot.characterMouth) && asleep(owner.character)) return true;
  const Container* place = owner.parentContainer;
  return place && ((slot.characterHand && place->preventHand) || (slot.characterHead && place->preventHead) ||
                   (slot.characterGlases && place->preventGlases));
}

bool alreadyHasIngredient(const Container& bun, BurgerCrafting& ingredient) {
  using enum Container::AcceptCrafts;
  using Feature = BurgerCrafting::CraftingFeature;
  const auto holds = [&bun](auto... values) {
    return bun.acceptIngredients == none || ((bun.acceptIngredients == values) || ...);
  };
  if (ingredient.GetCraftingFeature(Feature::lettuce)) return holds(lettuceMeat, tomatoLettuce, breadLettuce);
  if (ingredient.GetCraftingFeature(Feature::meat)) return holds(lettuceMeat, tomatoMeat, breadMeat);
  return ingredient.GetCraftingFeature(Feature::tomato) && holds(tomatoMeat, tomatoLettuce, breadTomato);
}

/// What an item draws that stands solid in the way: not its shadow nor its glows.
bool isSolid(const Renderer& picture, const Material* glow) {
  return picture.running() && picture.chosenMaterial() != glow && picture.object()->name() != "Shadow";
}

Bounds overlapOf(const Bounds& a, const Bounds& b) { return {glm::max(a.min, b.min), glm::min(a.max, b.max)}; }

float areaOf(const Bounds& bounds) {
  const Vec2 size = glm::max(bounds.size(), Vec2(0));
  return size.x * size.y;
}

bool turnsAway(const Container& container, const PortableItem& item) {
  if (item.vehicleBase && !container.acceptVehicle) return true;
  if (item.craft && alreadyHasIngredient(container, *item.craft)) return true;
  return static_cast<bool>(container.itemBase->field);
}

}  // namespace

void ItemRaycaster::SetTargetContainer() {
  targetContainer = BestContainer();
  if (targetContainer && turnsAway(*targetContainer, *parentItem)) targetContainer = nullptr;
  if (Container* floor = FloorUnderSeenFoot(); floor && (!targetContainer || FloorOf(targetContainer) != floor)) {
    targetContainer = floor;
    minDistance = position().y - floor->position().y;
  }
  if (!targetContainer) FallBackToGround();
  if (!targetContainer) return;

  SetParentPosition();
  if (foremostItemBase && targetContainer->IsFloor()) KeepClearOfForemost();
  KeepInSight();
  parentItem->parentContainer = targetContainer;
  // No place after the first pass makes a quick tap wait, long enough to show the lift.
  parentItem->targetPosition = std::exchange(firstPass, false) ? Vec3(0) : targetPosition;
}

/// A carried thing is drawn lifted above its foot. Held over the front edge of an upper floor, so that it is seen on
/// that floor while its foot is still below it, it stays on that floor, or goes into what stands there, rather than
/// into the room below.
Container* ItemRaycaster::FloorUnderSeenFoot() const {
  const PortableItem& item = *parentItem;
  const float foot = position().y;
  float lift = item.spriteHolder ? item.spriteHolder->localPosition().y : 0;
  // A long thing is carried on end, held up by the middle of its picture.
  if (item.rotatableItem && item.rotatableItem->isRotatable) lift -= item.size.x / 2;
  const float seen = foot + std::max(lift, 0.F);
  if (seen <= foot) return nullptr;
  for (const Hit& hit : Physics::raycast({position().x, seen}, Physics::down)) {
    auto* floor = hit.get<Container>();
    if (!floor || !floor->Is(Type::house) || !floor->itemBase) continue;
    const float level = floor->position().y;
    // Only an upper storey: below the house's own floor lies the land in front of it, with what stands there.
    if (level <= floor->itemBase->position().y) continue;
    if (level > foot && level <= seen && Accepts(floor)) return floor;
  }
  return nullptr;
}

Container* ItemRaycaster::BestContainer() {
  constexpr float sameDistance = 0.1F;

  SetMinDistance();
  const auto eligible = [this](const HitStatus& status) {
    return VerifyTempContainer(status.container) && !LiesFarBelowForemost(status.container) &&
           Share(status) >= static_cast<float>(minOverLapPercent) &&
           std::abs(status.distance - minDistance) <= sameDistance;
  };
  const HitStatus* best = nullptr;
  for (const HitStatus& status : detectedContainer) {
    if (eligible(status) && (!best || Share(status) > Share(*best))) best = &status;
  }
  if (!best) return nullptr;
  best = DriverFirst(*best, eligible);
  HighlightRayObject(best->rays);

  Container* choice = best->container;
  if (choice->Is(Type::placementArea)) {
    const auto standing = std::ranges::find_if(
        detectedContainer, [choice](const HitStatus& other) { return choice->Holds(other.container->itemBase); });
    if (standing != detectedContainer.end()) choice = standing->container;
  }
  if (choice->Is(Type::stack)) choice = InnermostOn(choice);
  return isOutOfService(*choice) || GroundIsInFront(choice) || IsCovered(choice) ? nullptr : choice;
}

/// The first figure into a vehicle drives it: a free driver's seat goes before everything else the vehicle carries. One
/// that is taken gives way to another seat or deck of the vehicle that the figure lies over as fully, so that the
/// driver keeps the wheel; a figure let go right over the driver alone still takes over.
const HitStatus* ItemRaycaster::DriverFirst(const HitStatus& best,
                                            const std::function<bool(const HitStatus&)>& eligible) const {
  const auto* vehicle = best.container->object()->getAbove<VehicleBase>();
  if (!parentItem->character || !vehicle || !vehicle->driverSeat) return &best;
  const Container* seat = vehicle->driverSeat.get();
  const bool free = seat->items.empty() && !isOutOfService(*seat);
  if (!free && best.container != seat) return &best;

  const HitStatus* choice = nullptr;
  for (const HitStatus& status : detectedContainer) {
    if (!eligible(status)) continue;
    if (free ? status.container == seat
             : status.container != seat && status.container->itemBase == vehicle && Share(status) >= Share(best) &&
                   (!choice || Share(status) > Share(*choice))) {
      choice = &status;
    }
  }
  return choice ? choice : &best;
}

/// A table top meets every ray, so by shares alone it would always beat the pan that stands on it.
Container* ItemRaycaster::InnermostOn(Container* surface) const {
  constexpr float leastShare = 33;

  const HitStatus* best = nullptr;
  for (const HitStatus& status : detectedContainer) {
    const bool standsOnIt = surface->Holds(status.container->itemBase);
    if (!standsOnIt || Share(status) < leastShare || isOutOfService(*status.container)) continue;
    if (!best || Share(status) > Share(*best)) best = &status;
  }
  return best ? InnermostOn(best->container) : surface;
}

void ItemRaycaster::SetMinDistance() {
  for (const HitStatus& status : detectedContainer) {
    if (status.overlap >= static_cast<float>(minOverLapPercent) && VerifyTempContainer(status.container)) {
      minDistance = std::min(minDistance, status.distance);
    }
  }
}

bool ItemRaycaster::VerifyTempContainer(const Container* tempContainer) const {
  ItemBase* owner = tempContainer->itemBase;
  ItemBase* front = foremostItemBase;
  return !front || owner == front || owner->SearchAllChildItemBases(front) || front->SearchAllChildItemBases(owner) ||
         drawnOver(owner, front);
}

bool ItemRaycaster::LiesFarBelowForemost(const Container* container) const {
  constexpr float gap = 0.4F;

  if (!foremostItemBase || container->Holds(foremostItemBase) || foremostItemBase->parentContainer->Is(Type::hook)) {
    return false;
  }
  return container->itemBase->position().y + container->itemBase->size.y < foremostItemBase->position().y - gap;
}

bool ItemRaycaster::GroundIsInFront(const Container* container) const {
  constexpr float reach = 0.6F;

  if (!groundContainer) return false;
  const bool nearer = groundDistance <= 0 ? minDistance >= reach : groundDistance < minDistance;
  return nearer && (!foremostItemBase || container->characterHand);
}

bool ItemRaycaster::IsCovered(const Container* container) const {
  const ItemBase* owner = container->itemBase;
  return !container->characterHand && std::ranges::any_of(itemBaseList, [&](const ItemBase* item) {
    return drawnOver(item->rootItemBase, owner->rootItemBase) && GetHighestContainer(item, container) &&
           GetIntersection(item, container);
  });
}

bool ItemRaycaster::GetHighestContainer(const ItemBase* itemBase, const Container* container) {
  return std::ranges::any_of(itemBase->containerList, [container](const Container* own) {
    return own && own->position().y > container->position().y;
  });
}

bool ItemRaycaster::GetIntersection(const ItemBase* itemBase, const Container* container) {
  const ItemBase* behind = container->itemBase->rootItemBase;
  if (!behind || !itemBase->rootItemBase || behind->position().z <= itemBase->rootItemBase->position().z) return false;
  const Vec3 item = itemBase->position();
  const Vec3 slot = container->position();
  return std::abs(item.x - slot.x) < itemBase->halfWidth + container->halfWidth && item.y < slot.y &&
         item.y + itemBase->size.y > slot.y - container->halfHeight;
}

void ItemRaycaster::FallBackToGround() {
  DeactivateRayObject();
  const Container* last = parentItem->parentContainer;
  if (!groundContainer && (autoDrop || firstPass || !last || !last->object()->active())) {
    // Below the world's lower edge, with no earlier place to go back to.
    constexpr float safeHeight = 1;
    groundContainer = floorAt({position().x, safeHeight}, false);
    groundDistance = position().y - safeHeight;
  }
  if (!groundContainer) return;

  minDistance = groundDistance;
  if (groundContainer->Is(Type::house)) {
    // Of a house with storeys, only what the rays found on this floor counts.
    const float left = leftRayHouse == groundContainer ? leftRayDistance : -1;
    const float right = rightRayHouse == groundContainer ? rightRayDistance : -1;
    const float side = position().x < groundContainer->position().x ? left : right;
    // What overhangs the floor's end falls to its front edge.
    minDistance = right < 0 ? position().y - groundContainer->position().y : side < 0 ? groundDistance : side;
  }
  if (quay) VoteAtQuay();
  targetContainer = groundContainer;
}

void ItemRaycaster::VoteAtQuay() {
  const HitStatus* land = nullptr;
  const HitStatus* sea = nullptr;
  for (const HitStatus& status : detectedGroundContainer) (status.container->Is(Type::water) ? sea : land) = &status;
  if (!land || !sea) return;
  moveToWater = sea->rays.size() > land->rays.size();
  groundContainer = land->rays.size() > sea->rays.size() ? land->container : sea->container;
}

void ItemRaycaster::KeepClearOfForemost() {
  constexpr float justBehind = 0.1F;

  const PortableItem& item = *parentItem;
  const ItemBase& front = *foremostItemBase;
  if (targetContainer->itemBase != &front && item.size.x <= front.size.x && item.size.y <= front.size.y) {
    if (item.tool || (front.tool && front.parentContainer->Is(Type::hook))) return;
    // Never higher than it would have landed anyway: the thing in front may hang on a wall.
    targetPosition = {position().x, std::min(front.position().y - inFront, targetPosition.y), 0};
    // An upper floor is shallow: in front of the thing, but not off the floor's front edge into the room below.
    if (targetContainer->Is(Type::house) && targetPosition.y < targetContainer->position().y) {
      targetPosition.y = targetContainer->position().y;
      return;
    }
  } else if (std::abs(front.position().y - targetPosition.y) < justBehind) {
    targetPosition.y += justBehind;
  } else {
    return;
  }
  if (Container* floor = GetTargetGroundContainer(targetPosition)) targetContainer = floor;
}

/// The pictures of a thing on the floor that would hide much of the item if it landed at `landing`.
std::optional<ItemRaycaster::Cover> ItemRaycaster::CoverAt(Vec3 landing) const {
  constexpr float muchOfIt = 0.3F;
  // Some things draw parts far beside themselves: the tumbleweed's boulders.
  constexpr float farthestPart = 25;

  const PortableItem& item = *parentItem;
  const Bounds own{{landing.x - item.size.x / 2, landing.y}, {landing.x + item.size.x / 2, landing.y + item.size.y}};
  const float area = areaOf(own);
  const Material* glow = Material::load("Materials/Glow");
  for (const ItemBase* other : targetContainer->items) {
    // The lower stands in front: by its order, and within one order by its depth. Of two at one height, either may.
    if (!other || other == &item || !other->object()->active() || other->position().y > landing.y) continue;
    if (std::abs(other->position().x - landing.x) > other->size.x / 2 + farthestPart) continue;
    float hidden = 0;
    Bounds parts = nowhere;
    for (const Renderer* picture : other->object()->allBelow<Renderer>()) {
      if (!isSolid(*picture, glow)) continue;
      const Bounds drawn = picture->bounds();
      if (const float shared = areaOf(overlapOf(own, drawn)); shared > 0) {
        hidden += shared;
        parts = merged(parts, drawn);
      }
    }
    if (area > 0 && hidden > muchOfIt * area) return Cover{other, parts};
  }
  return std::nullopt;
}

/// On the land or a floor, what stands in front is drawn over what lies behind it: a thing let go behind another that
/// would hide it lands in front of that one instead, where the child sees it.
void ItemRaycaster::KeepInSight() {
  constexpr float lowestOnGround = 0.25F;
  constexpr int furthestSteps = 4;
  constexpr float gap = 0.1F;

  const Container& floor = *targetContainer;
  if (!floor.Is(Type::ground, Type::house)) return;
  const float lowest = floor.position().y + (floor.Is(Type::ground) ? lowestOnGround : 0);
  const Collider* reach = floor.get<Collider>();
  const Bounds span = reach ? reach->bounds() : Bounds{Vec2(-Physics::unlimited), Vec2(Physics::unlimited)};
  for (int step = 0; step < furthestSteps; ++step) {
    const std::optional<Cover> cover = CoverAt(targetPosition);
    if (!cover) return;
    if (const float y = std::max(cover->item->position().y - inFront, lowest); y < targetPosition.y) {
      targetPosition.y = y;
      continue;
    }
    // No room in front of it: beside what hides it, on the nearer side, unless that is off the end of the floor.
    const float half = parentItem->size.x / 2 + gap;
    const Bounds& parts = cover->parts;
    const float left = parts.min.x - half;
    const float right = parts.max.x + half;
    const float own = parentItem->size.x / 2;
    const auto fits = [&](float x) { return x - own >= span.min.x && x + own <= span.max.x; };
    const bool leftFirst = targetPosition.x < parts.center().x;
    const float nearer = leftFirst ? left : right;
    const float farther = leftFirst ? right : left;
    if (!fits(nearer) && !fits(farther)) return;
    targetPosition.x = fits(nearer) ? nearer : farther;
  }
}

Container* ItemRaycaster::GetTargetGroundContainer(Vec3 position) const {
  Container* floor = floorAt(position, !parentItem->vehicleBase);
  return floor && Accepts(floor) ? floor : nullptr;
}

void ItemRaycaster::React() {
  CharacterHand* hand = targetContainer->characterHand;
  for (CharacterHand* other : std::exchange(currentHands, {})) {
    if (other && other != hand) other->React(false);
  }
  if (hand) {
    hand->React(true);
    currentHands.emplace_back(hand);
  }

  if (characterMouth && characterMouth != targetContainer->characterMouth) characterMouth->closeMouth();
  characterMouth = targetContainer->characterMouth;
  if (characterMouth) characterMouth->openMouth();

  if (!autoDrop) return;
  parentItem->targetPosition = targetPosition;
  parentItem->StopDrag();
}

void ItemRaycaster::SetParentPosition() { targetPosition = {BesideQuay(LandingX()), LandingY(), 0}; }

float ItemRaycaster::LandingX() const {
  const Container& target = *targetContainer;
  const PortableItem& item = *parentItem;
  const float x = position().x;
  const float centre = target.position().x;
  if (target.IsFloor() || (target.Is(Type::placementArea) && !target.indentContent)) return x;
  if (target.snapToCenter) return centre;

  if (target.indentContent || target.Is(Type::box, Type::hole)) {
    const bool onEnd = item.rotatableItem && (target.forceRotation || item.size.x > target.width);
    const float play = std::max(target.halfWidth - (onEnd ? item.halfHeight : item.halfWidth), 0.F);
    return std::clamp(x, centre - play, centre + play);
  }
  return target.Is(Type::stack) ? std::clamp(x, centre - target.halfWidth, centre + target.halfWidth) : x;
}

float ItemRaycaster::BesideQuay(float x) const {
  constexpr float margin = 0.5F;

  if (!quay || quay->direction == Quay::Direction::none || detectedGroundContainer.size() < 2) return x;
  const float seaward = quay->direction == Quay::Direction::left ? -1 : 1;
  const Vec3 wall = quay->position();
  if ((x - wall.x) * seaward <= 0) return x;
  const float edge = wall.x + seaward * quay->halfWidth;
  const float clearance = seaward * (parentItem->halfWidth + margin);
  if (targetContainer->Is(Type::water) && position().y < wall.y) return edge + clearance;
  return targetContainer->Is(Type::ground) ? edge - clearance : x;
}

float ItemRaycaster::LandingY() const {
  const Container& target = *targetContainer;
  if (target.Is(Type::tank)) return position().y;
  if (!target.IsGroundLike()) {
    const float eyelet = target.Is(Type::hook) && parentItem->eyelet ? parentItem->eyelet->localPosition().y : 0;
    return target.position().y + (parentItem->tool ? eyelet : -eyelet);
  }

  float y = position().y - minDistance;
  if (target.Is(Type::placementArea)) return std::max(y, target.position().y);
  if (!target.Is(Type::ground)) return y;
  if (!houseList.empty()) y = std::min(y, houseList.front()->itemBase->position().y - inFront);
  if (quay) y = std::min(quay->bottom ? std::max(y, quay->bottom->position().y) : y, quay->position().y);
  return y;
}

void ItemRaycaster::PlaceMarker() const {
  using Kind = VehicleBase::VehicleType;
  constexpr Vec3 outOfSight{-1000, -1000, 0};

  if (!rayTarget) return;
  Vec3 place = targetContainer ? targetPosition : outOfSight;
  const VehicleBase* vehicle = parentItem->vehicleBase;
  if (targetContainer && vehicle && (vehicle->drivingEnable || vehicle->driver)) {
    const bool boat = vehicle->vehicleType == Kind::WaterVehicle;
    if (targetContainer->Is(Type::water) && vehicle->vehicleType != Kind::LandVehicle) {
      place.y = boat ? World::swimmingLevel : World::drivingLevel;
    }
    if (targetContainer->Is(Type::ground) && !boat) place.y = World::drivingLevel;
  }
  rayTarget->setPosition(place);
}

}  // namespace ringland
