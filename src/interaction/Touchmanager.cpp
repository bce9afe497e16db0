/*
 * Carries each finger from touch-down to release. `TouchBegan` asks `TouchDown` what was hit and
 * then grabs an item, arms a lid, draws or scrolls; `TouchMoved` drags or scrolls on, and turns an
 * armed lid into a drag once the finger leaves tapping range; `TouchRelease` toggles the lid or
 * drops the item. `touchList` links fingers to items, while `clickedItems` tracks what has been
 * picked up until it is dropped, so that `CheckClickedItems` can return strays to their
 * containers. Edge scrolling, the driver's controls and autosave hang on the same calls.
 */
#include "interaction/Touchmanager.h"

#include <utility>

#include "interaction/CameraController.h"
#include "interaction/ItemRaycaster.h"
#include "interaction/TouchDown.h"
#include "persistence/WorldDataService.h"
#include "platform/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "props/BodyParts.h"
#include "props/Character.h"
#include "props/DrawingBoard.h"
#include "props/Plants.h"
#include "shell/UI.h"
#include "vehicles/VehicleBase.h"
#include "vehicles/VehicleController.h"
#include "vehicles/Vehicles.h"
#include "world/Container.h"
#include "world/Cover.h"
#include "world/ItemBases.h"
#include "world/Utils.h"
#include "world/World.h"

