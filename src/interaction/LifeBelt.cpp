/*
 * Floats, bobs or sinks an item by tweening its sprite holder, while the belt's own object gives
 * the height at which foam and ripples lie. Init sizes these effects, cuts them at the shore,
 * works out the resting height and then either animates the entry or goes straight to rest. An
 * entry is a fall, a hop or a short dip, and playDropAnim spreads the foam and ripples at the
 * splash. The item's waterBehaviour picks the branch at several of these steps. Enabled belts also
 * sit in a shared list, through which CullRipples stops looping ripples far from the camera.
 */
#include "interaction/LifeBelt.h"

#include <optional>
#include <utility>

#include "interaction/CameraController.h"
#include "platform/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "vehicles/VehicleBase.h"
#include "world/Container.h"
#include "world/World.h"

namespace ringland {
namespace {

using WaterBehaviour = PortableItem::WaterBehaviour;

constexpr float seaDepth = World::waterline - World::seaGround;
constexpr float foamPerWidth = 1.6F;
constexpr float ringsPerHalfWidth = 0.8F;
/// A bob takes an item down by this share of its height.
constexpr float bobShare = 0.1F;

/// Those that are running, for culling.
std::vector<LifeBelt*> belts;

/// The stretch of land of the country whose sea this is, if any.
std::optional<Bounds> landBeside(const Container& water) {
  if (!water.itemBase) return {};
  for (const Container* container : water.itemBase->containerList) {
    // A ground container without a collider is passed over, and the search goes on to the next
    // one.
    if (!container || !container->Is(Container::ContainerType::ground)) continue;
    if (const auto* area = container->get<Collider>()) return area->bounds();
  }
  return {};
}

}  // namespace

RINGLAND_COMPONENT(LifeBelt);

void LifeBelt::describe(Fields& fields) {
  fields("spume", spume)("dropParticle", dropParticle)("waterBottomParticle", waterBottomParticle);
  fields("waterRingLeft", waterRingLeft)("waterRingRight", waterRingRight)("speed", speed);
}

void LifeBelt::onEnable() { belts.push_back(this); }

void LifeBelt::onDisable() { std::erase(belts, this); }

void LifeBelt::CullRipples(float cameraX) {
  constexpr float margin = 8;

  for (LifeBelt* belt : belts) {
    if (belt->destroyed()) continue;
    // With half a view of 9 and an item 2 wide, the belt counts as near within 9 + 8 + 1 = 18 of
    // the camera.
    const float reach =
        CameraController::halfFrustrumSize.x + margin + (belt->itemBase ? belt->itemBase->halfWidth : 0);
    const bool near = std::abs(belt->position().x - cameraX) < reach;
    if (near && belt->ripplesCulled) {
      belt->PlayWaterRing();
    } else if (!near && !belt->ripplesCulled) {
      const auto looping = [](const ParticleSystem* ring) { return ring && ring->isPlaying() && ring->loop; };
      // Ripples that don't loop die out by themselves, so they are neither stopped nor marked for
      // a restart.
      if (!looping(belt->waterRingLeft) && !looping(belt->waterRingRight)) continue;
      belt->StopWaterRing();
      // StopWaterRing clears this flag, so it must be set after the call; otherwise the ripples
      // would stay still when the camera comes back.
      belt->ripplesCulled = true;
    }
  }
}

bool LifeBelt::Swims() const { return itemBase->portableItem->waterBehaviour == WaterBehaviour::Swim; }

bool LifeBelt::Sinks() const { return itemBase->portableItem->waterBehaviour == WaterBehaviour::Sink; }

void LifeBelt::Init(ItemBase* iBase, bool playDropAnim) {
  constexpr float surface = 0.05F;
  constexpr float fallSpeed = 20;

  if (!iBase || !iBase->portableItem || !iBase->portableItem->spriteHolder || !iBase->parentContainer) return;
  itemBase = iBase;
  itemHolder = iBase->portableItem->spriteHolder;
  // A holder 6 units up gets 6 / 20 = 0.3 s. The clamp keeps a tiny fall from being instant and a
  // long one from dragging on.
  speed = Seconds(std::clamp(std::abs(itemHolder->localPosition().y) / fallSpeed, 0.15F, 0.5F));
  dropItem = std::abs(iBase->targetPosition.y) < surface;
  FitEffects();
  if (!Swims()) destroy(std::exchange(spume, nullptr));
  KeepToWater();
  FindRestingHeight();
  playDropAnim ? Enter() : Rest();
  // Enter may move the item and work out the resting height anew, so the belt is placed only now.
  // SetWaterLine and SetTargetPosition read the belt's position and must stay behind this line.
  object()->setLocalY(Swims() ? waterOffset + holderPosition : 0);
  SetWaterLine();
  SetTargetPosition();
}

void LifeBelt::FitEffects() {
  const float half = itemBase->halfWidth;
  spumeScale = itemBase->size.x * foamPerWidth;
  waterRingPos = half * ringsPerHalfWidth;
  // The foam starts with no width; playDropAnim widens it to spumeScale, and Rest sets that width
  // at once.
  if (spume) spume->setLocalScaleX(0);
  if (waterBottomParticle) waterBottomParticle->radius = half * 0.7F;
  if (dropParticle) {
    dropParticle->radius = half * 0.85F;
    dropParticle->burst = {std::floor(half * 10), std::floor(half * 15)};
  }
}

void LifeBelt::KeepToWater() {
  leftRingX = -waterRingPos;
  rightRingX = waterRingPos;
  const std::optional<Bounds> land = landBeside(*itemBase->parentContainer);
  if (!land) return;
  // Where it comes to rest: it may still hop there.
  const float x = itemBase->parentContainer->position().x + itemBase->targetPosition.x;
  // Foam 4 wide round x = 10 reaches from 8 to 12. With land ending at 9 it is cut to 9 to 12, so
  // its width becomes 3, its centre moves 0.5 to the right, and the left ripple stops at -1 at the
  // furthest. An item between the two edges of the land is on neither side, and nothing is cut.
  float from = x - spumeScale / 2;
  float to = x + spumeScale / 2;
  if (x >= land->max.x) from = std::max(from, land->max.x);
  if (x <= land->min.x) to = std::min(to, land->min.x);
  leftRingX = std::clamp(leftRingX, from - x, 0.F);
  rightRingX = std::clamp(rightRingX, 0.F, std::max(to - x, 0.F));
  if (!spume) return;
  spumeScale = std::max(to - from, 0.F);
  spume->setLocalX((from + to) / 2 - x);
}

void LifeBelt::FindRestingHeight() {
  const ItemBase& item = *itemBase;
  const float offset = item.portableItem->lifeBeltOffset;
  waterOffset = offset != 0 ? offset : item.halfHeight;

  holderPosition = 0;
  if (Sinks()) {
    // This is the way left to the sea floor, as a positive number: in a sea 6 deep, an item at -2
    // has 4 to go, and SinkToBottom moves the holder to -4.
    holderPosition = seaDepth - std::abs(item.object()->localPosition().y);
  } else if (item.position().y + waterOffset > item.parentContainer->position().y) {
    // It would stand out above the horizon.
    const float depth = std::abs(item.targetPosition.y);
    // A swimmer with waterOffset 1 and a target 0.4 below the horizon gets 0.4 - 1 = -0.6, and
    // Init then puts the belt at 1 - 0.6 = 0.4 above the item's origin. Other items are lowered by
    // no more than their own height.
    holderPosition = (Swims() ? depth : std::min(depth, item.size.y)) - waterOffset;
  }
  maxHolderPosition = holderPosition - item.size.y * bobShare;
}

void LifeBelt::Rest() {
  if (spume) spume->setLocalScaleX(spumeScale);
  if (Swims()) {
    if (waterRingLeft) waterRingLeft->object()->setLocalX(leftRingX);
    if (waterRingRight) waterRingRight->object()->setLocalX(rightRingX);
    PlayWaterRing();
  }
  // With the item at the container's level, the holder can take the full sea depth, whatever
  // height the item had before.
  if (Sinks()) itemBase->object()->setLocalY(0);
  itemHolder->setLocalY(Sinks() ? -seaDepth : holderPosition);
}

void LifeBelt::Enter() {
  constexpr float margin = 1.5F;

  // Keeps the target in view: with half a view of 5 and waterOffset 1, nothing goes deeper than
  // 4.5. The item is moved straight to its corrected target, so Set then finds no sideways gap to
  // hop over, and the resting height has to follow the new depth.
  const float deepest = CameraController::halfFrustrumSize.y + waterOffset - margin;
  if (std::abs(itemBase->targetPosition.y) > deepest) {
    itemBase->targetPosition.y = -deepest;
    itemBase->object()->setLocalPosition(itemBase->targetPosition);
    FindRestingHeight();
  }
  if (dropItem) return Drop();
  itemHolder->setLocalY(itemHolder->localPosition().y + itemBase->size.y * bobShare);
  Set();
}

void LifeBelt::SetWaterLine() {
  constexpr float wellAbove = 4;
  // Takes the belt's height as the level for a swimmer. For other items the level is put clear
  // above the waterline.
  itemBase->setWaterLevel(Swims() ? position().y : World::waterline + wellAbove);
}

void LifeBelt::Drop() {
  // The steps are chained, since each needs the holder where the last one left it. With speed at
  // 0.3 s, the dip takes 0.6 s and the rise 1.2 s, as long as the foam takes to spread.
  tween(itemHolder).moveLocalY(0, speed).ease(Ease::inSine).then([this] {
    playDropAnim();
    itemBase->portableItem->SetPortable(true);
    if (Sinks()) return SinkToBottom();
    tween(itemHolder).moveLocalY(maxHolderPosition, 2 * speed).ease(Ease::outSine).then([this] {
      tween(itemHolder).moveLocalY(holderPosition, 4 * speed).ease(Ease::outCubic);
    });
  });
}

void LifeBelt::Set() {
  constexpr float straightReach = 0.5F;
  constexpr float highestHop = 2;

  const Vec3 target = itemBase->targetPosition;
  const Vec3 start = itemBase->object()->localPosition();
  const float aside = std::abs(start.x - target.x);
  const bool hops = aside > straightReach && !Sinks();
  after(hops ? 0.4s : 0.2s, this, [this] { playDropAnim(); });
  if (!hops) {
    itemBase->object()->setLocalX(target.x);
    return Sinks() ? SinkToBottom() : PlayItemInWaterAnim();
  }
  // Bound to the item, so it goes on when the belt has been replaced meanwhile.
  const Ref<ItemBase> item = itemBase;
  tween(item).moveLocalX(target.x, 0.3s).ease(Ease::outSine);
  // A gap of 1.5 gives a hop 0.5 high, and gaps from 6 upwards give 2. Item and target are
  // captured by value, because the second half runs after this method has returned.
  tween(item).moveLocalY(start.y + std::min(aside / 3, highestHop), 0.15s).ease(Ease::outSine).then([item, target] {
    tween(item).moveLocalY(target.y, 0.15s).ease(Ease::inSine);
  });
  // The two halves of the hop take 0.15 s each, so the bob begins as the item lands.
  after(0.3s, this, [this] { PlayItemInWaterAnim(); });
}

void LifeBelt::SinkToBottom() {
  itemBase->portableItem->SetPortable(true);
  tween(itemHolder).moveLocalY(-holderPosition, 2s).ease(Ease::outCubic);
}

void LifeBelt::PlayItemInWaterAnim() {
  tween(itemHolder).moveLocalY(maxHolderPosition, 0.4s).ease(Ease::outSine).then([this] {
    itemBase->portableItem->SetPortable(true);
    tween(itemHolder).moveLocalY(holderPosition, 1.4s).ease(Ease::outCubic);
  });
}

void LifeBelt::playDropAnim() {
  const Seconds spread = 4 * speed;
  itemBase->PlayDropSound();
  tween(spume).scaleX(spumeScale, spread).ease(Ease::outCubic);
  tween(waterRingLeft).moveLocalX(leftRingX, spread).ease(Ease::outCubic);
  tween(waterRingRight).moveLocalX(rightRingX, spread).ease(Ease::outCubic);
  if (dropItem) play(dropParticle);
  if (dropItem || Swims()) play(waterBottomParticle);
  for (ParticleSystem* ring : {waterRingLeft.get(), waterRingRight.get()}) {
    // An item that doesn't swim sends its ripples out once. CullRipples leaves such rings alone
    // because of this.
    if (ring && !Swims()) ring->loop = false;
  }
  PlayWaterRing();
}

void LifeBelt::SetTargetPosition() {
  // The height is the belt's and not the item's, so sorting and depth follow the place where the
  // item meets the water.
  const Vec3 place(itemBase->position().x, position().y, itemBase->position().z);
  itemBase->CalculateSortingOrder(place);
  itemBase->targetPosition.z = ItemBase::SetGroundPositionZ(place);
  itemBase->object()->setLocalZ(itemBase->targetPosition.z);
}

void LifeBelt::AddToActiveVehicle(VehicleBase* vehicleBase) {
  constexpr float bubbleRise = 5;

  itemBase = vehicleBase;
  itemHolder = vehicleBase->spriteHolder;
  if (vehicleBase->submarine) {
    for (const Target part : {Target(spume), Target(waterRingLeft), Target(waterRingRight)}) setActive(part, false);
    tween(waterBottomParticle).moveLocalY(bubbleRise, 1.5s).ease(Ease::outCubic);
  }
  FitEffects();
  // Unlike in Init, no shore is looked for here, so the ripples spread to their full reach on both
  // sides.
  leftRingX = -waterRingPos;
  rightRingX = waterRingPos;
  const Vec3 hull = vehicleBase->position();
  object()->setPosition({hull.x, World::waterway - vehicleBase->waterwayOffset, hull.z});
  SetTargetPosition();
  if (auto* group = get<SortingGroup>(); group && vehicleBase->sortingGroup) {
    // One order above the vehicle in the same layer draws the foam in front of the hull.
    group->sortingLayer = vehicleBase->sortingGroup->sortingLayer;
    group->order = vehicleBase->sortingGroup->order + 1;
  }
  playDropAnim();
}

void LifeBelt::PlayWaterRing() {
  ripplesCulled = false;
  play(waterRingLeft);
  play(waterRingRight);
}

void LifeBelt::StopWaterRing() {
  // Clearing the flag here means that CullRipples won't restart ripples that were stopped on
  // purpose.
  ripplesCulled = false;
  for (ParticleSystem* ring : {waterRingLeft.get(), waterRingRight.get()}) {
    if (!ring) continue;
    ring->stop();
    ring->clear();
  }
}

void LifeBelt::Delete() {
  // The callbacks of these tweens use this belt, so they must not outlive it. The item's own
  // scaling runs on the same holder and may be cut off halfway, hence the reset to full size.
  cancelTweens(itemHolder);
  if (itemHolder) itemHolder->setLocalScale(Vec2(1));
  destroy(this);
}

}  // namespace ringland
