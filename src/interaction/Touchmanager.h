#pragma once

#include "interaction/TouchControllerBase.h"

namespace ringland {

class CameraController;
class DrawingBoard;

/// Turns fingers into what happens in the world: taps, drags and drops, lids, scrolling. Which item a touch-down
/// picks is worked out by `TouchDown` (`SearchChildInContainer`, `SearchFrontTrigger`).
class Touchmanager : public TouchControllerBase {
 public:
  static inline Ref<Touchmanager> instance;
  /// The item of the finger that moved last.
  static inline Ref<ItemBase> currentItemBase;

  Ref<CameraController> cameraController;
  float autoMoveSpeed = 0.025F;
  int autoMoveBorder = 4;  ///< An item held this near the edge of the view scrolls it.

  std::vector<Ref<ItemBase>> clickedItems;  ///< Picked up and not yet dropped.
  Ref<ItemBase> clickedItem;                ///< Set by a prop for which this touch is a click and picks nothing up.
  Ref<DrawingBoard> drawingBoard;
  bool interactable = true;

  void describe(Fields& fields) override;
  void onFirstFrame() override;
  void update() override;

  void TouchBegan(Vec3 inputPos, int fingerID) override;
  void TouchMoved(Vec3 inputPos, int fingerID) override;
  void TouchRelease(Vec3 inputPos, int fingerID) override;

  using TouchControllerBase::getTouchInstance;
  void AddTouchInstance(ItemBase* itemBase, int fingerID);
  /// Gives an item that has just been made to the finger that is going down.
  void AddSpawnedItemBase(ItemBase* tempItemBase);
  /// Forgets `currentItemBase` and stops the scrolling at the edge.
  void DeleteTouchedItemBase();
  void StopDragItem(ItemBase* lastItemBase);
  /// Puts back whatever was picked up and has not come to lie anywhere.
  void CheckClickedItems();
  /// The drive buttons shrink as the camera leaves the vehicle, and at last the driver gets out.
  void ScaleVehicleControllerButtons();
  /// Touches are never locked.
  void setInteractable(bool /*enable*/) { interactable = true; }

 private:
  Vec3 WorldPoint(Vec3 inputPos) const;
  /// False when the touch ends there, as it has switched the item.
  bool Grab(ItemBase* item, Cover* cover);
  void PickUp(ItemBase* item, Vec3 point);
  void StartScroll(Vec3 inputPos, int fingerID);
  void MoveItem(TouchInstance& touch, Vec3 point);
  void ScrollAtEdge(Vec3 point);
  void Release(const TouchInstance& touch);
  void AutoSaveIfDue();
  bool IsHeld(const ItemBase* item) const;

  double startTouchTime = 0;  // Of the last autosave.
  int lastFingerID = 0;       // The finger that went down last, and where.
  Vec3 startTouchPos{0};
};

}  // namespace ringland
