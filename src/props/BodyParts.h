#pragma once

#include "platform/time/Tween.h"
#include "props/Character.h"
#include "world/Container.h"

namespace ringland {

/// Eyes that blink, sleep and follow a finger.
class CharacterEyes : public Component {
 public:
  Ref<Object> openEyes, closedEyes;
  Ref<Object> sprites;  ///< The pupils.
  bool winking = false;
  bool isSleeping = false;

  void describe(Fields& fields) override;
  void onFirstFrame() override;
  void onDestroy() override { StopTweens(); }

  void StartWinking();
  /// They stay as they are, open or closed.
  void StopWinking();
  /// Each of these two schedules the other.
  void OpenEyes();
  void CloseEyes();
  void SleepEyes();
  /// A picture shows when its value is above 0.
  void SetEyeRenderer(int openAlpha, int closeAlpha);
  /// One small step towards a point of the world.
  void TriggerEyes(Vec3 touchPos);
  void ResetEyes();
  void StopTweens();

 private:
  Tween returning;
};

/// Opens for food and eats it.
class CharacterMouth : public Container {
 public:
  Ref<Object> open;  ///< Drawn over `close`, which always shows.
  Ref<Object> close;
  Ref<Character> character;
  int count = 0;  ///< Chewing steps so far.

  void describe(Fields& fields) override;
  void onCreate() override;

  void openMouth();
  void closeMouth();
  void EatItemBase(ItemBase* foodItemBase);
  /// One chewing step, which schedules the next.
  void Eat();
};

/// Holds one item, and reaches for what is offered. It lies below its arm and has a round collider.
class CharacterHand : public Container {
 public:
  enum class HandDirection { left, right };
  enum class RotationDirection { up, down };

  HandDirection handDirection = HandDirection::left;  ///< As the child sees it.
  RotationDirection rotationDirection = RotationDirection::up;
  Ref<Character> character;  ///< Without one it never reaches.
  Ref<Object> armTranform;
  Ref<Object> containerTransform;  ///< The parent of what it holds.

  float baseAngle = 0;  ///< How far a held item leans outwards.
  Ref<Collider> handCollider;
  Vec2 defaultColliderPosition{0};
  bool activated = false;  ///< The arm is raised.

  void describe(Fields& fields) override;
  void onCreate() override;

  /// Lets go of what it holds, to make room.
  void ToggleItem(ItemBase* newItem);
  /// Raises or lowers the arm.
  void React(bool enable);
  void Reset();
  void ResetHandCollider();
  /// What it holds, whatever that is, provided `contentType` is a kind of tool that works in a hand.
  ItemBase* SearchContent(const ComponentType& contentType) const;

 private:
  float Outwards() const { return handDirection == HandDirection::right ? 1 : -1; }
  void Raise();
  void Lower(Ease ease);
  void SlideCollider(Vec2 center);
};

/// Wears one hat. A hat that is at least as wide as its collider hides the hair.
class CharacterHead : public Container {
 public:
  Ref<Object> haircut;

  void describe(Fields& fields) override;
  void onCreate() override { Init(this); }

  /// `placed` is false for a hat that is restored with the world.
  void ToggleItem(ItemBase* newItem, bool placed);
  void HideHairCut() { ToggleHaircut(false); }
  void ToggleHaircut(bool visible);
  void ResetHaicut();
};

/// Wears one pair of `Glasses`.
class CharacterGlases : public Container {
 public:
  void onCreate() override;
  void ToggleItem(ItemBase* newItem);
};

/// Swings out when its figure sits down.
class CharacterLeg : public Component {
 public:
  enum class Direction { left, right };

  Direction direction = Direction::left;  ///< A `left` leg swings anticlockwise.
  Vec3 defaultPosition{0};

  void describe(Fields& fields) override;
  void onCreate() override { defaultPosition = object()->localPosition(); }

  void SetSeatPosition();
  void ResetPosition();

 private:
  void Swing(float angle, float shift, Seconds time);
};

class Glasses : public PortableItem {
 public:
  Ref<Object> eyeLevelTransform;  ///< Marks the middle of the lenses; destroyed at creation.
  bool divingGoggles = false;     ///< Their wearer goes under water.
  Vec3 eyeLevel{0};

  void describe(Fields& fields) override;
  void onCreate() override;
};

/// Lays an egg a moment after she is put on a nest.
class Chicken : public Character {
 public:
  Ref<AudioSource> audioSource;
  Ref<ItemBase> egg;  ///< The one she has laid since she sat down.

  void describe(Fields& fields) override;
  void onFirstFrame() override { JoinWorld(); }

  void StartBrood();
  void AddEgg();
  void RemoveFromNest();

 private:
  void Hop();
};

}  // namespace ringland
