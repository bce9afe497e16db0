/*
 * Turns the contents of a bowl into dough, juice or cocoa after a delay. A start method asks
 * CanMix, claims the machine with BeginMixing and takes the ingredients out of play with Hide or
 * Shrink, though they stay in the bowl. A timer then calls StopMixer, which removes them with
 * UseUp and frees the machine through EndMixing, directly or by way of ShowResult. The fillLevel
 * links the steps: poured liquid sets it, CanMix accepts it in place of ingredients, and PourOut
 * and MakeChocolate spend it.
 */
#include "props/Mixers.h"

#include <utility>

#include "interaction/SwitchBase.h"
#include "platform/Engine.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "sound/SoundFX.h"
#include "world/Container.h"
#include "world/ItemActions.h"

namespace ringland {

RINGLAND_COMPONENT(Mixer);
RINGLAND_COMPONENT(CocktailMixer);
RINGLAND_COMPONENT(ConcreteMixer);
RINGLAND_COMPONENT(Cocoa_machine);

// The tap that starts a machine also picks it up, which cancels its tweens. So all its timers are `invokeAfter`.
namespace {

using enum ItemBase::Features;

constexpr Seconds mixingTime{2};
constexpr Seconds risingTime{1};

void playMotor() { SoundFX::playSingleSound("mixer", worldSounds); }

}  // namespace

void MixingMachine::describe(Fields& fields) {
  PortableItem::describe(fields);
  fields("bowl", bowl)("content", content)("particle", particle);
}

void MixingMachine::onCreate() {
  PortableItem::onCreate();
  // Noted before any filling or mixing moves the content. EndMixing returns it to this place.
  contentPosition = content->localPosition();
  contentRenderer = content->get<SpriteRenderer>();
}

void MixingMachine::SetContentColor(Color color) { contentRenderer->color = color; }

bool MixingMachine::CanMix(Kinds kinds) const {
  return fillLevel == FillLevel::full ||
         std::ranges::any_of(kinds, [this](Features kind) { return bowl->GetItemByFeature(kind) != nullptr; });
}

bool MixingMachine::BeginMixing() {
  constexpr Vec2 amplitude{0.06F, 0.03F};

  // Claims the machine in one step: a tap during a run finds the flag set and gets false, and
  // neither particles nor shaking start again.
  if (std::exchange(mixing, true)) return false;
  play(particle);
  startShake(spriteHolder, amplitude, 0.1s);
  return true;
}

void MixingMachine::EndMixing() {
  mixing = false;
  stopShake(spriteHolder, defaultSpriteHolderPosition);
  stop(particle);
  // A filling that is still rising would otherwise carry the content up again from the place it is
  // given next.
  cancelTweens(content);
  content->setLocalPosition(contentPosition);
}

// Takes the matching items out of the player's reach but leaves them in the bowl, so that UseUp
// can still find them by feature when the time is up. Empty entries are skipped.
std::vector<ItemBase*> MixingMachine::Seize(Kinds kinds) {
  std::vector<ItemBase*> seized;
  for (ItemBase* item : bowl->items) {
    if (!item || std::ranges::none_of(kinds, [item](Features kind) { return item->GetFeature(kind); })) continue;
    item->enable = false;
    // The finger that started the machine may be on the item, too, and is past looking at `enable`.
    if (item->portableItem) item->portableItem->SetPortable(false);
    seized.push_back(item);
  }
  return seized;
}

void MixingMachine::Hide(Kinds kinds) {
  for (ItemBase* item : Seize(kinds)) setActive(item, false);
}

void MixingMachine::Shrink(Kinds kinds) {
  for (ItemBase* item : Seize(kinds)) {
    // An item without a portableItem keeps its size until UseUp removes it.
    if (item->portableItem) tween(item->portableItem->spriteHolder).scale(Vec2{0}, mixingTime);
  }
}

void MixingMachine::UseUp(Kinds kinds) {
  for (const Features kind : kinds) bowl->RemoveAllItemsByFeature(kind);
}

void Mixer::onParticleContact(Object& emitter) {
  const auto* stream = emitter.get<ParticleSystem>();
  if (!stream || fillLevel != FillLevel::empty) return;
  SetContentColor(stream->color);
  FillUp(false);
}

void Mixer::StartMixer() {
  playMotor();
  // BeginMixing stands last because it changes state: a bowl that holds dough or has nothing to
  // mix must not be left marked as mixing. The motor is heard even when the start is refused.
  if (bowl->GetItemByFeature(dough) || !CanMix({bakingIngredient}) || !BeginMixing()) return;
  Hide({bakingIngredient});
  invokeAfter(mixingTime, [this] { StopMixer(); });
}

void Mixer::StopMixer() {
  constexpr Vec3 onTopOfTheBowl{0, 0.45F, 0};

  UseUp({bakingIngredient});
  popIn(makeItemIn(bowl, "dough", onTopOfTheBowl));
  EndMixing();
  fillLevel = FillLevel::empty;
}

void Mixer::FillUp(bool resetColor) {
  constexpr float fullHeight = 1.1F;

  if (resetColor) SetContentColor(Color{});
  cancelTweens(content);
  tween(content).moveLocalY(fullHeight, 2s);
  fillLevel = FillLevel::full;
}

void DrinkMachine::describe(Fields& fields) {
  MixingMachine::describe(fields);
  fields("fillingStation", fillingStation)("liquidParticle", liquidParticle)("sound", sound);
}

void DrinkMachine::StopFill() { stop(sound); }

void DrinkMachine::SetLevel(float level, Seconds time) {
  // The latest level wins. Without this, a slow draining of 3 seconds would compete with a refill.
  cancelTweens(content);
  tween(content).scaleY(level, time);
}

void DrinkMachine::ShowResult() {
  EndMixing();
  content->setLocalScale(Vec2{1});
}

bool DrinkMachine::HasCup() const { return !fillingStation->items.empty(); }

void DrinkMachine::PourOut(Color color) {
  // Takes the filling in one step, so a second call during the pouring finds it empty and returns.
  if (std::exchange(fillLevel, FillLevel::empty) != FillLevel::full) return;
  SetLevel(0, 3s);
  liquidParticle->color = color;
  play(liquidParticle);
  play(sound);
  // Ends the sound together with the stream's own duration.
  invokeAfter(liquidParticle->duration, [this] { StopFill(); });
}

void Juicer::onCreate() {
  DrinkMachine::onCreate();
  // The base call has to come first, as it is what finds contentRenderer.
  defaultContentColor = contentRenderer->color;
}

void Juicer::onParticleContact(Object& emitter) {
  if (const auto* stream = emitter.get<ParticleSystem>()) {
    SetContentColor(stream->color);
    FillUp(false);
  }
}

void Juicer::FillUp(bool resetColor) {
  if (resetColor) SetContentColor(defaultContentColor);
  SetLevel(1, risingTime);
  fillLevel = FillLevel::full;
}

bool Juicer::CanJuice() const { return CanMix({vegetable, slicedVegetable}); }

bool Juicer::BeginJuicing() {
  if (!BeginMixing()) return false;
  // Baking ingredients vanish at once and are used up with the rest, but CanJuice does not count
  // them, so they cannot start a run by themselves.
  Hide({bakingIngredient});
  Shrink({vegetable, slicedVegetable});
  return true;
}

void Juicer::EndJuicing() {
  constexpr Color32 juice{255, 187, 79, 255};

  UseUp({vegetable, slicedVegetable, bakingIngredient});
  // Content still in its default colour has not been tinted by any stream and takes the colour of
  // juice. A liquid poured in before keeps its own.
  if (contentRenderer->color == defaultContentColor) SetContentColor(juice);
  ShowResult();
}

void CocktailMixer::StartMixer() {
  playMotor();
  if (CanJuice() && BeginJuicing()) invokeAfter(mixingTime, [this] { StopMixer(); });
}

void CocktailMixer::StopMixer() {
  EndJuicing();
  // Must precede Pour, because PourOut gives nothing unless the level is full. Without a cup the
  // juice stays in the machine.
  fillLevel = FillLevel::full;
  if (HasCup()) Pour();
}

void CocktailMixer::Pour() { PourOut(contentRenderer->color); }

void ConcreteMixer::StartMixer() {
  constexpr Seconds churningTime{1.5F};

  playMotor();
  if (!CanJuice()) return;
  BeginJuicing();
  invokeAfter(churningTime, [this] { StopMixer(); });
}

void ConcreteMixer::StopMixer() {
  EndJuicing();
  // With the level empty, CanMix asks for a fresh vegetable before the next run.
  fillLevel = FillLevel::empty;
}

void Cocoa_machine::describe(Fields& fields) {
  DrinkMachine::describe(fields);
  fields("cocoaColor", cocoaColor)("chocolateSpawn", chocolateSpawn);
  fields("button_cocoa", button_cocoa)("button_chocolate", button_chocolate)("activateMixer", activateMixer);
}

void Cocoa_machine::onFirstFrame() {
  DrinkMachine::onFirstFrame();
  Connect(activateMixer, &Cocoa_machine::StartMixer);
  Connect(button_cocoa, &Cocoa_machine::MakeCocoa);
  Connect(button_chocolate, &Cocoa_machine::MakeChocolate);
}

void Cocoa_machine::Connect(SwitchButton* button, void (Cocoa_machine::*action)()) {
  button->Init([this, action] {
    play(clickSound);
    (this->*action)();
  });
}

void Cocoa_machine::onParticleContact(Object& emitter) {
  // Any stream fills it, whatever its colour, and what comes out has cocoaColor.
  if (emitter.get<ParticleSystem>()) FillUp();
}

void Cocoa_machine::StartMixer() {
  // Refuses an empty bowl even when the level is full and CanMix would agree. StopMixer can
  // therefore take an empty bowl as a sign that the contents went away during the run.
  if (bowl->items.empty()) return;
  playMotor();
  if (!CanMix({cocoa}) || !BeginMixing()) return;
  Shrink({cocoa, vegetable, slicedVegetable});
  invokeAfter(mixingTime, [this] { StopMixer(); });
}

void Cocoa_machine::StopMixer() {
  // Its country has been cleared meanwhile, and the cocoa will be back when that is built again.
  if (bowl->items.empty()) return EndMixing();
  UseUp({cocoa, vegetable, slicedVegetable});
  ShowResult();
  fillLevel = FillLevel::full;
}

void Cocoa_machine::FillUp() {
  constexpr float brim = 2;

  // Poured liquid scales the content to 2, twice the height that ShowResult sets after mixing.
  SetLevel(brim, risingTime);
  fillLevel = FillLevel::full;
}

void Cocoa_machine::Pour() { PourOut(cocoaColor); }

void Cocoa_machine::MakeCocoa() {
  // The cup is checked before PourOut spends the level, so pressing the button without one loses
  // nothing.
  if (HasCup()) Pour();
}

void Cocoa_machine::MakeChocolate() {
  constexpr Seconds drainingTime{0.2F};

  // Cocoa and chocolate draw on the same filling: whichever button takes it first leaves nothing
  // for the other.
  if (std::exchange(fillLevel, FillLevel::empty) != FillLevel::full) return;
  SetLevel(0, drainingTime);
  invokeAfter(drainingTime, [this] { SpawnChocolate(); });
}

void Cocoa_machine::SpawnChocolate() {
  constexpr float fall = 1.1F;

  ItemBase* chocolate = makeLooseItem(chocolateSpawn, "chocolate");
  if (!chocolate) return;
  // Starts at nothing and reaches full size after 0.3 seconds, before the fall ends at 0.5.
  chocolate->object()->setLocalScale(Vec2{0});
  tween(chocolate).moveLocalY(-fall, 0.5s).ease(Ease::outBounce);
  tween(chocolate).scale(Vec2{1}, 0.3s);
}

}  // namespace ringland
