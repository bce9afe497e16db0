/*
 * Poses long items by moving the spriteHolder inside the object, which leaves the object's own
 * position to the touch. SetDragRotation gives the carried pose; AddToContainer then picks a
 * resting pose from parentContainer: in a hand, on end or lying. It does nothing while the item
 * still counts as carried, so a drop has to set stopDrag before it asks for the pose. The classes
 * further down change the carried pose, swap pictures or switch a gadget on a tap.
 */
#include "world/ItemBases.h"

#include "platform/Engine.h"
#include "platform/render/ParticleSystem.h"
#include "props/BodyParts.h"
#include "world/Container.h"

namespace ringland {
namespace {

using Type = Container::ContainerType;

constexpr float quarterTurn = 90;

float carriedHeight(const RotatableItem& item) {
  constexpr float longestLifted = 2;
  constexpr float lift = 0.5F;
  return item.size.x / 2 + (item.size.x <= longestLifted ? lift : 0);
}

void poseInHand(RotatableItem& item, const CharacterHand& hand, Seconds time) {
  constexpr float gripInset = 0.2F;

  const float side = hand.handDirection == CharacterHand::HandDirection::right ? -1 : 1;
  item.object()->setLocalScale({item.flipXScale ? -1 : 1, side});
  // With handAngle 30 and baseAngle 0, a right hand gives -30 - 90 = -120 and a left one 30 - 90 =
  // -60.
  item.object()->setLocalAngle(side * item.handAngle + hand.baseAngle - quarterTurn);

  const Ref<Object> holder = item.spriteHolder;
  Vec3 grip(-item.size.x / 2 + gripInset, -item.size.y / 2, 0);
  // Shifting the holder by the negated grip point brings that point onto the object's origin,
  // about which the object is turned.
  if (item.handPosition) grip = {-Vec2(item.handPosition->localPosition()), holder->localPosition().z};
  holder->setLocalPosition(grip);
  holder->setLocalAngle(0);
  holder->setLocalScale(Vec2(1));
  tween(holder).moveLocalX(grip.x - item.smallItemDragOffset, time / 2).ease(Ease::outCubic).then([holder, grip, time] {
    tween(holder).moveLocalX(grip.x, time * 2).ease(Ease::outBounce);
  });
}

bool standsOnEnd(const RotatableItem& item, const Container& container) {
  if (container.Is(Type::hook, Type::hole)) return true;
  // A box that doesn't force it stands an item up when the item's base is wider than the box: 1.5
  // in a width of 1 stands, an equal width lies.
  return container.Is(Type::box) && (container.forceRotation || item.bottomBounds.size().x > container.width);
}

void poseOnEnd(RotatableItem& item, const Container& container, bool animate) {
  constexpr float hop = 0.6F;

  const bool handleUp = item.tool || item.toothbrush;
  const float side = handleUp ? 1 : -1;
  // A tool or toothbrush hangs below a hook, so its holder goes half a length down; in the other
  // cases it goes half a length up.
  const float y = handleUp && container.Is(Type::hook) ? -item.size.x / 2 : item.size.x / 2;
  const Ref<Object> holder = item.spriteHolder;
  holder->setLocalPosition({side * item.size.y / 2, y, 0});
  holder->setAngle(side * quarterTurn);
  if (!animate) return;
  tween(holder).moveLocalY(y + hop, 0.1s).ease(Ease::outCubic).then([holder, y] {
    tween(holder).scale(Vec2(1), 0.4s).ease(Ease::outBack);
    tween(holder).moveLocalY(y, 0.4s).ease(Ease::outBounce);
  });
}

}  // namespace

RINGLAND_COMPONENT(RotatableItem);

void RotatableItem::describe(Fields& fields) {
  PortableItem::describe(fields);
  fields("handAngle", handAngle)("isRotatable", isRotatable)("flipXScale", flipXScale);
}

void RotatableItem::onCreate() { Init(); }

void RotatableItem::onFirstFrame() {
  InitPortableItem(this);
  if (parentContainer) AddToContainer(0);
}

void RotatableItem::SetDragRotation(Vec3 touchPos) {
  // parentContainer still names the place the item is taken from; out of a hand the turn takes no
  // time.
  const Seconds time = parentContainer && parentContainer->characterHand ? 0s : 0.35s;
  object()->setPosition(touchPos);
  if (!isRotatable) return;
  cancelTweens(spriteHolder);
  tween(spriteHolder).rotateLocalTo(-quarterTurn, time).ease(Ease::outCubic);
  tween(spriteHolder).moveLocalY(carriedHeight(*this), time).ease(Ease::outCubic);
  tween(spriteHolder).moveLocalX(-size.y / 2, time).ease(Ease::outCubic);
}

void RotatableItem::AddToContainer(float animSpeed) {
  // A call that comes while the item is carried must not undo the pose of the drag.
  const bool carried = raycaster && itemState != ItemState::stopDrag;
  if (!spriteHolder || carried) return;
  const Seconds time(animSpeed);
  // A floating item's holder belongs to its life belt.
  if (!lifeBelt) cancelTweens(spriteHolder);
  cancelTweens(this);
  if (!parentContainer) return;

  if (parentContainer->characterHand) {
    poseInHand(*this, *parentContainer->characterHand, time);
  } else if (isRotatable && standsOnEnd(*this, *parentContainer)) {
    poseOnEnd(*this, *parentContainer, animSpeed > 0);
  } else {
    tween(spriteHolder).rotateLocalTo(0, time).ease(Ease::outBack);
    if (animSpeed <= 0) return;
    tween(spriteHolder).moveLocalX(defaultSpriteHolderPosition.x, time).ease(Ease::outCubic);
    if (!lifeBelt) Deactivate();
  }
}

void RotatableItem::SetDropRotation() {
  constexpr float poseTime = 0.2F;
  // In a hand, 0.2 becomes a slide of 0.1 s and a bounce back of 0.4 s. Being above zero, it also
  // enables the hop of an item put on end.
  AddToContainer(poseTime);
}

void RotatableItem::SetUpright() {
  if (!spriteHolder) return;
  // A flower is made standing on its plant, and lies as drawn once it is let go.
  RememberRestingPose();
  spriteHolder->setLocalPosition({-size.y, carriedHeight(*this), spriteHolder->localPosition().z});
  spriteHolder->setAngle(-quarterTurn);
}

RINGLAND_COMPONENT(Tool);

void Tool::describe(Fields& fields) {
  RotatableItem::describe(fields);
  fields("toolParticle", toolParticle);
}

// Leaves out the quarter turn of the base class. The zero angle undoes the tilt that poseInHand
// gave to the object.
void Tool::SetDragRotation(Vec3 touchPos) {
  object()->setPosition(touchPos);
  object()->setAngle(0);
  // Local, because a hand mirrors the tool until it has left it.
  if (spriteHolder) spriteHolder->setLocalAngle(0);
}

void Tool::StartParticle() { play(toolParticle); }

void Tool::StopParticle() { stop(toolParticle); }

RINGLAND_COMPONENT(ActiveHandItem);

void ActiveHandItem::describe(Fields& fields) {
  RotatableItem::describe(fields);
  fields("activeItem", activeItem)("inactiveItem", inactiveItem);
}

void ActiveHandItem::onCreate() {
  Init();
  activeHandItem = this;  // A hand that is restored asks before the first frame.
  ActivateItem(false);
}

void ActiveHandItem::ActivateItem(bool active) {
  setActive(activeItem, active);
  setActive(inactiveItem, !active);
}

RINGLAND_COMPONENT(ActivatableItem);

void ActivatableItem::describe(Fields& fields) {
  PortableItem::describe(fields);
  fields("dragable", dragable)("toggleState", toggleState);
}

void ActivatableItem::Toggle() {
  constexpr float tapReach = 0.25F;

  // Tells a tap from a drag by the distance from startPosition, which must therefore be set when
  // the touch begins. A shift of 0.1 still switches the gadget, one of 0.25 doesn't. A Static or
  // undragable gadget switches whatever the distance.
  if (dragable && state != State::Static && glm::distance(position(), startPosition) >= tapReach) return;
  lastToggleState = toggleState;
  // The new state is stored before the call, so an override of Activate or Deactivate already
  // reads it.
  toggleState = toggleState == ToggleState::on ? ToggleState::off : ToggleState::on;
  toggleState == ToggleState::on ? Activate() : Deactivate();
}

}  // namespace ringland
