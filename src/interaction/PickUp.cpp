// The first half of a portable item's way through the hand: picking it up, the lift, and following the finger.
#include <utility>

#include "interaction/ItemRaycaster.h"
#include "interaction/TypeRaycaster.h"
#include "persistence/Records.h"
#include "platform/Engine.h"
#include "props/BodyParts.h"
#include "props/Character.h"
#include "props/Cooking.h"
#include "props/Gadgets.h"
#include "props/Liquids.h"
#include "props/Money.h"
#include "props/Painting.h"
#include "props/Plants.h"
#include "props/Sand.h"
#include "props/Trees.h"
#include "props/TwoImageProps.h"
#include "sound/SoundFX.h"
#include "vehicles/DriverSeat.h"
#include "vehicles/VehicleBase.h"
#include "vehicles/VehicleController.h"
#include "vehicles/Vehicles.h"
#include "vehicles/WheelWorkshop.h"
#include "world/Container.h"
#include "world/ItemBases.h"
#include "world/World.h"

#include "interaction/Carrying.h"

namespace ringland {
namespace {

using Type = Container::ContainerType;
using Features = ItemBase::Features;

constexpr Seconds lowerTime = 0.4s;

// The seat is emptied in either case, but only the active vehicle is shut down, and its driver is
// still set while that happens.
void leaveDriverSeat(VehicleBase& vehicle) {
  if (Vehicles::activeVehicle == &vehicle) {
    vehicle.DeactivateVehicle();
    Vehicles::deactivateVehicle();
  }
  vehicle.driver = nullptr;
}

// Reads parentContainer to see whether a seat is being left, so it has to run before
// leaveContainer clears it.
void tellFiguresAndVehicles(PortableItem& item) {
  const Container* container = item.parentContainer;
  if (item.vehicleBase) {
    item.vehicleBase->StartDrag();
    if (item.vehicleBase->drivingEnable) VehicleController::toggleVisibility(false);
  }
  if (Character* figure = item.character) {
    if (figure->sleepingState == Character::SleepingState::sleeping) figure->WakeUp();
    if (container && container->Is(Type::seat, Type::toiletSeat)) figure->RemoveFromSeat();
  }
  if (item.wheelItem) item.wheelItem->OnStartDrag();
  if (item.money) item.money->coinSlot = nullptr;
  if (container && container->driverSeat && container->driverSeat->vehicle) {
    leaveDriverSeat(*container->driverSeat->vehicle);
  }
}

void tellProps(PortableItem& item) {
  if (item.GetFeature(Features::apple)) playWorldSound("pick");
  if (item.paintBrush) item.paintBrush->StartPaint();
  if (item.treasureMap) item.treasureMap->OpenMap();
  if (item.towel) item.towel->Close();
  if (item.book) item.book->Open();
  if (item.suitcase) item.suitcase->StandingSuitcase();
  // A tool's sound is looked up by the item's own name, so renaming the item changes which sound
  // is asked for.
  if (item.tool) playWorldSound(item.name());
  if (item.seedBag) playWorldSound("seedBag");
  if (item.tool && item.GetFeature(Features::endlessParticle)) item.tool->StartParticle();
}

void leaveWater(PortableItem& item) {
  if (item.lifeBelt) {
    item.ClearLifeBeltList();
    // The belt moved the holder, not the item. With the item at -2 and its holder 3 lower, the
    // picture is at -5; the item takes over that height, because leaveContainer sets the holder
    // back to 0 and the picture would otherwise jump up.
    item.object()->setY(item.spriteHolder->position().y);
  }
  if (item.parentContainer && item.parentContainer->Is(Type::water)) playWorldSound("dragItemWater");
}

void leaveContainer(PortableItem& item) {
  if (Container* container = item.parentContainer) {
    if (container->characterHead) container->characterHead->ToggleHaircut(true);
    // The container has to let go of the item while parentContainer still points to it.
    container->RemoveItem(&item);
  }
  item.parentContainer = nullptr;
  item.object()->setParent(World::instance->object());
  if (item.spriteHolder) item.spriteHolder->setLocalPosition(Vec3(0));
  item.SetSortingGroup("ItemDrag");
  item.ToggleEnvironment();
  item.SetZeroRotation();
  item.ScaleToDefault();
  item.UpdateShadow();
}

void startWorking(PortableItem& item) {
  // AddTypeRaycaster does nothing while one is present, so a leftover from an earlier drag must go
  // first for the item to get a fresh one.
  if (item.typeRaycaster) std::exchange(item.typeRaycaster, nullptr)->Delete();
  if (item.seedBag || item.chainSaw || item.interactiveContainer || item.knife || item.toothbrush || item.cup ||
      item.rollingPin || item.sandTool || item.carvingKnife || item.paintBrushMexico) {
    item.AddTypeRaycaster();
  }
  if (poursEndlessly(item)) item.interactiveContainer->ActivateContainer();
  switchHeldTools(item, true);
  if (isMount(item)) item.character->StartDragCharacter();
}

/// Where it lies now, to go back to when it was only tapped.
PortableItem::Taken restingPlace(PortableItem& item) {
  // Gives the entry's index, or the length of the list when the entry isn't in it.
  const auto placeIn = [](const auto& list, const auto& entry) {
    return static_cast<std::size_t>(std::ranges::find(list, entry) - list.begin());
  };

  const Object* object = item.object();
  PortableItem::Taken from{.lay = object->position()};
  // A falling item has no place yet to go back to.
  Container* container = item.parentContainer;
  if (item.itemState != PortableItem::ItemState::inactive || !container) return from;
  from.container = container;
  from.local = object->localPosition();
  // Copied now, because the raycaster of the coming drag writes its landing places into
  // targetPosition.
  from.saved = item.targetPosition;
  from.scale = object->localScale();
  from.angle = object->localAngle();
  from.sortingOrder = item.sortingGroup ? item.sortingGroup->order : 0;
  from.listPlace = placeIn(container->items, Ref<ItemBase>(&item));
  if (container->containerData) from.recordPlace = placeIn(container->containerData->items, item.itemData);
  return from;
}

// A brush is switched through its own painting, but only when it was asked for as a brush;
// anything else works through a type raycaster. Being asked twice for an item of two kinds adds no
// second raycaster, since AddTypeRaycaster returns early.
void switchHeldTool(PortableItem& held, bool isBrush, bool activate) {
  if (isBrush && held.paintBrush) {
    activate ? held.paintBrush->StartPaint() : held.paintBrush->StopPaint();
  } else {
    activate ? held.AddTypeRaycaster() : held.RemoveTypeRaycaster();
  }
  if (poursEndlessly(held)) {
    activate ? held.interactiveContainer->ActivateContainer() : held.interactiveContainer->DeactivateContainer();
  }
}

}  // namespace

bool isLifted(const ItemBase& item) {
  constexpr float largest = 1.5F;
  // Both sides count, and the limit is included: 1.5 by 1.5 is lifted, while 1.6 by 0.5 is not.
  return !item.activatableItem && item.size.x <= largest && item.size.y <= largest;
}

bool isMount(const ItemBase& item) {
  return item.character && item.character->saddle && item.character->characterType == Character::CharacterType::animal;
}

bool poursEndlessly(const ItemBase& item) {
  return item.interactiveContainer && item.GetFeature(Features::endlessParticle);
}

void startTargeting(PortableItem& item, bool autoDrop) {
  // An item has one raycaster at a time; two would both write its parentContainer and
  // targetPosition.
  if (item.raycaster) item.raycaster->Delete();
  item.raycaster = item.object()->add<ItemRaycaster>();
  item.raycaster->Init(&item, autoDrop);
}

void switchHeldTools(PortableItem& item, bool activate) {
  // Each kind is looked for in both hands of the figure. An item that isn't a figure is left alone
  // by ToggleHandContentType.
  for (const ComponentType* kind :
       {&componentType<SeedBag>(), &componentType<ChainSaw>(), &componentType<InteractiveContainer>(),
        &componentType<Knife>(), &componentType<PaintBrush>(), &componentType<SandTool>(),
        &componentType<CarvingKnife>(), &componentType<PaintBrushMexico>()}) {
    item.ToggleHandContentType(*kind, activate);
  }
}

void PortableItem::StartDrag(Vec3 touchPos, bool autoDrop) {
  constexpr float firstLerpFactor = 5;

  // Must come first: the steps below change the state, the container, the position and the scale
  // that it records.
  Taken from = restingPlace(*this);
  // The holder may still be bouncing from the last drop.
  if (itemState == ItemState::stopDrag) cancelTweens(spriteHolder);
  rootItemBase = nullptr;
  itemState = ItemState::startDrag;
  if (activatableItem) {
    activatableItem->StartDragActivatableItem();
    activatableItem->SetStartPosition();
  }
  PlayDragSound();
  cancelTweens(this);
  firstContact = false;
  dropParticle = nullptr;
  if (hasRigidBody && !vehicleBase) RemoveRigidBodyFromAllCollider(object());
  tellFiguresAndVehicles(*this);
  tellProps(*this);
  SetPortable(false);
  restrictedClassType = nullptr;
  leaveWater(*this);
  // A vehicle that can't be driven is neither lifted nor turned. For everything else, poseShift
  // keeps how far the turn moved the item, apart from any movement by the finger.
  if (!vehicleBase || vehicleBase->drivingEnable) {
    Activate();
    const Vec3 unposed = position();
    if (rotatableItem) rotatableItem->SetDragRotation(touchPos);
    from.poseShift = position() - unposed;
  }
  leaveContainer(*this);
  // Measured after the item has left the water, turned and changed parent. Drag subtracts this
  // offset, so any later move of the item here would show as a jump under the finger.
  touchOffset = touchPos - position();
  from.held = position();
  // An automatic drop is no tap, so it keeps no place to go back to.
  taken = autoDrop ? std::nullopt : std::optional(from);
  // Started only after leaveContainer, which would otherwise wipe a parentContainer that the
  // raycaster had already chosen.
  startTargeting(*this, autoDrop);
  startWorking(*this);
  lerpFactor = firstLerpFactor;
}

void PortableItem::StartDragSpawnedItem(Vec3 touchPos) {
  constexpr float largestCentred = 3;

  if (rotatableItem && rotatableItem->isRotatable) rotatableItem->SetUpright();
  // A small item is centred on the finger: 1 by 2 adds up to 3 and still counts, while 2 by 1.5
  // keeps the point where it was touched.
  touchOffset = size.x + size.y <= largestCentred ? Vec3(0) : touchPos - position();
  taken.reset();
  SetPortable(false);
  SetSortingGroup("ItemDrag");
  startTargeting(*this, false);
}

void PortableItem::Drag(Vec3 touchPos) {
  constexpr float stickingFactor = 30;
  constexpr float factorPerSecond = 50;

  itemState = ItemState::drag;
  Vec3 target(Vec2(touchPos - touchOffset), 0);
  // The item first trails the finger and then sticks to it. From the 5 set by StartDrag, the
  // factor reaches 30 after 25 / 50 = 0.5 s; at 60 frames a second, the first step covers about 8
  // percent of the gap.
  if (lerpFactor < stickingFactor) {
    target = lerpClamped(position(), target, Clock::deltaTime * lerpFactor);
    lerpFactor += Clock::deltaTime * factorPerSecond;
  }
  object()->setPosition(target);
  if (isMount(*this)) character->DragCharacter();
  if (materialType == MaterialType::waterMat) ToggleSpriteRendererMaterial(true);
}

void PortableItem::Activate() {
  constexpr Seconds liftTime = 0.2s;
  constexpr float liftedScale = 1.1F;

  if (activatableItem || !spriteHolder) return;
  spriteHolder->setLocalPosition(defaultSpriteHolderPosition);
  if (!isLifted(*this)) {
    // With no offset the holder stays at 0, by which Deactivate later knows that the item was not
    // raised.
    spriteHolderOffset = 0;
    return;
  }
  // Both tweens are kept, so that Deactivate can stop the lift without touching others on the same
  // holder.
  lift = {tween(spriteHolder).scale(Vec2(liftedScale), liftTime).ease(Ease::outBack),
          tween(spriteHolder).moveLocalY(spriteHolderOffset, liftTime).ease(Ease::outBack)};
}

void PortableItem::Deactivate() {
  constexpr float hop = 0.5F;

  if (!spriteHolder) return;
  // True for an activatable item that can't be dragged, or whose state was toggled since
  // lastToggleState was noted.
  const bool switched = activatableItem && (!activatableItem->dragable ||
                                            activatableItem->lastToggleState != activatableItem->toggleState);
  // These cases end at once, without a bounce. In the sea the life belt moves the same holder, and
  // a bounce back to 0 would pull against it.
  if (switched || !parentContainer || parentContainer->Is(Type::water)) {
    // A lift still under way would raise it again, a sunk thing out of the water. Only the lift is stopped: a long
    // thing let go in the water is turning back to lie flat.
    for (const Tween& part : lift) part.cancel();
    spriteHolder->setLocalPosition(defaultSpriteHolderPosition);
    if (isLifted(*this)) tween(spriteHolder).scale(Vec2(1), lowerTime).ease(Ease::outBack);
    itemState = ItemState::inactive;
  } else if (spriteHolder->localPosition().y == 0) {
    tween(spriteHolder).moveLocalY(hop, 0.1s).ease(Ease::outCubic).then([this] { MoveBack(); });
  } else {
    MoveBack();
  }
}

void PortableItem::MoveBack() {
  tween(spriteHolder).scale(Vec2(1), lowerTime).ease(Ease::outBack);
  tween(spriteHolder).moveLocalY(0, lowerTime).ease(Ease::outBounce).then([this] {
    // The item may be in the hand again by the time the bounce ends, and its new state must not be
    // overwritten. Until it is inactive, restingPlace treats the item as still falling.
    if (itemState == ItemState::stopDrag) itemState = ItemState::inactive;
  });
}

void PortableItem::AddTypeRaycaster() {
  if (typeRaycaster) return;
  typeRaycaster = object()->add<TypeRaycaster>();
  typeRaycaster->Init(this);
  if (chainSaw) chainSaw->StartMotor();
}

void PortableItem::RemoveTypeRaycaster() {
  // Without a raycaster there is nothing to stop, so calling this twice does no harm. The pointer
  // is cleared before the deletion, which lets AddTypeRaycaster start anew.
  if (!typeRaycaster) return;
  std::exchange(typeRaycaster, nullptr)->Delete();
  if (chainSaw) {
    chainSaw->StopMotor();
    chainSaw->StopSounds();  // Or one in a figure's hand would idle for ever.
  }
  if (seedBag) seedBag->StopParticle();
  if (knife) knife->StopCut();
  if (toothbrush) toothbrush->StopBrush();
  if (rollingPin) rollingPin->StopRoll();
  if (sandTool) sandTool->StopCut();
  if (carvingKnife) carvingKnife->StopCut();
  if (paintBrushMexico) paintBrushMexico->StopPaint();
}

void PortableItem::ToggleHandContentType(const ComponentType& currentType, bool activate) {
  if (!character) return;
  for (const char* hand : {"left", "right"}) {
    const ItemBase* held = character->SearchHandContent(currentType, hand);
    if (held && held->portableItem) {
      // Kinds are compared by address, which works because switchHeldTools takes its addresses
      // from the same componentType function.
      switchHeldTool(*held->portableItem, &currentType == &componentType<PaintBrush>(), activate);
    }
  }
}

}  // namespace ringland
