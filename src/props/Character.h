#pragma once

#include "world/PortableItem.h"

namespace ringland {

class CharacterEyes;
class CharacterHand;
class CharacterLeg;
class CharacterMouth;

/// A person or an animal: it is carried about, fed, dressed, seated and put to bed. Its pictures face left.
class Character : public PortableItem {
 public:
  enum class CharacterType { human, animal };
  enum class SleepingState { awake, sleeping };
  enum class PositionState { standing, sitting };
  enum class Gender { male, female };
  enum class DragDirection { left, right };

  // Set by content. Every body part may be missing.
  CharacterType characterType = CharacterType::human;
  Gender gender = Gender::male;
  Ref<CharacterEyes> eyes;
  Ref<CharacterMouth> mouth;
  Ref<CharacterHand> leftHand, rightHand;
  Ref<CharacterLeg> leftLeg, rightLeg;
  Ref<Container> saddle;
  Ref<Object> face, haircut;  ///< What a chili turns red.
  float bottomOffset = 0.7F;  ///< How far its feet hang below a seat.

  SleepingState sleepingState = SleepingState::awake;
  PositionState positionState = PositionState::standing;
  DragDirection dragDirection = DragDirection::left;
  Vec3 lastDragPosition{0};

  void describe(Fields& fields) override;
  void onFirstFrame() override;
  void onDestroy() override;

  /// Lies down within `speed` seconds and falls asleep.
  void GotToBed(float speed);
  void WakeUp();
  void AddToSeat();
  void RemoveFromSeat();

  // A mount looks where it is being carried.
  void StartDragCharacter();
  void DragCharacter();
  void StopDragCharacter();
  void SetDirection();

  /// Steams and turns red for some seconds.
  Routine eatChili();
  void DeleteItem();
  /// What the "left" or "right" hand holds; see `CharacterHand::SearchContent`.
  ItemBase* SearchHandContent(const ComponentType& contentType, std::string_view handDir) const;

 protected:
  /// Registers it and, if it starts on a seat, sits it down.
  void JoinWorld();

 private:
  void PoseHolder(float angle, Vec2 place, Seconds time);
  void Blush(Color color);
  bool IsAtDentist() const;
};

}  // namespace ringland