namespace ringland {
namespace {

/// A finger that has moved no farther than this is still tapping.
constexpr float tapReach = 0.4F;

bool vehicleIsDriving() { return Vehicles::activeVehicle && Vehicles::activeVehicle->IsUnderWay(); }

bool canBeCarried(const ItemBase* item) {
  return item && item->state == ItemBase::State::Portable && item->portableItem && item->portableItem->isPortable;
}

// With the point 3 away the eyes follow it, at 7 they are reset, and at 10 or more they are left
// as they are.
void letFiguresWatch(Vec3 point, float cameraX) {
  constexpr float attention = 4;
  constexpr float notice = 10;

  for (const Character* figure : World::instance->characterList) {
    CharacterEyes* eyes = figure ? figure->eyes.get() : nullptr;
    if (!eyes || figure->sleepingState != Character::SleepingState::awake) continue;
    const bool nearView = std::abs(figure->position().x - cameraX) <= CameraController::frustrumSize.x;
    if (nearView != eyes->winking) nearView ? eyes->StartWinking() : eyes->StopWinking();
    if (!nearView) continue;
    const float distance = glm::distance(point, eyes->position());
    if (distance <= attention) {
      eyes->TriggerEyes(point);
    } else if (distance < notice) {
      eyes->ResetEyes();
    }
  }
}

void letFiguresLookAhead() {
  for (const Character* figure : World::instance->characterList) {
    CharacterEyes* eyes = figure ? figure->eyes.get() : nullptr;
    if (eyes && eyes->sprites && eyes->sprites->localPosition() != Vec3(0)) eyes->ResetEyes();
  }
}

void putDriverOut() {
  Vehicles::removeActiveVehicleDriver();
  VehicleController::toggleVisibility(false);
}

}  // namespace

RINGLAND_COMPONENT(Touchmanager);

void Touchmanager::describe(Fields& fields) {
  fields("cameraController", cameraController)("autoMoveSpeed", autoMoveSpeed)("autoMoveBorder", autoMoveBorder);
}

void Touchmanager::onFirstFrame() {
  instance = this;
  startTouchTime = Clock::now();
  if (!cameraController) cameraController = CameraController::instance;
}

// Skips the base class's check of `UI::pressUIElement`: fingers already down must still be moved
// and released while a control is held. `TouchBegan` makes the check for new ones.
void Touchmanager::update() { PollTouches(); }

Vec3 Touchmanager::WorldPoint(Vec3 inputPos) const {
  // A mouse can leave the window with its button down.
  return Utils::getTouchPos(glm::clamp(Vec2(inputPos), Vec2(0), Input::screenSize()), cameraController->targetCamera);
}

void Touchmanager::TouchBegan(Vec3 inputPos, int fingerID) {
  if (UI::pressUIElement || !interactable || vehicleIsDriving()) return;
  // These three must be set before `TouchDown` is made: its taps run prop code, which may set
  // `clickedItem` or call `AddSpawnedItemBase`, and that reads the finger and the start point.
  lastFingerID = fingerID;
  startTouchPos = WorldPoint(inputPos);
  clickedItem = nullptr;

  TouchDown touch(startTouchPos);
  if (touch.refused) return;
  if (ItemBase* item = touch.ChooseItem()) {
    if (!Grab(item, touch.currentCover)) return;
  } else if (touch.currentCover) {
    // A door that opens nothing is only a tap.
    if (!touch.currentCover->containerList.empty()) {
      // The item of the lid's first container stands for the lid, so a finger that moves off can
      // carry that item away.
      AddTouchInstance(touch.currentCover->containerList.front()->itemBase, fingerID);
      touchList.back().currentCover = touch.currentCover;
    }
  } else if (touch.drawingBoard) {
    drawingBoard = touch.drawingBoard;
    drawingBoard->isDrawing = true;
  } else {
    StartScroll(inputPos, fingerID);
  }
  // A finger holds one thing.
  if (touch.plant && !getTouchInstance(fingerID)) touch.plant->Pick();
}

bool Touchmanager::Grab(ItemBase* item, Cover* cover) {
  // True with nothing grabbed: the touch is used up, yet a plant under it may still be picked.
  if (clickedItem || !canBeCarried(item) || IsHeld(item)) return true;
  if (item->activatableItem && !item->activatableItem->dragable) {
    item->portableItem->ToggleActivatableItem();
    return false;
  }
  AddTouchInstance(item, lastFingerID);
  touchList.back().currentCover = cover;
  // Under an armed lid the drag waits for `TouchMoved`, as the finger may only mean to tap.
  if (!cover) PickUp(item, startTouchPos);
  return true;
}

void Touchmanager::PickUp(ItemBase* item, Vec3 point) {
  item->portableItem->StartDrag(point, false);
  if (std::ranges::find(clickedItems, Ref(item)) == clickedItems.end()) clickedItems.emplace_back(item);
}

void Touchmanager::StartScroll(Vec3 inputPos, int fingerID) {
  cameraTouchInstance = TouchInstance{.fingerID = fingerID};
  cameraController->startMove(inputPos);
}

void Touchmanager::AddTouchInstance(ItemBase* itemBase, int fingerID) {
  touchList.push_back({.fingerID = fingerID, .itemBase = itemBase, .startTouchPos = startTouchPos});
}

void Touchmanager::AddSpawnedItemBase(ItemBase* tempItemBase) {
  // The same finger may already be scrolling, and it cannot also drag the new item.
  if (cameraTouchInstance && cameraTouchInstance->fingerID == lastFingerID) {
    cameraController->stopMove(Input::pointer());
    cameraTouchInstance.reset();
  }
  AddTouchInstance(tempItemBase, lastFingerID);
  tempItemBase->portableItem->StartDragSpawnedItem(startTouchPos);
}

void Touchmanager::DeleteTouchedItemBase() {
  if (!currentItemBase) return;
  currentItemBase = nullptr;
  cameraController->autoMove = false;
}

void Touchmanager::TouchMoved(Vec3 inputPos, int fingerID) {
  const Vec3 point = WorldPoint(inputPos);
  TouchInstance* touch = getTouchInstance(fingerID);
  if (touch && touch->currentCover) {
    // At 0.3 from the start the lid stays armed; at 0.5 the drag begins. If the item cannot be
    // carried, the lid stays armed at any distance.
    if (glm::distance(point, touch->startTouchPos) <= tapReach || !canBeCarried(touch->itemBase)) return;
    touch->currentCover = nullptr;
    // From where the finger is now. Since it went down, another finger may have carried the item far away, or the
    // world may have scrolled or wrapped under it: from the touch-down point the item would be thrown as far.
    PickUp(touch->itemBase, point);
  }
  World::instance->SetNoMasLandPosition();
  if (touch) {
    MoveItem(*touch, point);
  } else if (cameraTouchInstance && cameraTouchInstance->fingerID == fingerID) {
    cameraController->move(inputPos);
  }
  ScaleVehicleControllerButtons();
  letFiguresWatch(point, cameraController->targetCamera->position().x);
}

void Touchmanager::MoveItem(TouchInstance& touch, Vec3 point) {
  PortableItem* item = touch.itemBase ? touch.itemBase->portableItem.get() : nullptr;
  // A prop may have used it up or put it down while the finger held it.
  if (!item || !item->raycaster) {
    // The entry itself stays, so the finger still counts as holding something and does not scroll
    // until it is lifted.
    touch.itemBase = nullptr;
    return;
  }
  currentItemBase = item;
  item->Drag(point);
  if (glm::distance(point, touch.startTouchPos) > tapReach) ScrollAtEdge(point);
}

void Touchmanager::ScrollAtEdge(Vec3 point) {
  constexpr float longestStep = 2;

  const Vec3 camera = cameraController->targetCamera->position();
  const float offCentre = point.x - camera.x;
  // With a border of 4, a half width of 10 and the finger 8 from the centre, this is 4 - (10 - 8)
  // = 2, and at a speed of 0.025 the step is e^2 * 0.025, about 0.18. It grows towards the edge
  // and is capped at 2.
  const float intoBorder =
      static_cast<float>(autoMoveBorder) - (CameraController::halfFrustrumSize.x - std::abs(offCentre));
  if (intoBorder < 0) return;
  const float step = std::min(std::exp(intoBorder) * autoMoveSpeed, longestStep);
  cameraController->AutoMove(camera + Vec3(std::copysign(step, offCentre), 0, 0));
}

void Touchmanager::TouchRelease(Vec3 inputPos, int fingerID) {
  currentItemBase = nullptr;
  if (const TouchInstance* found = getTouchInstance(fingerID)) {
    // Copied, because the erase below invalidates `found`.
    const TouchInstance touch = *found;
    std::erase_if(touchList, [fingerID](const TouchInstance& t) { return t.fingerID == fingerID; });
    Release(touch);
    cameraController->autoMove = false;
  } else {
    if (drawingBoard) drawingBoard->isDrawing = false;
    if (cameraTouchInstance && cameraTouchInstance->fingerID == fingerID) {
      cameraController->stopMove(inputPos);
      cameraTouchInstance.reset();
    }
  }
  letFiguresLookAhead();
  // The ended touch is still in the list during this frame, so 1 means that the last finger is
  // going up. The wait is longer than the 0.15s in `Release`, so a late drop comes first.
  if (Input::touches().size() <= 1) after(0.25s, this, [this] { CheckClickedItems(); });
  AutoSaveIfDue();
}

void Touchmanager::Release(const TouchInstance& touch) {
  if (touch.currentCover) {
    for (Container* container : touch.currentCover->containerList) container->ToggleState();
    return;
  }
  const Ref<ItemBase> item = touch.itemBase;
  if (!item) return;
  if (item->parentContainer && item->targetPosition != Vec3(0)) return StopDragItem(item);
  // It has not found a place yet.
  afterUnbound(0.15s, item, [manager = Ref(this), item] {
    if (manager) manager->StopDragItem(item);
  });
}

void Touchmanager::StopDragItem(ItemBase* lastItemBase) {
  PortableItem* item = lastItemBase ? lastItemBase->portableItem.get() : nullptr;
  // An item whose raycaster is gone is not dropped again and keeps its place in `clickedItems` for
  // the check to settle.
  if (item && !item->destroyed() && item->raycaster) {
    item->StopDrag();
    std::erase(clickedItems, lastItemBase);
  }
  if (Input::touches().empty()) CheckClickedItems();
}

void Touchmanager::CheckClickedItems() {
  // The list is emptied first, so that the loop can push items back without disturbing what it
  // walks.
  for (const Ref<ItemBase>& item : std::exchange(clickedItems, {})) {
    if (!item || item->destroyed()) continue;
    if (item->portableItem->raycaster) {
      clickedItems.push_back(item);  // Another finger has it, or it is about to drop.
      continue;
    }
    item->portableItem->isPortable = true;
    Container* container = item->parentContainer;
    // The item names this container but the container does not hold it: only then is it put back.
    if (!container || container->Holds(item)) continue;
    container->AddItem(item);
    if (container->itemBase->environment == ItemBase::Environment::Water) item->ToggleSpriteRendererMaterial(false);
  }
}

bool Touchmanager::IsHeld(const ItemBase* item) const {
  return std::ranges::any_of(touchList, [item](const TouchInstance& touch) { return touch.itemBase == item; });
}

void Touchmanager::AutoSaveIfDue() {
  constexpr double interval = 20;

  // The clock is read on releases alone, so a long drag past the interval saves when a finger
  // lifts.
  if (Clock::now() - startTouchTime < interval) return;
  startTouchTime = Clock::now();
  WorldDataService::AutoSave();
}

void Touchmanager::ScaleVehicleControllerButtons() {
  constexpr float vanishingDistance = 35;
  constexpr float farthest = 28;

  if (!Vehicles::activeVehicle) return;
  const Camera* camera = cameraController->targetCamera;
  const float distance = std::abs(Vehicles::activeVehicle->position().x - camera->position().x);
  if (distance > Utils::getFrustrumSize(camera).x / 2 + Vehicles::activeVehicle->halfWidth) {
    putDriverOut();
    VehicleController::setButtonScale(0);
  }
  // Putting the driver out may have cleared `activeVehicle`.
  if (!Vehicles::activeVehicle) return;
  if (distance > farthest) return putDriverOut();
  // At 7 the scale is 0.8; at 28 it reaches 0.2, and beyond that the driver is put out.
  VehicleController::setButtonScale(1 - distance / vanishingDistance);
}

}  // namespace ringland
