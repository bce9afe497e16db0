/*
 * Opens and closes the doors in front of containers, with their sounds, dust and effect on an
 * oven. A Cover holds the state and passes each change on to its doors, which either swap two
 * pictures at once or fold one into the other. The doors call back through ShowContent to hide or
 * show what lies behind. The toilet's cover adds a particle effect to the same steps.
 */
#include "world/Cover.h"

#include "platform/Backwards.h"
#include "platform/Engine.h"
#include "platform/render/ParticleSystem.h"
#include "props/Cooking.h"
#include "sound/SoundFX.h"
#include "world/Container.h"
#include "world/World.h"

namespace ringland {
namespace {

// The cover type, cast to int, is the index into the table of these, so a new type needs a row at
// the same place.
struct DoorSounds {
  const char* open;
  const char* close;
};

/// In the order of `CoverType`.
constexpr DoorSounds doorSounds[] = {
    {"doorMetalOpen", "doorMetalClose"},
    {"doorWoodOpen", "doorWoodClose"},
    {"doorKitchenOpen", "doorKitchenClose"},
    {"doorOvenOpen", "doorOvenClose"},
    {"doorCarpet", "doorCarpet"},
    {"doorTrasurecestOpen", "doorTrasurecestClose"},
    {"doorCurtain", "doorCurtain"},
    {"doorDrawer", "doorDrawer"},
    {"doorEgg", "doorEgg"},
};

// The x scale at which the closed picture gives way to the open one, or takes over from it.
constexpr float halfFolded = 0.5F;
constexpr Seconds foldTime = 0.05s;

void closeOtherPostBoxes(const Container* own) {
  // A copy, so that the loop does not depend on the world's list staying unchanged while boxes
  // close.
  const std::vector<Ref<Container>> boxes = World::postBoxes;
  for (const Ref<Container>& box : backwards(boxes)) {
    if (box && box != own && box->state == Container::State::open) box->SetState(Container::State::closed, false);
  }
}

}  // namespace

RINGLAND_COMPONENT(Cover);

void Cover::describe(Fields& fields) {
  fields.nearest("itemBase", itemBase)("coverType", coverType)("coverState", coverState);
  fields("containerList", containerList)("doors", doors)("topContainer", topContainer);
  fields("hideContent", hideContent)("imageSwitch", imageSwitch)("smallDoor", smallDoor);
  fields("customParticle", customParticle);
}

void Cover::OpenDoor(bool anim) {
  coverState = CoverState::open;
  for (Door* door : doors) imageSwitch ? door->SwitchOpen() : door->Open(anim);
  if (itemBase && itemBase->oven) {
    itemBase->oven->PauseBake();
    itemBase->oven->isOpen = true;
  }
  // Without animation the door opens silently and other post boxes stay as they are.
  if (!anim) return;
  playWorldSound(doorSounds[static_cast<int>(coverType)].open);
  if (!containerList.empty() && containerList.front()->postBox) closeOtherPostBoxes(containerList.front());
}

void Cover::CloseDoor(bool anim) {
  coverState = CoverState::close;
  if (anim) {
    Puff();
    playWorldSound(doorSounds[static_cast<int>(coverType)].close);
  }
  for (Door* door : doors) imageSwitch ? door->SwitchClose() : door->Close(anim);
  if (itemBase && itemBase->oven) {
    itemBase->oven->CheckOven();
    itemBase->oven->isOpen = false;
  }
}

// Does nothing unless the cover is set to hide its content. Empty entries in the list are skipped.
void Cover::ShowContent(bool visible) {
  if (!hideContent) return;
  for (Container* container : containerList) {
    if (container) container->ToggleContenVisibility(visible);
  }
}

// A custom particle replaces the standard puff. Otherwise an oven's puff wins over the small or
// big one, and it appears at the height of the first door. A cover without doors makes none.
void Cover::Puff() {
  if (customParticle) return customParticle->play();
  if (doors.empty() || !World::instance) return;
  const char* puff = smallDoor ? "close_door_small" : "close_door_big";
  if (itemBase && itemBase->oven) puff = "close_door_oven";
  World::instance->AddDisposableParticle(puff, {position().x, doors.front()->position().y, position().z}, this);
}

RINGLAND_COMPONENT(ToiletCover);

void ToiletCover::describe(Fields& fields) {
  Cover::describe(fields);
  fields("particle", particle)("toiletSeat", toiletSeat);
}

void ToiletCover::Open(bool anim) {
  stop(particle);
  OpenDoor(anim);
}

void ToiletCover::Close(bool anim) {
  // The effect plays only if something is on the seat as the lid comes down.
  if (toiletSeat && !toiletSeat->items.empty()) play(particle);
  CloseDoor(anim);
}

RINGLAND_COMPONENT(Door);

void Door::describe(Fields& fields) { fields.nearest("cover", cover)("closedDoor", closedDoor)("openDoor", openDoor); }

// A cover that starts out closed has not been through Close, so its content is hidden here.
void Door::onFirstFrame() {
  if (cover && cover->coverState == Cover::CoverState::close) cover->ShowContent(false);
}

// Folds the closed picture to half width in 0.05 s, then widens the open one from 0 to 1 in 0.1 s,
// 0.15 s in all. Lacking a picture or animation, it swaps at once.
void Door::Open(bool anim) {
  if (!anim || !closedDoor || !openDoor) return ShowPicture(true);
  // Starts from a clean closed door, even if an earlier fold was still running.
  ShowPicture(false);
  openDoor->setLocalScaleX(0);
  openDoor->setActive(true);
  tween(closedDoor).scaleX(halfFolded, foldTime).then([this] {
    closedDoor->setActive(false);
    tween(openDoor).scaleX(1, 2 * foldTime).ease(Ease::outBack);
  });
}

// Takes 0.05 s for each half. The content is hidden at the very end, so that it does not vanish
// while the door is still partly open. A door that lacks one of its pictures is left alone.
void Door::Close(bool anim) {
  if (!closedDoor || !openDoor) return;
  if (!anim) return SwitchClose();
  ShowPicture(true);
  closedDoor->setLocalScaleX(halfFolded);
  tween(openDoor).scaleX(0, foldTime).then([this] {
    openDoor->setActive(false);
    closedDoor->setActive(true);
    tween(closedDoor).scaleX(1, foldTime).then([this] {
      if (cover) cover->ShowContent(false);
    });
  });
}

void Door::SwitchOpen() {
  ShowPicture(true);
  if (cover) cover->ShowContent(true);
}

void Door::SwitchClose() {
  ShowPicture(false);
  if (cover) cover->ShowContent(false);
}

void Door::ShowPicture(bool open) {
  // This also ends a fold that is under way, which would hide the content of a door that is open again.
  for (Object* picture : {closedDoor.get(), openDoor.get()}) {
    if (!picture) continue;
    cancelTweens(picture);
    picture->setLocalScaleX(1);
    // Exactly one picture matches: with open true the open one is switched on and the closed one
    // off, with false the reverse.
    picture->setActive((picture == openDoor) == open);
  }
}

RINGLAND_COMPONENT(DoorLeaf);

void DoorLeaf::describe(Fields& fields) { fields.nearest("cover", cover); }

}  // namespace ringland
