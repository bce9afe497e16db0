// The second half of a portable item's way through the hand: joining its new container, and the fall.
#include <utility>

#include "interaction/CameraController.h"
#include "interaction/Carrying.h"
#include "interaction/ItemRaycaster.h"
#include "interaction/LifeBelt.h"
#include "persistence/Records.h"
#include "platform/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/render/Animator.h"
#include "props/BodyParts.h"
#include "props/Character.h"
#include "props/Liquids.h"
#include "props/Money.h"
#include "props/Painting.h"
#include "props/Plants.h"
#include "props/Sand.h"
#include "props/Trees.h"
#include "props/TwoImageProps.h"
#include "sound/SoundFX.h"
#include "vehicles/VehicleBase.h"
#include "vehicles/WheelWorkshop.h"
#include "world/Container.h"
#include "world/DisposableParticle.h"
#include "world/ItemActions.h"
#include "world/ItemBases.h"
#include "world/Lamps.h"
#include "world/World.h"

namespace ringland {
namespace {

using Type = Container::ContainerType;
using Features = ItemBase::Features;
using ItemState = PortableItem::ItemState;

/// Heights nearer to each other than this count as the same.
constexpr float level = 0.05F;
/// Nothing comes to lie on the ground lower than this, where it could not be reached.
constexpr float lowestOnGround = 0.25F;

void stopSensing(PortableItem& item) {
  if (item.raycaster) item.raycaster->Delete();
  item.RemoveTypeRaycaster();
}

/// Whether the item has been used up by what it was dropped on.
bool mergesInto(PortableItem& item, Container& container) {
  if (container.renewContent && container.renewableItemName == item.name()) {
    stopSensing(item);
    container.GiveBackRenewableItem(&item);
  } else if (item.sandcastleSlice && container.itemBase && container.itemBase->sandcastleSlice) {
    item.sandcastleSlice->SpawnSandcastle();
  }
  return item.destroyed();
}

void leaveOldPlace(PortableItem& item, const Container* container) {
  if (Character* figure = item.character) {
    if (isMount(item)) figure->StopDragCharacter();
    const bool sitting = figure->positionState == Character::PositionState::sitting;
    if (sitting && container && !container->Is(Type::seat)) figure->RemoveFromSeat();
  }
  Container* last = item.lastParentContainer;
  if (last && last != container && last->Holds(&item)) last->RemoveItem(&item);
}

/// Rotatable items are lowered by the pose that their container gives them.
void lowerLift(PortableItem& item, const Container* container, float releaseY) {
  InteractiveContainer* vessel = item.interactiveContainer;
  if (!item.spriteHolder || (item.rotatableItem && !vessel)) return;
  if (vessel && vessel->activity == InteractiveContainer::Activity::active) vessel->ResetHolder();
  const bool raised = item.spriteHolder->localPosition().y > 0 || isLifted(item);
  const bool hops = releaseY < item.targetPosition.y + level ||
                    (container && container->Is(Type::seat, Type::toiletSeat, Type::trashcan));
  if (raised || hops) item.Deactivate();
}

/// Whether a tapped item can go back into what held it. Fruit hanging in a tree is picked by a tap.
bool canGoBack(const Container* home) {
  if (!home || home->destroyed() || !home->object()->active() || !home->itemBase) return false;
  if (home->state != Container::State::open || home->itemBase->tree) return false;
  return home->maxContentNumber < 1 || std::ssize(home->items) < home->maxContentNumber;
}

/// A finger that lets go where it took an item has only touched it, and a touch moves nothing: the item goes back
/// into what held it, even where something else would take it if it were let go there. True when it does; else it
/// comes back from under the finger, where its carried pose put it, and finds a place as a drop would.
bool putBackIfTapped(PortableItem& item, const PortableItem::Taken& from) {
  constexpr float tapReach = 0.25F;

  ItemRaycaster* targeting = item.raycaster;
  if (!targeting || targeting->autoDrop || glm::distance(item.position(), from.held) >= tapReach) return false;
  if (canGoBack(from.container)) {
    item.object()->setPosition(from.lay);
    item.parentContainer = from.container;
    item.targetPosition = from.lay;
    return true;
  }
  item.object()->setPosition(item.position() - from.poseShift);
  targeting->SetRaycast();
  return false;
}

template <class List, class Entry>
void moveInList(List& list, const Entry& entry, std::size_t place) {
  const auto found = std::ranges::find(list, entry);
  if (found == list.end()) return;
  const auto to = list.begin() + static_cast<std::ptrdiff_t>(std::min(place, list.size() - 1));
  found < to ? std::rotate(found, found + 1, to + 1) : std::rotate(to, found, found + 1);
}

void seatFigure(Character& figure, const Container& container) {
  constexpr float lyingDownTime = 0.35F;

  if (container.Is(Type::bed)) figure.GotToBed(lyingDownTime);
  if (container.Is(Type::seat, Type::toiletSeat)) {
    figure.AddToSeat();
    figure.targetPosition.y -= figure.bottomOffset;
  }
}

/// Lays a tapped item back just as it lay: in its place among the container's items, in its pose, with its record.
void layBack(PortableItem& item, Container& home, const PortableItem::Taken& from) {
  moveInList(home.items, Ref<ItemBase>(&item), from.listPlace);
  if (home.containerData) moveInList(home.containerData->items, item.itemData, from.recordPlace);
  Object* object = item.object();
  object->setLocalScale(from.scale);
  object->setLocalAngle(from.angle);
  object->setLocalPosition(from.local);
  item.SetSortingOrder(from.sortingOrder);
  if (item.character) seatFigure(*item.character, home);
  item.targetPosition = from.saved;
  if (home.Is(Type::water)) item.AddLifeBelt(false);
  if (!home.characterHead && !home.characterHand && !home.characterGlases) item.ReportGroundContact(0);
  item.OnTweenComplete();
}

void tellProps(PortableItem& item) {
  if (item.seedBag) item.seedBag->StopParticle();
  if (item.paintBrush) item.paintBrush->StopPaint();
  if (item.chainSaw) {
    item.chainSaw->StopMotor();
    item.chainSaw->StopSounds();
  }
  if (item.treasureMap) item.treasureMap->CloseMap();
  if (item.towel) item.towel->Open();
  if (item.book) item.book->Close();
  if (item.suitcase) item.suitcase->LyingSuitcase();
  if (item.tool) {
    if (item.GetFeature(Features::endlessParticle)) item.tool->StopParticle();
    stopWorldSound(item.name());
  }
}

/// Upright and at its own size, whatever its container is doing just now. It stays mirrored.
void straighten(PortableItem& item) {
  const Vec2 scale = item.object()->localScale();
  item.object()->setLocalScale({scale.x * scale.y < 0 ? -1 : 1, 1});
  item.SetZeroRotation();
}

/// Moves the item to its target, and gives that as a position in the container.
Vec3 findRestingPlace(PortableItem& item, Container& container, Vec3 target) {
  Object* object = item.object();
  if (container.IsGroundLike()) {
    item.CalculateSortingOrder(target);
    target.z = ItemBase::SetGroundPositionZ(target);
  }
  container.characterHand ? object->setLocalPosition(Vec3(0)) : object->setPosition(target);
  if (container.IsGroundLike() || container.Is(Type::tank)) return object->localPosition();

  container.ResortItems(&item);
  if (container.Is(Type::box, Type::hole)) {
    if (const Vec3 border = container.GetContainerBorderPosition(&item); border != Vec3(0)) {
      object->setLocalPosition(border);
    }
  }
  Vec3 place = object->localPosition();
  if (const Object* brim = object->child("HatPosition"); brim && container.characterHead) {
    place.y -= brim->localPosition().y;
  }
  return place;
}

void putOn(PortableItem& item, const Container& slot) {
  if (item.glasses && slot.characterGlases) item.targetPosition.y -= item.glasses->eyeLevel.y;
  item.object()->setLocalPosition(item.targetPosition);
  if (slot.characterHand && !item.rotatableItem) item.object()->setLocalAngle(slot.characterHand->baseAngle);
  item.itemState = ItemState::inactive;
}

/// The height in the container from which an item falls that was let go at `release`.
float fallHeight(const PortableItem& item, const Container& container, Vec3 release) {
  constexpr float hop = 0.5F;
  constexpr float clearance = 0.1F;

  const float belowOrigin = container.position().y - item.position().y;
  if (container.Is(Type::ground) && item.position().y < lowestOnGround) return hop;
  if (release.y < item.targetPosition.y) return item.targetPosition.y + hop;
  if (container.Is(Type::ground, Type::house, Type::hook, Type::placementArea) || belowOrigin < 0) return release.y;
  return release.y + belowOrigin + clearance;
}

bool getsThrownAway(PortableItem& item, const Container& container) {
  if (item.character || !container.Is(Type::toiletSeat, Type::trashcan)) return false;
  item.includesCharacter = false;
  item.SearchCharacterInContainer(&item);
  return !item.includesCharacter;
}

void letFall(PortableItem& item, const Container& container, Vec3 release) {
  item.object()->setLocalPosition(release);
  const float height = fallHeight(item, container, release);
  if (container.Is(Type::ground) && item.targetPosition.y < 0) item.targetPosition.y = lowestOnGround;
  if (item.character) seatFigure(*item.character, container);
  item.object()->setLocalY(height);
  getsThrownAway(item, container) ? item.MoveToTrash(item.targetPosition) : item.DropItem(item.targetPosition);
}

void setAfloat(PortableItem& item, Vec3 release, float releaseY) {
  // The item is in the water already; its pictures fall in from where they were seen.
  const float above = releaseY - item.position().y;
  if (item.spriteHolder && release.y > -level && above >= 0) item.spriteHolder->setLocalY(above);
  if (item.targetPosition.y <= -level && item.raycaster && item.raycaster->moveToWater) {
    if (releaseY < World::waterline) {
      item.object()->setLocalPosition(release);
    } else {
      item.targetPosition.y = 0;
    }
  }
  item.AddLifeBelt(true);
  item.itemState = ItemState::inactive;
}

/// False when the drop ends here, because the item has been eaten or drives off. `back` is where a tapped item lay.
bool place(PortableItem& item, Container& container, float releaseY, const PortableItem::Taken* back) {
  const Vec3 target = item.targetPosition;
  container.AddItem(&item);
  tellProps(item);
  if (item.destroyed()) return false;
  if (VehicleBase* vehicle = item.vehicleBase) {
    if (vehicle->driver && vehicle->CanDriveIn(&container)) {
      item.OnTweenComplete();
      vehicle->DropVehicle(target);
      return false;
    }
    vehicle->Park();
  }
  if (!item.rotatableItem || !container.characterHand) straighten(item);
  if (poursEndlessly(item) && !container.itemBase->character) item.interactiveContainer->DeactivateContainer();
  if (back) {
    layBack(item, container, *back);
    return true;
  }

  const Vec3 release = item.object()->localPosition();
  item.targetPosition = findRestingPlace(item, container, target);
  if (!container.driverSeat) item.SetPortable(true);
  if (container.Is(Type::water)) {
    setAfloat(item, release, releaseY);
  } else if (container.characterHead || container.characterHand || container.characterGlases) {
    putOn(item, container);
  } else {
    letFall(item, container, release);
  }
  return true;
}

void zoomBack() {
  CameraController* camera = CameraController::instance;
  if (camera && camera->currentZoom < camera->defaultZoom) camera->startAutoZoom(camera->defaultZoom, 3s);
}

/// The gulp of whatever the item has been thrown into.
void swallow(PortableItem& item, Container& bin) {
  constexpr Vec2 squashed{1.2F, 0.9F};

  const Ref<ItemBase> owner = bin.itemBase;
  tween(owner).scale(squashed, 0.15s).ease(Ease::outCubic).then([owner] {
    tween(owner).scale(Vec2(1), 0.1s).ease(Ease::inCubic);
  });
  if (bin.Is(Type::toiletSeat)) {
    playWorldSound("toiletTrash");
  } else if (bin.name() == "FrogContainer") {
    play(bin.object()->getAbove<AudioSource>());
  } else if (bin.postBox) {
    if (auto* lamp = item.get<PortableLamp>(); lamp && World::isNight()) lamp->SwitchOff(true);
    bin.RemoveItemFormListAndData(&item);  // Or a lid that shuts at once would post it a second time.
    bin.SendMail(item.name());
  } else {
    playWorldSound("trashCan");
  }
  bin.RemoveItem(&item);
}

void slideIntoBin(PortableItem& item, float floor) {
  constexpr Seconds time = 0.3s;
  constexpr float depth = 0.45F;

  if (item.parentContainer && item.parentContainer->name() == "FrogContainer") {
    if (auto* frog = item.parentContainer->object()->getAbove<Animator>()) frog->play("FrogTongue");
  }
  tween(&item).scale(Vec2(0), time).ease(Ease::inCirc);
  tween(&item).moveLocalY(floor - depth, time).ease(Ease::inCirc).then([&item] {
    if (item.parentContainer) swallow(item, *item.parentContainer);
    consumeItem(&item);
  });
}

}  // namespace

void PortableItem::StopDrag() {
  itemState = ItemState::stopDrag;
  const std::optional<Taken> from = std::exchange(taken, std::nullopt);
  const bool back = from && putBackIfTapped(*this, *from);
  const float releaseY = position().y;
  SetSortingGroup("Item");
  ToggleActivatableItem();

  Container* container = parentContainer;
  if (container && mergesInto(*this, *container)) return;
  leaveOldPlace(*this, container);
  lowerLift(*this, container, releaseY);
  if (!container || targetPosition == Vec3(0)) {
    SetPortable(true);
  } else if (!place(*this, *container, releaseY, back ? &*from : nullptr)) {
    return stopSensing(*this);
  }
  stopSensing(*this);
  switchHeldTools(*this, false);
  zoomBack();
  if (GetFeature(Features::imageToggle)) ToggleImages();
  if (container) lastParentContainer = container;
  SetItemData();
  if (wheelItem) wheelItem->OnStopDrag();
  if (money) money->OnStopDrag();
}

void PortableItem::DropItem(Vec3 pos) {
  constexpr float straightReach = 0.5F;
  constexpr float contactReach = 0.2F;
  constexpr float hop = 0.2F;
  constexpr float fallSpeed = 5;

  Vec3 target = pos;
  if (parentContainer && parentContainer->driverSeat) {
    target = {0, pos == Vec3(0) ? 0 : parentContainer->GetContainerBorderPosition(this).y, 0};
  }
  const bool straight = std::abs(object()->localPosition().x - target.x) <= straightReach;
  if (straight) object()->setLocalX(target.x);
  object()->setLocalZ(target.z);
  const Vec3 start = object()->localPosition();
  const auto watchLanding = [this, start, target] {
    if (firstContact || glm::distance(target, object()->localPosition()) > contactReach) return;
    firstContact = true;
    ReportGroundContact(glm::distance(target, start));
  };
  const auto finish = [this] { OnTweenComplete(); };

  if (straight) {
    const Seconds time(std::clamp(std::abs(start.y - pos.y) / fallSpeed, 0.4F, 1.2F));
    tween(this).moveLocal(target, time).ease(Ease::outBounce).onUpdate(watchLanding).then(finish);
    return;
  }
  // Only the hop is listened to: what comes down beside where it was let go lands without a sound.
  tween(this).moveLocalX(target.x, 0.4s).ease(Ease::outSine);
  tween(this).moveLocalY(start.y + hop + target.y, 0.2s).ease(Ease::outSine).onUpdate(watchLanding).then([=, this] {
    tween(this).moveLocalY(target.y, 0.3s).ease(Ease::outBounce).then(finish);
  });
}

void PortableItem::MoveToTrash(Vec3 pos) {
  SetPortable(false);
  DestroyRenewableItem();
  tween(this).moveLocalX(pos.x, 0.3s).ease(Ease::outSine);
  tween(this).moveLocalY(object()->localPosition().y + 1, 0.15s).ease(Ease::outSine).then([this, pos] {
    slideIntoBin(*this, pos.y);
  });
}

void PortableItem::ReportGroundContact(float distance) {
  constexpr float longFall = 1.5F;
  constexpr float heavySize = 10;

  PlayDropSound();
  UpdateShadow();
  if (distance >= longFall && (vehicleBase || size.x + size.y > heavySize)) AddGroundParticle();
}

void PortableItem::AddGroundParticle() {
  if (dropParticle) return;
  const Object* dust = instantiate(Resources::load("Particle/VehicleDropLand"));
  dropParticle = dust ? dust->get<DisposableParticle>() : nullptr;
  if (dropParticle) dropParticle->Init(position(), World::instance, true, this, DisposableParticle::keepSortingOrder);
}

void PortableItem::OnTweenComplete() {
  SetPortable(true);
  itemState = ItemState::inactive;
  UpdateShadow();
}

void PortableItem::DropItemBase(const ComponentType* /*restrictedClassType*/, float xDiv, Vec3 /*startPosition*/) {
  constexpr float inFront = 0.2F;

  Container* from = parentContainer;
  if (!from) return;
  from->RemoveItem(this);
  object()->setX(position().x + xDiv);
  Container* floor = floorAt({position().x, std::max(position().y, lowestOnGround)}, false);
  if (!floor) return AutoDrop(0);

  targetPosition = from->itemBase->position() + Vec3(xDiv, -inFront, 0);
  // Thrown from something that flies, it still has to come down.
  targetPosition.y = std::min(targetPosition.y, floor->get<Collider>()->bounds().max.y);
  parentContainer = floor;
  firstContact = false;
  StopDrag();
  if (floor->Is(Type::ground)) ToggleSpriteRendererMaterial(true);
}

void PortableItem::AutoDrop(float xDiv) {
  object()->setX(position().x + xDiv);
  firstContact = false;
  startTargeting(*this, true);
}

void PortableItem::SetWaterBehaviour(WaterBehaviour newState) {
  const WaterBehaviour old = std::exchange(waterBehaviour, newState);
  if (environment != Environment::Water || !lifeBelt) return;
  const auto dropAgain = [this] {
    targetPosition = position();
    StopDrag();
  };
  const auto dives = [](WaterBehaviour b) { return b == WaterBehaviour::Hover || b == WaterBehaviour::Sink; };
  if (old == WaterBehaviour::Swim && dives(newState)) after(0.15s, this, dropAgain);
  if (dives(old) && newState == WaterBehaviour::Swim) dropAgain();
}

void PortableItem::CheckLifeBelt() {
  if (parentContainer && parentContainer->Is(Type::water) && !raycaster && !lifeBelt) AddLifeBelt(false);
}

void PortableItem::AddLifeBelt(bool playDropAnim) {
  ClearLifeBeltList();
  ToggleSpriteRendererMaterial(false);
  const Object* belt = instantiate(Resources::load("Utils/LifeBelt"), this);
  if (!belt) return;
  lifeBelt = belt->get<LifeBelt>();
  lifeBelts.push_back(lifeBelt);
  lifeBelt->Init(this, playDropAnim);
}

void PortableItem::ClearLifeBeltList() {
  for (LifeBelt* belt : std::exchange(lifeBelts, {})) {
    if (belt) belt->Delete();
  }
  lifeBelt = nullptr;
}

}  // namespace ringland
