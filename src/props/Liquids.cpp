/*
 * Passes liquid on by particle contact: a stream that hits a Cup or a LiquidContainer gives it a
 * colour and a level. InteractiveContainer tilts first and pours when the tilt is done, and
 * DeactivateContainer reverses both. A Cup that has become full reaches back to its supply: it
 * pauses the sink, closes the wall tap or tilts back the vessel that SetInteractiveContainer
 * noted. The taps themselves hold a state and derive from it whether stream and sound run.
 */
#include "props/Liquids.h"

#include <utility>

#include "platform/Engine.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "sound/SoundFX.h"
#include "world/Container.h"
#include "world/ItemActions.h"

namespace ringland {

RINGLAND_COMPONENT(InteractiveContainer);
RINGLAND_COMPONENT(Cup);
RINGLAND_COMPONENT(LiquidContainer);
RINGLAND_COMPONENT(Sink);
RINGLAND_COMPONENT(WaterTap);
RINGLAND_COMPONENT(PourLiquid);

namespace {
constexpr Seconds tiltTime = 0.3s;
}

// Pouring vessels

void InteractiveContainer::describe(Fields& fields) {
  RotatableItem::describe(fields);
  fields("rotation", rotation)("audioName", audioName)("rayTransforms", rayTransforms)("spritePivot", spritePivot);
  fields("rotationPoint", rotationPoint)("particle", particle)("rotateItem", rotateItem)("fluidLevel", fluidLevel);
}

void InteractiveContainer::onFirstFrame() {
  InitExtesion(this);
  RotatableItem::onFirstFrame();
  if (audioName == "none") audioName = name();
}

void InteractiveContainer::ActivateContainer() {
  if (rotateItem) {
    cancelTweens(spritePivot);
    // Must be read before the pivot is moved, because ResetHolder puts the holder at zero.
    // DeactivateContainer brings the holder back to this place.
    defaultSpriteHolderPos = spriteHolder->localPosition();
    // In a hand it turns about the grip.
    if (!parentContainer || !parentContainer->characterHand || !parentContainer->Holds(this)) {
      MovePivotToRotationPoint();
    }
    tween(spritePivot).rotateLocalTo(static_cast<float>(rotation), tiltTime).ease(Ease::outCubic).then([this] {
      StartStream();
    });
  } else {
    StartStream();
  }
  // Comes last because MovePivotToRotationPoint goes through ResetHolder and StopStream, which
  // mark the vessel as deactive. Set any earlier, the mark would be lost and a full Cup would not
  // tilt the vessel back.
  activity = Activity::active;
}

void InteractiveContainer::MovePivotToRotationPoint() {
  ResetHolder();
  if (!rotationPoint || !spritePivot) return;
  const Vec3 point = rotationPoint->localPosition();
  const float lift = defaultSpriteHolderPos.y > 0 ? spriteHolderOffset : 0;
  // Holder and pivot are shifted by opposite amounts, so the picture stays put while its turning
  // point moves. For a point at (0.3, 0.5) the holder goes to (-0.3, -0.5) and the pivot to (0.3,
  // 0.5), which add up to zero. What remains is the lift, given to a holder that stood above zero.
  spriteHolder->setLocalPosition(-point);
  spritePivot->setLocalPosition(point + Vec3{0, lift, 0});
}

void InteractiveContainer::StartStream() {
  play(particle);
  playWorldSound(audioName);
}

void InteractiveContainer::StopStream() {
  activity = Activity::deactive;
  stop(particle);
  cancelTweens(particle);
  cancelTweens(spritePivot);
}

void InteractiveContainer::ResetHolder() {
  StopStream();
  cancelTweens(spriteHolder);
  for (Object* part : {spritePivot, spriteHolder}) {
    if (!part) continue;
    part->setLocalAngle(0);
    part->setLocalPosition(Vec3{0});
  }
}

void InteractiveContainer::DeactivateContainer() {
  // Has to precede the new tweens, since it cancels those on the pivot.
  StopStream();
  tween(spritePivot).rotateLocalTo(0, tiltTime).ease(Ease::outCubic);
  tween(spritePivot).moveLocal(Vec3{0}, tiltTime).ease(Ease::outCubic);
  tween(spriteHolder).moveLocal(defaultSpriteHolderPos, tiltTime).ease(Ease::outCubic);
  stopWorldSound(audioName);
}

// Cups

void Cup::describe(Fields& fields) {
  PortableItem::describe(fields);
  fields("rayTransforms", rayTransforms)("content", content)("contentRenderer", contentRenderer);
  fields("smokeParticle", smokeParticle)("maxCount", maxCount)("fillLevel", fillLevel);
  fields("oneWayArticle", oneWayArticle)("unusedState", unusedState)("usedState", usedState);
}

void Cup::onFirstFrame() {
  CheckLifeBelt();
  // Empty would show a one-way article as used before anyone has drunk from it.
  if (!oneWayArticle) Empty();
}

void Cup::SetInteractiveContainer(ItemBase* itemBase) {
  currentInteractiveContainer = itemBase->interactiveContainer;
  SetContentColor(itemBase->features);
}

// Colours the drink ahead of the first drop. Vessels of other kinds leave the colour as it is, and
// a drop that brings a particle system replaces it in TakeOn.
void Cup::SetContentColor(Features vesselFeatures) {
  constexpr Color32 water{113, 215, 251, 255};

  if (!contentRenderer) return;
  if (vesselFeatures == Features::waterTank) contentRenderer->color = water;
  if (vesselFeatures == Features::milk) contentRenderer->color = Color{};
}

void Cup::onParticleContact(Object& emitter) {
  // A cup that is full or being drunk takes no more drops.
  if (fillLevel != FillLevel::empty && fillLevel != FillLevel::halfFull) return;
  if (const auto* stream = emitter.get<ParticleSystem>()) TakeOn(*stream);
  // The level counts the drops before this one. With a maxCount of 5, the first drop gives 0/5,
  // which is halfFull but still flat, and the sixth gives 5/5, which is full and stops the supply.
  if (content) content->setLocalScale({1, static_cast<float>(count) / static_cast<float>(maxCount)});
  fillLevel = count < maxCount ? FillLevel::halfFull : FillLevel::full;
  if (fillLevel == FillLevel::full) StopSupply();
  ++count;
}

void Cup::TakeOn(const ParticleSystem& stream) {
  if (contentRenderer) contentRenderer->color = stream.color;
  if (stream.name() == "hot") play(smokeParticle);
}

void Cup::StopSupply() {
  if (const ItemBase* holder = Holder()) {
    if (holder->sink) holder->sink->SetState(Sink::TapState::pause);
    if (holder->waterTap) holder->waterTap->SetState(WaterTap::TapState::close);
  }
  // One that has been put down since would otherwise rise to where it was carried.
  const Ref<InteractiveContainer> vessel = std::exchange(currentInteractiveContainer, nullptr);
  if (vessel && vessel->activity == InteractiveContainer::Activity::active) vessel->DeactivateContainer();
}

void Cup::StartEmpty(Vec3 particlePosition) {
  stop(smokeParticle);
  if (fillLevel != FillLevel::halfFull && fillLevel != FillLevel::full) return;
  playWorldSound("drinking");
  // Set at once, while the emptying is put off. In between, this state turns away further drops
  // and a second call of StartEmpty.
  fillLevel = FillLevel::drinking;
  afterUnbound(0s, this, [this, particlePosition] {
    Empty();
    burst("Eat", particlePosition);
  });
}

void Cup::Empty() {
  fillLevel = FillLevel::empty;
  count = 0;
  if (content) content->setLocalScale({1, 0});
  if (!oneWayArticle) return;
  setActive(unusedState, false);
  setActive(usedState, true);
}

// Pots

void LiquidContainer::describe(Fields& fields) {
  PortableItem::describe(fields);
  fields("content", content)("contentRenderer", contentRenderer);
}

void LiquidContainer::onFirstFrame() {
  CheckLifeBelt();
  if (content) defaultContentPosition = content->localPosition();
}

void LiquidContainer::onParticleContact(Object& emitter) {
  constexpr float fullLevel = 0.7F;

  if (!content) return;
  // Each contact blends towards the colour of its stream, even in a full pot; the level reacts to
  // the first one alone.
  if (const auto* stream = emitter.get<ParticleSystem>()) tween(content).color(stream->color, 0.5s);
  if (fillLevel != FillLevel::empty) return;
  fillLevel = FillLevel::full;
  rising = tween(content).moveLocalY(fullLevel, 1.5s);
}

void LiquidContainer::SetEmty() {
  fillLevel = FillLevel::empty;
  // A rise still under way would lift the content again after it has been put back. Cancelling
  // this one tween leaves a colour change running.
  rising.cancel();
  if (content) content->setLocalPosition(defaultContentPosition);
}

// Taps

void Faucet::describe(Fields& fields) {
  ItemBase::describe(fields);
  fields("particle", particle)("sound", sound);
}

void Faucet::SetRunning(bool running) {
  if (running) {
    play(particle);
    play(sound);
  } else {
    stop(particle);
    stop(sound);
  }
}

void Sink::OnClick() { SetState(tapState == TapState::close ? TapState::open : TapState::close); }

void Sink::SetState(TapState newState) {
  tapState = newState;
  // Both close and pause stop the water; they differ in what the next tap does, as OnClick opens
  // from close and closes from pause.
  SetRunning(newState == TapState::open);
}

void WaterTap::OnClick() { SetState(tapState == TapState::close ? TapState::open : TapState::close); }

void WaterTap::SetState(TapState newState) {
  tapState = newState;
  SetRunning(newState == TapState::open);
}

void PourLiquid::describe(Fields& fields) {
  PortableItem::describe(fields);
  fields("liquidParticle", liquidParticle)("audioSource", audioSource);
}

void PourLiquid::Pour() {
  play(liquidParticle);
  play(audioSource);
}

}  // namespace ringland
