/*
 * Burns whatever lies in the first container, in ticks of one second that fade the wood, shrink
 * and sink the light and use up lifeTime. StartFire lights a cold fire through Light and adds fuel
 * to a burning one; from then on each tick schedules the next. Spent fuel and too much water both
 * lead to DeleteFire, which empties the container before it calls StopFire, because StopFire does
 * nothing while wood is left. GoCold resets the burning state for StopFire and onDisable alike.
 */
#include "props/Fire.h"

#include "platform/Backwards.h"
#include "platform/Engine.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "props/Growth.h"
#include "sound/SoundFX.h"
#include "world/Container.h"
#include "world/IlluminateZone.h"
#include "world/ItemActions.h"
#include "world/World.h"

namespace ringland {

RINGLAND_COMPONENT(Fire);

namespace {

void scorch(const ItemBase* item) {
  constexpr float fadePerTick = 0.08F;

  const Object* pictures = item && item->portableItem ? item->portableItem->spriteHolder.get() : nullptr;
  Object* bright = pictures ? pictures->child("brightWood") : nullptr;
  auto* renderer = bright ? bright->get<SpriteRenderer>() : nullptr;
  if (!renderer) return;

  // From an alpha of 1, twelve ticks leave 0.04 and the thirteenth goes below zero, so the bright
  // wood is gone well before the twenty ticks that one log lasts.
  renderer->color.a -= fadePerTick;
  if (renderer->color.a > 0) return;
  bright->setActive(false);
  setActive(pictures->child("darkWood"), false);
}

}  // namespace

void Fire::describe(Fields& fields) {
  PortableItem::describe(fields);
  fields("fireParticle", fireParticle)("smokearticle", smokearticle)("flash", flash)("ashes", ashes);
  fields("illuminateZone", illuminateZone)("glow", glow)("sound", sound)("waterVolume", waterVolume);
}

void Fire::onFirstFrame() {
  InitExtesion(this);
  HideActivateIlluminateZone();
  setActive(ashes, false);
  if (Wood().empty()) return;
  StartFire();
  // StartFire has counted a single log, however many lie here. The real number replaces that, so
  // three logs give a lifeTime of 3.
  lifeTime = fireScale = static_cast<float>(Wood().size());
}

// Its country is being cleared. The wood is laid on again when the country is built, and lights it afresh.
void Fire::onDisable() { GoCold(); }

void Fire::onParticleContact(Object& emitter) {
  if (fireState == FireState::off) return;
  if (emitter.name() == "oil") keepPlaying(flash);
  // The test sees the count before this drop: with a volume of 30, drop 31 compares 30 and changes
  // nothing, drop 32 compares 31 and puts the fire out.
  if (isWater(emitter) && counter++ > waterVolume) DeleteFire();
}

const std::vector<Ref<ItemBase>>& Fire::Wood() const { return containerList.front()->items; }

void Fire::StartFire() {
  if (fireState == FireState::off) Light();
  lifeTime += 1;
  fireScale += 1;
  setActive(ashes, false);
  if (World::isNight()) illuminateZone->Activate();
  setActive(glow, World::isNight());
}

void Fire::Light() {
  fireState = FireState::on;
  counter = 0;
  SetFlameSize(1);
  illuminateZone->object()->setLocalPosition(Vec3{0});
  play(fireParticle);
  play(sound);
  ScheduleTick();
}

void Fire::ScheduleTick() {
  invokeAfter(1s, [this] { ControlFire(); });
}

void Fire::ControlFire() {
  constexpr float lifePerTick = 0.05F;
  constexpr float shrinkPerTick = 0.025F;
  constexpr float sinkPerTick = 0.01F;

  for (const ItemBase* item : Wood()) scorch(item);
  lifeTime -= lifePerTick;
  fireScale -= shrinkPerTick;
  // One log takes the flame from 1 to 0.5 over its twenty ticks. Two logs start at 2 and end at 1,
  // so the cap keeps them at full size throughout.
  SetFlameSize(std::min(fireScale, 1.F));
  Object* light = illuminateZone->object();
  light->setLocalPosition({0, light->localPosition().y - sinkPerTick, 0});

  // Half a tick of margin, so that rounding never adds a second.
  if (lifeTime > lifePerTick / 2) {
    ScheduleTick();
  } else {
    DeleteFire();
  }
}

void Fire::SetFlameSize(float scale) {
  for (Target part : {Target(fireParticle), Target(glow), Target(illuminateZone)}) {
    if (part) part->setLocalScale(Vec2{scale});
  }
}

void Fire::StopFire() {
  if (fireState == FireState::off || !Wood().empty()) return;
  GoCold();
  play(smokearticle);
  setActive(ashes, true);
  setActive(glow, false);
  if (World::isNight()) illuminateZone->Deactivate();
  playWorldSound("deleteFire");
}

void Fire::GoCold() {
  fireState = FireState::off;
  lifeTime = fireScale = 0;
  // Drops the pending tick. Left alive, it would run beside the one that Light schedules on
  // relighting, and the fire would burn down twice as fast.
  cancelInvokes();
  if (fireParticle) fireParticle->clear();
  stop(fireParticle);
  stop(sound);
}

void Fire::DeleteFire() {
  // Walks a copy, since Wood returns the container's own list and the loop takes items out of it.
  for (const auto wood = Wood(); ItemBase * item : backwards(wood)) {
    containerList.front()->RemoveItem(item);
    consumeItem(item);
  }
  StopFire();
}

void Fire::ActivateIlluminateZone() {
  if (fireState == FireState::off) return;
  // Off and on again, so that it meets the items that already stand in it.
  setActive(illuminateZone, false);
  setActive(illuminateZone, true);
  setActive(glow, true);
}

void Fire::HideActivateIlluminateZone() {
  setActive(illuminateZone, false);
  setActive(glow, false);
}

}  // namespace ringland
