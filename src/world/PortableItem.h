#pragma once

#include <array>
#include <optional>

#include "platform/time/Tween.h"
#include "world/ItemBase.h"

namespace ringland {

class DisposableParticle;
class ItemRaycaster;
class LifeBelt;
class TouchTrigger;
class TypeRaycaster;

/// An item that a finger can pick up, carry and drop.
class PortableItem : public ItemBase {
 public:
  enum class ItemState { inactive, startDrag, drag, stopDrag };
  enum class WaterBehaviour { Swim, Hover, Sink, Lies };
  enum class Alignment { bottom, top };

  // Set by content.
  Alignment alignment = Alignment::bottom;
  WaterBehaviour waterBehaviour = WaterBehaviour::Swim;
  std::vector<Ref<TouchTrigger>> triggerList;
  Bounds bottomBounds;               ///< Its footprint, from which the drop target is searched.
  Ref<SpriteRenderer> bottomSprite;  ///< Another way to give it: measured, then destroyed with its parent.
  Ref<Object> spriteHolder;          ///< Carries the pictures; lifting, posing and floating move this, not the item.
  Ref<Object> shadow;                ///< Shown while it stands on something.
  Ref<Object> textLabel;             ///< Stays readable when the item is mirrored.
  Ref<Object> eyelet;                ///< By which it hangs on a hook.
  Ref<Object> handPosition;          ///< Where a hand grips it.
  float lifeBeltOffset = 0;          ///< How deep it floats; 0 stands for half its height.
  int sliceCount = 3;
  float smallItemDragOffset = 0.7F;

  ItemState itemState = ItemState::inactive;
  bool isPortable = false;  ///< Whether a touch may pick it now.
  bool isInit = false;
  float spriteHolderOffset = 0;  ///< How far it is lifted.
  std::array<Tween, 2> lift;     ///< The lift's growth and rise, while they run.
  Vec3 defaultSpriteHolderPosition{0};
  Vec3 touchOffset{0};
  float lerpFactor = 0;
  bool firstContact = false;  ///< The landing of this fall has been heard.
  const ComponentType* restrictedClassType = nullptr;
  Ref<ItemRaycaster> raycaster;      ///< From the pick-up to the drop.
  Ref<TypeRaycaster> typeRaycaster;  ///< While it is carried as a tool.
  Ref<LifeBelt> lifeBelt;            ///< While it floats.
  std::vector<Ref<LifeBelt>> lifeBelts;
  Ref<DisposableParticle> dropParticle;

  /// Where a finger took it from, until the drop: let go where it was taken, it was only tapped.
  struct Taken {
    Ref<Container> container;  ///< The one it lay in at rest; none while it fell.
    Vec3 lay{0};               ///< Its place there, in the world.
    Vec3 poseShift{0};         ///< How far the carried pose moved it, to bring it under the finger.
    Vec3 held{0};              ///< Its place once picked up.
    // How it lay there, to be put back just so.
    Vec3 local{0};              ///< Its place in the container's own space.
    Vec3 saved{0};              ///< The place that its record gives.
    Vec2 scale{1};              ///< Its own scale, mirrored or not.
    float angle = 0;            ///< Its own rotation.
    int sortingOrder = 0;       ///< In front of what it is drawn.
    std::size_t listPlace = 0;  ///< Among the container's items, and among their records.
    std::size_t recordPlace = 0;
  };
  std::optional<Taken> taken;

  void describe(Fields& fields) override;
  void onCreate() override;
  void onFirstFrame() override;

  /// Makes it portable and sets the references that say what `extension` is. Calling it again does no harm.
  void InitPortableItem(PortableItem* extension);
  /// Once, before anything poses the pictures: where they rest, to which a drop brings them back.
  void RememberRestingPose();

  // Picking up. Touch positions are in the world.
  /// With `autoDrop` it looks for a place and drops by itself.
  void StartDrag(Vec3 touchPos, bool autoDrop);
  /// The short pick-up of an item that was made under the finger.
  void StartDragSpawnedItem(Vec3 touchPos);
  void Drag(Vec3 touchPos);
  /// Starts and ends the lift.
  void Activate();
  void Deactivate();
  void MoveBack();
  void AddTypeRaycaster();
  void RemoveTypeRaycaster();
  /// Switches the tools of one class in a carried figure's hands.
  void ToggleHandContentType(const ComponentType& currentType, bool activate);
  void SetSortingGroup(std::string_view layerName);
  void SetPortable(bool portable);
  void ToggleActivatableItem();
  void RotateTextLabel(float xScale);
  void SetItemState(ItemState newState) { itemState = newState; }
  void SetDropParticle(DisposableParticle* particle);
  void SetRestrictedClassType(const ComponentType* classType) { restrictedClassType = classType; }
  /// Shows the shadow exactly when it stands on something.
  void UpdateShadow();

  // Dropping.
  /// Puts it into `parentContainer` at `targetPosition`, which is in the world.
  void StopDrag();
  /// The fall, and the slide into a bin. Both take a position in its container.
  void DropItem(Vec3 pos);
  void MoveToTrash(Vec3 pos);
  void ReportGroundContact(float distance);
  void AddGroundParticle();
  void OnTweenComplete();
  /// Throws it out of its container, `xDiv` to the side of the holder, onto the ground or the water.
  void DropItemBase(const ComponentType* restrictedClassType, float xDiv, Vec3 startPosition);
  /// Shifts it and lets it find a place by itself. The caller takes it out of its container.
  void AutoDrop(float xDiv);

  // Floating.
  void SetWaterBehaviour(WaterBehaviour newState);
  void CheckLifeBelt();
  void AddLifeBelt(bool playDropAnim);
  void ClearLifeBeltList();
};

}  // namespace ringland
