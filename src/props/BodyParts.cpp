/*
 * Animates the parts of a figure and makes room in the slots that hold its things. A slot pushes
 * off its old item first; a hand then moves its arm, and a head shows or hides the hair. Blinking
 * and chewing are chains of delayed calls in which one step schedules the next, bound to the part
 * itself. Cancelling an object's tweens drops its delayed calls too, so the methods here cancel
 * first and schedule afterwards; the other order would wipe out the step just planned.
 */
#include "props/BodyParts.h"

#include <algorithm>
#include <array>
#include <utility>

#include "interaction/ItemRaycaster.h"
#include "platform/Backwards.h"
#include "platform/Engine.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/render/Renderer.h"
#include "platform/time/Routine.h"
#include "sound/SoundFX.h"
#include "world/ItemActions.h"

namespace ringland {

RINGLAND_COMPONENT(CharacterEyes);
RINGLAND_COMPONENT(CharacterMouth);
RINGLAND_COMPONENT(CharacterHand);
RINGLAND_COMPONENT(CharacterHead);
RINGLAND_COMPONENT(CharacterGlases);
RINGLAND_COMPONENT(CharacterLeg);
RINGLAND_COMPONENT(Glasses);
RINGLAND_COMPONENT(Chicken);

namespace {

// SetEyeRenderer only asks whether a value is above 0, so the pictures switch and do not fade.
constexpr int opaque = 255;
constexpr Seconds longestStare = 2s;
// Shared by the arm's swing and the collider's slide, so that both arrive together.
constexpr Seconds reachTime = 0.4s;
constexpr float besideTheHead = 1;

/// Empties a slot; what it held is shifted sideways and finds a new place by itself.
void pushOff(Container& slot, float shift) {
  // A copy, so that the loop holds whatever AutoDrop and RemoveItem do to the slot's own list.
  const auto held = slot.items;
  for (const Ref<ItemBase>& item : backwards(held)) {
    if (!item || !item->portableItem) continue;
    item->portableItem->AutoDrop(shift);
    slot.RemoveItem(item);
  }
  // Also clears the entries skipped above: empty ones and those without a portableItem.
  slot.items.clear();
}

}  // namespace

// Eyes

void CharacterEyes::describe(Fields& fields) {
  fields("openEyes", openEyes)("closedEyes", closedEyes)("sprites", sprites);
}

// The flag makes the order of first frames harmless. If Character::GotToBed ran before, isSleeping
// is set and the eyes stay shut; if it runs later, its SleepEyes cancels the blink planned here.
void CharacterEyes::onFirstFrame() {
  if (isSleeping) {
    SleepEyes();
  } else {
    StartWinking();
  }
}

// Two blinks are pending after this, and the earlier one wins, because closing cancels the other.
// If OpenEyes draws 1.5 s and the extra call 0.3 s, the eyes close at 0.3 s and the call for 1.5 s
// is dropped. The extra call must follow OpenEyes, which cancels whatever was planned before it.
void CharacterEyes::StartWinking() {
  winking = true;
  OpenEyes();
  // An early first blink, so that figures who appear together do not blink together.
  after(Seconds{Random::range(0, longestStare.count())}, this, [this] { CloseEyes(); });
}

void CharacterEyes::StopWinking() {
  winking = false;
  cancelTweens(this);
}

void CharacterEyes::OpenEyes() {
  constexpr Seconds shortestStare = 0.8s;

  SetEyeRenderer(opaque, 0);
  cancelTweens(this);
  after(Seconds{Random::range(shortestStare.count(), longestStare.count())}, this, [this] { CloseEyes(); });
}

// The reopening is scheduled after SleepEyes, whose cancelling would otherwise remove it and leave
// the eyes shut.
void CharacterEyes::CloseEyes() {
  constexpr Seconds blinkTime = 0.25s;

  SleepEyes();
  after(blinkTime, this, [this] { OpenEyes(); });
}

// Drops the pending blink as well, so that no delayed OpenEyes wakes a sleeper.
void CharacterEyes::SleepEyes() {
  cancelTweens(this);
  SetEyeRenderer(0, opaque);
}

void CharacterEyes::SetEyeRenderer(int openAlpha, int closeAlpha) {
  setActive(openEyes, openAlpha > 0);
  setActive(closedEyes, closeAlpha > 0);
}

// Moves the pupils a tenth of the remaining way, so repeated calls ease towards the finger. With
// the pupils at 0 and a finger 5 units to the right, the target is 0.15; the first call gives
// 0.015, the second 0.0285. The return started by ResetEyes is cancelled first, or it would pull
// against these steps.
void CharacterEyes::TriggerEyes(Vec3 touchPos) {
  constexpr float pupilTravel = 0.03F;
  constexpr float easing = 0.1F;

  if (!sprites) return;
  cancelTweens(sprites);
  Vec3 target{Vec2(touchPos - position()) * pupilTravel, 0};
  // The target is a local place, and in a mirrored figure local x runs the other way.
  if (object()->pose().mirrored()) target.x = -target.x;
  sprites->setLocalPosition(glm::mix(sprites->localPosition(), target, easing));
}

void CharacterEyes::ResetEyes() {
  // This is asked for in every frame of a touch nearby; starting over each time would keep the pupils from moving.
  if (!sprites || returning.running() || sprites->localPosition() == Vec3{0}) return;
  returning = tween(sprites).moveLocal(Vec3{0}, 1s).ease(Ease::outCubic);
}

void CharacterEyes::StopTweens() {
  if (!sprites) return;
  cancelTweens(sprites);
  cancelTweens(this);
}

// Mouth

void CharacterMouth::describe(Fields& fields) {
  Container::describe(fields);
  fields("open", open)("close", close);
}

void CharacterMouth::onCreate() {
  Init(this);
  closeMouth();
  if (itemBase) character = itemBase->get<Character>();
}

void CharacterMouth::openMouth() {
  if (open && close) open->setActive(true);
}

void CharacterMouth::closeMouth() {
  if (open && close) open->setActive(false);
}

// Cancelling and setting count to 0 lets a second bite start a full round of chewing instead of
// joining the one under way. Eat uses `open` unchecked, so the return for a missing picture has to
// come before it.
void CharacterMouth::EatItemBase(ItemBase* foodItemBase) {
  SoundFX::playSingleSound("eating", worldSounds);
  cancelTweens(this);
  count = 0;
  foodItemBase->DestroyItem();
  burst("Eat", position());
  if (!open || !close) return;
  if (character && foodItemBase->GetFeature(ItemBase::Features::chili)) startRoutine(character->eatChili());
  Eat();
}

void CharacterMouth::Eat() {
  // An odd number, so that the mouth that opened for the food ends closed.
  constexpr int chewingSteps = 9;

  // The first step comes at once and the ninth 8 * 0.15 = 1.2 s later. From an open mouth, steps
  // 1, 3, 5, 7 and 9 close it.
  cancelTweens(this);
  open->setActive(!open->activeSelf());
  if (++count < chewingSteps) after(0.15s, this, [this] { Eat(); });
}

// Hands

void CharacterHand::describe(Fields& fields) {
  Container::describe(fields);
  fields("handDirection", handDirection)("rotationDirection", rotationDirection)("character", character);
  fields("armTranform", armTranform)("containerTransform", containerTransform);
}

void CharacterHand::onCreate() {
  constexpr float lean = 25;

  Init(this);
  // Gives 25 for a left hand and -25 for a right one.
  baseAngle = -lean * Outwards();
  handCollider = get<Collider>();
  // The resting place from which Raise and ResetHandCollider reckon; it has to be read before the
  // first slide.
  if (handCollider) defaultColliderPosition = handCollider->center;
}

void CharacterHand::ToggleItem(ItemBase* newItem) {
  pushOff(*this, 0);
  if (newItem) {
    Reset();
  } else {
    React(false);
  }
}

// Asking for the state it is already in does nothing, so repeated calls do not restart the swing.
// `activated` changes when a swing begins, not when it ends.
void CharacterHand::React(bool enable) {
  if (!character || enable == activated) return;
  if (enable) {
    Raise();
  } else {
    Lower(Ease::outCubic);
    ItemRaycaster::ResetCurrentHand(this);
  }
}

void CharacterHand::Reset() { Lower(Ease::outBack); }

void CharacterHand::Raise() {
  constexpr float reachAngle = 35;
  constexpr Vec2 maleSlide{0.88F, 0.07F};
  constexpr Vec2 femaleSlide{0.76F, 0.08F};

  activated = true;
  cancelTweens(armTranform);
  // A local angle, so that it mirrors with the figure.
  const float angle = reachAngle * (rotationDirection == RotationDirection::up ? Outwards() : -Outwards());
  tween(armTranform).rotateLocalTo(angle, reachTime).ease(Ease::outCubic);
  // The collider slides against the swing. Else it would leave the offered item, and the arm would flap.
  const Vec2 slide = character->gender == Character::Gender::female ? femaleSlide : maleSlide;
  SlideCollider(defaultColliderPosition - Vec2{slide.x * Outwards(), slide.y});
}

void CharacterHand::Lower(Ease ease) {
  activated = false;
  cancelTweens(armTranform);
  tween(armTranform).rotateLocalTo(0, reachTime).ease(ease);
  ResetHandCollider();
}

void CharacterHand::ResetHandCollider() { SlideCollider(defaultColliderPosition); }

// Starts from the present centre, so a slide broken off halfway goes on without a jump. Cancelling
// on the hand leaves the swing alone, because that belongs to armTranform.
void CharacterHand::SlideCollider(Vec2 center) {
  if (!handCollider) return;
  const auto place = [this](Vec3 step) {
    handCollider->center = step;
    // Has to follow each change of the centre, so that the collider learns of its new shape.
    handCollider->reshaped();
  };
  cancelTweens(this);
  tween(this).value(Vec3{handCollider->center, 0}, Vec3{center, 0}, reachTime, place).ease(Ease::outCubic);
}

// The type asked for is checked against the list, not against the held item: asked for a Knife, a
// hand with a SeedBag returns the bag. A caller that needs one certain tool must look at the
// result itself.
ItemBase* CharacterHand::SearchContent(const ComponentType& contentType) const {
  constexpr std::array handTools{"SeedBag", "ChainSaw", "InteractiveContainer", "PaintBrush", "Knife", "CarvingKnife"};

  const auto isAskedFor = [&](const char* tool) { return ComponentType::named(tool) == &contentType; };
  return !items.empty() && std::ranges::any_of(handTools, isAskedFor) ? items.front().get() : nullptr;
}

// Head and glasses

void CharacterHead::describe(Fields& fields) {
  Container::describe(fields);
  fields("haircut", haircut);
}

void CharacterHead::ToggleItem(ItemBase* newItem, bool placed) {
  if (!newItem) return;
  // A hiding still pending from an earlier hat must not strike after a narrower one has shown the
  // hair again.
  cancelTweens(this);
  pushOff(*this, besideTheHead);
  // Equal widths count as covering: on a head 1 wide, a hat of 1 hides the hair and one of 0.9
  // leaves it visible.
  const bool coversHair = newItem->portableItem && width <= newItem->portableItem->bottomBounds.size().x;
  if (coversHair && placed) {
    after(0.25s, this, [this] { HideHairCut(); });
    playWorldSound("pop");
  } else {
    ToggleHaircut(!coversHair);
  }
}

void CharacterHead::ToggleHaircut(bool visible) { setActive(haircut, visible); }

void CharacterHead::ResetHaicut() {
  cancelTweens(this);
  ToggleHaircut(true);
}

void CharacterGlases::onCreate() {
  Init(this);
  SetCompatibleClassType(&componentType<Glasses>());
}

void CharacterGlases::ToggleItem(ItemBase* /*newItem*/) { pushOff(*this, besideTheHead); }

void Glasses::describe(Fields& fields) {
  PortableItem::describe(fields);
  fields("eyeLevelTransform", eyeLevelTransform)("divingGoggles", divingGoggles);
}

void Glasses::onCreate() {
  PortableItem::onCreate();
  if (!eyeLevelTransform) return;
  // Read before the marker is destroyed. Without a marker eyeLevel stays 0.
  eyeLevel = eyeLevelTransform->localPosition();
  destroy(eyeLevelTransform);
}

// Legs

void CharacterLeg::describe(Fields& fields) { fields("direction", direction); }

void CharacterLeg::SetSeatPosition() {
  constexpr float seatAngle = 40;
  constexpr float seatShift = 0.15F;

  const float side = direction == Direction::left ? 1 : -1;
  Swing(seatAngle * side, seatShift * side, 0.5s);
}

void CharacterLeg::ResetPosition() { Swing(0, 0, 0.15s); }

// The shift counts from defaultPosition, not from the present place, so sitting down twice does
// not add up. A left leg resting at x 0.3 goes to 0.45 and turns to 40.
void CharacterLeg::Swing(float angle, float shift, Seconds time) {
  cancelTweens(this);
  tween(this).rotateLocalTo(angle, time).ease(Ease::outCubic);
  tween(this).moveLocalX(defaultPosition.x + shift, time).ease(Ease::outCubic);
}

// The hen

namespace {
constexpr float eggDepth = 0.1F;
}

void Chicken::describe(Fields& fields) {
  Character::describe(fields);
  fields("audioSource", audioSource);
}

// The laying is bound to the hen: cancelling her tweens within the 2.5 s means no egg.
void Chicken::StartBrood() {
  constexpr Seconds broodingTime = 2.5s;

  SetPortable(false);
  after(broodingTime, this, [this] { AddEgg(); });
}

// The resting height is read once and handed to the fall, so from y 0.5 she rises to 1.5 and
// bounces back to exactly 0.5.
void Chicken::Hop() {
  constexpr float hopHeight = 1;

  const float rest = object()->localPosition().y;
  tween(this).moveLocalY(rest + hopHeight, 0.2s).ease(Ease::inSine).then([this, rest] {
    tween(this).moveLocalY(rest, 0.35s).ease(Ease::outBounce);
  });
}

void Chicken::AddEgg() {
  play(audioSource);
  Hop();
  egg = makeLooseItem(parentContainer, "egg", {0, 0, -eggDepth});
  if (!egg || !egg->sortingGroup || !sortingGroup) return;
  egg->sortingGroup->sortingLayer = sortingGroup->sortingLayer;
  // One below the hen in the same layer, so she is drawn over her egg.
  egg->sortingGroup->order = sortingGroup->order - 1;
}

void Chicken::RemoveFromNest() {
  // Takes the egg out of the field first, so a second call finds nothing and cannot move it again.
  const Ref<ItemBase> laid = std::exchange(egg, nullptr);
  // The child may have taken it from under her, and then it stays where it was put.
  if (!laid || laid->parentContainer || laid->object()->parent() != object()->parent()) return;
  laid->object()->setLocalPosition({0, 0, eggDepth});
  laid->SetSortingOrder(0);
}

}  // namespace ringland
