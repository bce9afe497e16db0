/*
 * Runs a shooting game on two flags: whether the curtains are open and whether a game is on. A
 * game needs open curvtains to start, and closing them ends it. While it is on, the holders move
 * and their targets are Static, which a target must be to be shot. A shot moves the target on
 * record from its holder to the prize shelf at once and then lets it fly; 1.4 seconds later it is
 * placed on the shelf and becomes Portable.
 */
#include "props/ShootingGallery.h"

#include <utility>

#include "platform/Engine.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Rig.h"
#include "props/PushButton.h"
#include "world/Container.h"
#include "world/ItemActions.h"
#include "world/World.h"

namespace ringland {

RINGLAND_COMPONENT(ShootingBar);
RINGLAND_COMPONENT(ShootingBox);
RINGLAND_COMPONENT(ShootingCurtain);

void ShootingBar::describe(Fields& fields) {
  PortableItem::describe(fields);
  fields("speed", speed)("start", start)("finish", finish)("shootingBoxes", shootingBoxes);
  fields("container01", container01)("container02", container02)("container03", container03);
  fields("container04", container04)("container05", container05);
  fields("mainContainer", mainContainer)("ShotHolder", ShotHolder)("spawnParticle", spawnParticle);
  fields("open", open)("close", close)("spawn", spawn)("music", music)("falling", falling);
  fields("switchButton", switchButton)("button", button)("shootingButton", shootingButton);
  fields("skeletonAnimationLeft", skeletonAnimationLeft)("skeletonAnimationRight", skeletonAnimationRight);
}

void ShootingBar::onFirstFrame() {
  ShowHolders(false);
  PlayCurtains("closed", true);
  SetMask(true);
  switchButton->callback = [this] { TogglePlayMode(); };
  afterUnbound(1s, this, [this] { DelayToggleRenderer(); });
}

void ShootingBar::update() {
  if (!shootingBarON) return;
  for (const Container* holder : Holders()) {
    Object& moving = *holder->object();
    // A holder that is sent back still takes this frame's step, as its local position is read
    // after the jump. Holders move towards lower x, so `finish` has to lie at a lower x than
    // `start`.
    if (moving.position().x < finish->position().x) moving.setPosition(start->position());
    moving.setLocalX(moving.localPosition().x - speed * Clock::deltaTime);
  }
}

void ShootingBar::TogglePlayMode() {
  if (shootingBarON) {
    stopMoving();
  } else {
    startMoving();
  }
}

void ShootingBar::startMoving() {
  DipButton();
  if (!curtainOpen) return;
  music->loop = true;
  music->play();
  SetRunning(true);
}

// CurtainClose calls this too, so the button also dips when the curtains close with no game on.
void ShootingBar::stopMoving() {
  DipButton();
  music->stop();
  SetRunning(false);
}

void ShootingBar::CurtainOpen() {
  curtainOpen = true;
  cancelTweens(container01);  // The holders may be about to be hidden.
  ShowHolders(true);
  PlayCurtains("opening");
  open->play();
  for (Container* holder : Holders()) holder->EnableChildItems(true);
}

void ShootingBar::CurtainClose() {
  constexpr Seconds closingTime{0.5F};

  curtainOpen = false;
  // Bound to `container01` so that CurtainOpen can cancel it. Otherwise curtains reopened after
  // 0.3 s would lose their holders at 0.5 s.
  after(closingTime, container01, [this] { ShowHolders(false); });
  PlayCurtains("closing");
  close->play();
  stopMoving();
  for (Container* holder : Holders()) holder->EnableChildItems(false);
}

void ShootingBar::DelayToggleRenderer() {
  // The timer behind this call is unbound, so the world and the stand are looked up again before
  // anything is touched.
  if (World::instance && findObject(name())) ToggleSpriteRendererMaterial(true);
}

std::array<Container*, 5> ShootingBar::Holders() const {
  return {container01, container02, container03, container04, container05};
}

void ShootingBar::ShowHolders(bool shown) {
  for (const Container* holder : Holders()) setActive(holder, shown);
}

void ShootingBar::PlayCurtains(std::string_view animation, bool loop) {
  skeletonAnimationLeft->play(animation, loop);
  skeletonAnimationRight->play(animation, loop);
}

void ShootingBar::DipButton() { dipAndLockButton(button, {.rest = 3.22F, .pressed = 3.33F}, 0.4s, shootingButton); }

void ShootingBar::SetRunning(bool running) {
  shootingBarON = running;
  for (ShootingBox* box : shootingBoxes) box->ToggleContainer(running);
}

void ShootingBox::describe(Fields& fields) {
  SwitchBase::describe(fields);
  fields.nearest("container", container).nearest("shootingBar", shootingBar);
  fields("animCurve", animCurve)("shootingSound", shootingSound);
}

void ShootingBox::onFirstFrame() {
  callback = [this] { OnClick(); };
  container->SetAddCallback([this] { OnAddItem(); });
}

void ShootingBox::ToggleContainer(bool enable) {
  if (container->items.empty()) return;
  container->items.front()->state = enable ? ItemBase::State::Static : ItemBase::State::Portable;
}

void ShootingBox::OnAddItem() {
  // A target put into a holder during a game is locked at once; one added before is locked when
  // the game starts.
  if (shootingBar->shootingBarON) ToggleContainer(true);
}

void ShootingBox::OnClick() {
  constexpr Seconds untilPrize{1.4F};

  // `item` stays set from the shot until SpawnNewItem takes it, so further taps on this box do
  // nothing for those 1.4 seconds, even if its holder has been filled again.
  if (item || !HasLockedTarget()) return;
  item = container->items.front();
  PlayShot();
  AwardTarget();
  LaunchTarget();
  invokeAfter(untilPrize, [this] { SpawnNewItem(); });
}

bool ShootingBox::HasLockedTarget() const {
  if (container->items.empty()) return false;
  const PortableItem* target = container->items.front()->portableItem;
  return target && target->state == ItemBase::State::Static && target->itemState == PortableItem::ItemState::inactive;
}

void ShootingBox::PlayShot() {
  constexpr Seconds soundsOverlap{0.5F};
  constexpr Vec3 toTargetCentre{0, 0.7F, 0};

  shootingSound->play();
  // The falling sound starts 0.5 s before the shot's ends: after 0.7 s for a shot of 1.2 s.
  invokeAfter(shootingSound->length() - soundsOverlap, [this] { shootingBar->falling->play(); });
  burst("konfetti_poof", position() + toTargetCentre);
}

// On record the prize is on the shelf from the shot on, so that a save during its flight does not lose it.
void ShootingBox::AwardTarget() {
  container->RemoveItemFormListAndData(item);
  shootingBar->mainContainer->AddToItemFormListAndData(item);
  // Zero is also the local position that SpawnNewItem gives the prize, so record and shelf agree.
  item->targetPosition = Vec3{0};
  item->SetItemData();
}

void ShootingBox::LaunchTarget() {
  constexpr Seconds flightTime{0.7F};
  constexpr float flightWidth = 1.5F;
  constexpr float landingY = 1;

  Object* target = item->object();
  // The new parent comes before the tweens, because their goals are local to it: from local x 2
  // the target flies to 3.5. It also no longer glides along with its holder.
  target->setParent(shootingBar->ShotHolder);
  tween(target).moveLocalX(target->localPosition().x + flightWidth, flightTime);
  tween(target).moveLocalY(landingY, flightTime).ease(animCurve);
}

void ShootingBox::SpawnNewItem() {
  play(shootingBar->spawnParticle);
  play(shootingBar->spawn);
  // Emptying `item` frees the box for its next shot. If it is already null, the effects have
  // played but the shelf stays unchanged.
  ItemBase* prize = std::exchange(item, nullptr);
  if (!prize) return;

  Container& shelf = *shootingBar->mainContainer;
  shelf.AddItem(prize);
  prize->object()->setLocalPosition(Vec3{0});
  shelf.ResortItems(nullptr);
  popIn(prize->portableItem->spriteHolder, 0.4s);
  // The game had set it to Static, and the box can no longer free it now that it has left the
  // holder.
  prize->state = ItemBase::State::Portable;
}

void ShootingCurtain::describe(Fields& fields) {
  SwitchBase::describe(fields);
  fields.nearest("shootingBar", shootingBar)("shootingCurtainState", shootingCurtainState);
}

void ShootingCurtain::onFirstFrame() {
  callback = [this] { OnClick(); };
}

void ShootingCurtain::OnClick() {
  const bool opens = shootingCurtainState == ShootingCurtainState::open;
  // A switch whose state the curtains already have does nothing, so neither change runs twice in a
  // row from here.
  if (opens == shootingBar->curtainOpen) return;
  if (opens) {
    shootingBar->CurtainOpen();
  } else {
    shootingBar->CurtainClose();
  }
}

}  // namespace ringland
