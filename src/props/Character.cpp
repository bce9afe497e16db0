/*
 * Ties a figure to its world and its container: it registers itself, then sits or lies down
 * according to the container it is in. Poses turn and shift spriteHolder, while the object keeps
 * its own place; eyes, mouth, legs and hands are told to follow and may be missing. A drag only
 * turns figures with a saddle, measured from lastDragPosition.
 */
#include "props/Character.h"

#include "platform/Engine.h"
#include "platform/render/ParticleSystem.h"
#include "platform/time/Routine.h"
#include "props/BodyParts.h"
#include "sound/SoundFX.h"
#include "world/World.h"

namespace ringland {

using ContainerType = Container::ContainerType;

RINGLAND_COMPONENT(Character);

void Character::describe(Fields& fields) {
  PortableItem::describe(fields);
  fields("characterType", characterType)("gender", gender)("eyes", eyes)("mouth", mouth);
  fields("leftHand", leftHand)("rightHand", rightHand)("leftLeg", leftLeg)("rightLeg", rightLeg);
  fields("saddle", saddle)("face", face)("haircut", haircut)("bottomOffset", bottomOffset);
}

void Character::onFirstFrame() {
  JoinWorld();
  // Kept out of JoinWorld, so Chicken, whose first frame calls only that, does not lie down here.
  // The 0 leaves no time for a transition: the figure was already in bed.
  if (parentContainer && parentContainer->Is(ContainerType::bed)) GotToBed(0);
}

void Character::JoinWorld() {
  InitPortableItem(this);
  if (World::instance) World::instance->RegisterCharacter(this);
  if (parentContainer && parentContainer->Is(ContainerType::seat, ContainerType::toiletSeat)) AddToSeat();
}

void Character::onDestroy() {
  // The world may be gone before its figures.
  if (World::instance) World::instance->RemoveCharacter(this);
}

// One cancel serves all three tweens. Between them it would drop the ones already started, as they
// share the object.
void Character::PoseHolder(float angle, Vec2 place, Seconds time) {
  cancelTweens(spriteHolder);
  tween(spriteHolder).rotateLocalTo(angle, time).ease(Ease::outCubic);
  tween(spriteHolder).moveLocalX(place.x, time).ease(Ease::outCubic);
  tween(spriteHolder).moveLocalY(place.y, time).ease(Ease::outCubic);
}

// `speed` is a duration in seconds. A figure of height 3 with scale 1 turns to 90 and shifts to
// (1.5, 1); mirrored, with scale -1, it turns to -90 and shifts to (-1.5, 1).
void Character::GotToBed(float speed) {
  constexpr float lyingAngle = 90;
  constexpr float mattressHeight = 1;

  const float side = object()->localScale().x >= 1 ? 1 : -1;
  PoseHolder(lyingAngle * side, {side * size.y / 2, mattressHeight}, Seconds{speed});
  sleepingState = SleepingState::sleeping;
  if (eyes) {
    eyes->isSleeping = true;
    eyes->SleepEyes();
  }
  playWorldSound("doorCarpet");
}

void Character::WakeUp() {
  PoseHolder(0, {0, 0}, 0.35s);
  sleepingState = SleepingState::awake;
  if (eyes) {
    eyes->isSleeping = false;
    eyes->StartWinking();
  }
}

// Goes by the container's name, so renaming that object would keep the mouth shut in the chair.
bool Character::IsAtDentist() const { return parentContainer && parentContainer->name() == "DentistContainer"; }

void Character::AddToSeat() {
  for (CharacterLeg* leg : {leftLeg, rightLeg}) {
    if (leg) leg->SetSeatPosition();
  }
  positionState = PositionState::sitting;
  if (mouth && IsAtDentist()) mouth->openMouth();
}

// Must run while parentContainer is still the seat, or IsAtDentist fails and the mouth stays open.
void Character::RemoveFromSeat() {
  for (CharacterLeg* leg : {leftLeg, rightLeg}) {
    if (leg) leg->ResetPosition();
  }
  positionState = PositionState::standing;
  spriteHolder->setLocalPosition(Vec3{0});
  if (mouth && IsAtDentist()) mouth->closeMouth();
}

void Character::StartDragCharacter() {
  if (!saddle || saddle->items.empty()) return;
  SetDirection();
  lastDragPosition = position();
}

void Character::DragCharacter() {
  constexpr float turningDistance = 0.2F;

  // Shorter moves leave lastDragPosition alone, so they add up and a trembling finger does not
  // flip the figure. From x 1 to 0.9 nothing happens; at 0.75 the distance is 0.25 and it turns
  // left.
  if (!saddle || glm::distance(lastDragPosition, position()) <= turningDistance) return;
  const float travel = position().x - lastDragPosition.x;
  lastDragPosition = position();
  // A move straight up or down passes the distance test but names no side, so the old direction
  // stays.
  if (travel == 0) return;
  dragDirection = travel < 0 ? DragDirection::left : DragDirection::right;
  // Also without a change of direction, because the pick-up has turned it to the left.
  SetDirection();
}

void Character::StopDragCharacter() {
  // Comes first, as a running tween would overwrite the values set below.
  cancelTweens(spriteHolder);
  spriteHolder->setLocalPosition(Vec3{0});
  // That may have cancelled its getting up from a bed.
  spriteHolder->setLocalAngle(0);
}

// Unmirrored figures face left, so right is -1. GotToBed reads this sign to choose its side.
void Character::SetDirection() { object()->setLocalScale({dragDirection == DragDirection::right ? -1 : 1, 1}); }

void Character::Blush(Color color) {
  tween(face).color(color, 1s);
  tween(haircut).color(color, 1s);
}

// Steam starts at 0 s and the blush at 1 s, full by 2 s. At 7 s the steam stops and the colour
// begins its way back, which takes until 8 s.
Routine Character::eatChili() {
  constexpr Color burning{1, 0.35F, 0.35F, 1};

  const Ref<Object> pot = object()->child("steam_pot");
  const Ref<ParticleSystem> steam = pot ? pot->get<ParticleSystem>() : nullptr;
  play(steam);
  co_await 1s;
  Blush(burning);
  co_await 6s;
  Blush(Color{});
  stop(steam);
}

void Character::DeleteItem() {
  if (eyes) eyes->StopTweens();
}

// Any other word than these two, or a missing hand, gives null.
ItemBase* Character::SearchHandContent(const ComponentType& contentType, std::string_view handDir) const {
  if (handDir == "left" && leftHand) return leftHand->SearchContent(contentType);
  if (handDir == "right" && rightHand) return rightHand->SearchContent(contentType);
  return nullptr;
}

}  // namespace ringland
