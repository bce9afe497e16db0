/*
 * Switches lamps, traffic lights, searchlights and sirens by showing and hiding objects, tinting
 * light zones and running tweens. The lamps both follow the world's time of day and can set it:
 * Lamp only asks World and changes when it is told to, while PortableLamp also shines or goes dark
 * at once. The traffic light, once tapped, runs through its round on timers. The searchlight and
 * the sirens move while they are enabled and return to rest when disabled.
 */
#include "world/Lamps.h"

#include "platform/Engine.h"
#include "platform/audio/AudioSource.h"
#include "sound/SoundFX.h"
#include "world/IlluminateZone.h"
#include "world/World.h"

namespace ringland {
namespace {

constexpr Color32 yellowLight{253, 242, 163};
constexpr Color32 greenLight{140, 255, 140};
constexpr Color32 redLight{255, 188, 188};
constexpr Seconds yellowPhase{0.4F};
constexpr Seconds redPhase{4};

void flash(const Component* light, Vec2 peak) {
  // Half a swing: with pingPong the scale is back where it began after 0.99 s.
  constexpr Seconds halfPeriod{0.495F};
  // An object can become visible many times. A second tween on the same scale would fight the
  // first, so a running one is left alone.
  if (!isTweening(light)) tween(light).scale(peak, halfPeriod).pingPong();
}

void stopFlashing(const Component* light, Vec2 rest) {
  // Cancelled first, or the running tween would overwrite the resting scale at its next step.
  cancelTweens(light);
  light->object()->setLocalScale(rest);
}

}  // namespace

RINGLAND_COMPONENT(MaterialProtector);
RINGLAND_COMPONENT(Lamp);
RINGLAND_COMPONENT(PortableLamp);
RINGLAND_COMPONENT(Standinglight);
RINGLAND_COMPONENT(TraficLight);
RINGLAND_COMPONENT(PoliceShipLamp);
RINGLAND_COMPONENT(PoliceSirenGlow);
RINGLAND_COMPONENT(PoliceSirenLamp);
RINGLAND_COMPONENT(spotlightsOn);

void Lamp::describe(Fields& fields) {
  fields("lightRenderer", lightRenderer)("activeImage", activeImage)("sound", sound);
}

// Flips nothing: it brings the lamp in line with the world's present time, whatever its state was.
void Lamp::ToggleState() { World::isNight() ? Activate(State::on) : Deactivate(State::off); }

void Lamp::SetState(State newState) {
  // The world passes it on to every lamp, this one too.
  World::instance->SetTimeOfDay(newState == State::on ? World::TimeOfDay::nightTime : World::TimeOfDay::daytime);
  playWorldSound("switchLamp");
}

void Lamp::Activate(State newState) {
  setActive(lightRenderer, true);
  setActive(activeImage, true);
  play(sound);
  state = newState;
}

void Lamp::Deactivate(State newState) {
  setActive(lightRenderer, false);
  setActive(activeImage, false);
  stop(sound);
  state = newState;
}

void PortableLamp::describe(Fields& fields) {
  ActivatableItem::describe(fields);
  fields("glow", glow)("activeAnimation", activeAnimation)("illuminateZone", illuminateZone)("sound", sound);
  fields("alwaysActive", alwaysActive)("toggleTimeOfDay", toggleTimeOfDay);
}

void PortableLamp::onFirstFrame() {
  CheckLifeBelt();
  if (alwaysActive) World::instance->AddLamp(this);
}

void PortableLamp::Activate() {
  // The night has to come first, because the next line allows the glow only at night. A lamp that
  // leaves the time alone and is switched on by day gets its animation and sound, but no glow
  // until SwitchOn.
  if (toggleTimeOfDay) World::instance->SetTimeOfDay(World::TimeOfDay::nightTime);
  if (World::isNight()) Shine();
  World::instance->AddLamp(this);
  setActive(activeAnimation, true);
  play(sound);
}

void PortableLamp::Deactivate() {
  GoDark();
  if (toggleTimeOfDay) {
    World::instance->SetTimeOfDay(World::TimeOfDay::daytime);
  } else if (illuminateZone) {
    illuminateZone->RemoveLight();
  }
  Silence();
}

void PortableLamp::SwitchOn() {
  // A lamp that leaves the time alone comes on at nightfall only if it was left on. One that sets
  // the time comes on regardless.
  if (!toggleTimeOfDay && toggleState != ToggleState::on) return;
  toggleState = ToggleState::on;
  Shine();
  // It may still be sounding, as SwitchOff does not silence every lamp.
  if (sound) sound->playUnlessPlaying();
}

void PortableLamp::SwitchOff(bool forceQuit) {
  GoDark();
  // A lamp that leaves the time alone keeps its toggleState, so that SwitchOn finds it on at the
  // next nightfall.
  if (toggleTimeOfDay) toggleState = ToggleState::off;
  ToggleSpriteRendererColor(object(), World::instance->colorDay, true, false);
  if (illuminateZone) illuminateZone->DeactivateActivatedItems();
  if (toggleTimeOfDay || forceQuit) Silence();
}

void PortableLamp::HideGlow() { setActive(glow, false); }

void PortableLamp::Shine() {
  setActive(glow, true);
  if (illuminateZone) illuminateZone->Activate();
}

void PortableLamp::GoDark() {
  HideGlow();
  setActive(illuminateZone, false);
}

void PortableLamp::Silence() {
  setActive(activeAnimation, false);
  stop(sound);
}

void Standinglight::describe(Fields& fields) {
  ActivatableItem::describe(fields);
  fields("stop", stop)("walk_green", walk_green);
}

void Standinglight::ShowWalk(bool walk) {
  // Both pictures get the same value, `stop` too: together they cover the red of the housing, and
  // hiding them uncovers it.
  setActive(stop, walk);
  setActive(walk_green, walk);
}

void TraficLight::describe(Fields& fields) {
  SwitchBase::describe(fields);
  fields("illuminateZone", illuminateZone)("green", green)("yellow", yellow)("red", red);
}

void TraficLight::onFirstFrame() {
  callback = [this] { OnClick(); };
}

void TraficLight::OnClick() {
  // Green is lit only at rest. Taps during the 0.4 + 4 + 0.4 = 4.8 s of a round are ignored, so no
  // second chain of timers starts.
  if (!green->activeSelf()) return;
  Shine(yellowLight);
  ChangeTo(TraficLightState::red);
}

void TraficLight::ResetGreenState() {
  if (object()->active()) ChangeTo(TraficLightState::green);
}

void TraficLight::ChangeTo(TraficLightState next) {
  // The zone is not tinted here: OnClick does that on the way to red, and on the way back it stays
  // red until green is lit.
  ShowOnly(yellow);
  // Names the light that follows yellow, not the one now lit. ToggleLight reads it when the timer
  // fires.
  traficLightState = next;
  after(yellowPhase, this, [this] { ToggleLight(); });
}

void TraficLight::ToggleLight() {
  const bool go = traficLightState == TraficLightState::green;
  ShowOnly(go ? green : red);
  Shine(go ? greenLight : redLight);
  if (!go) after(redPhase, this, [this] { ResetGreenState(); });
}

void TraficLight::ShowOnly(Object* light) {
  for (Object* each : {green.get(), yellow.get(), red.get()}) setActive(each, each == light);
}

void TraficLight::Shine(Color32 color) {
  if (illuminateZone) illuminateZone->ToggleColor(color);
}

void PoliceShipLamp::describe(Fields& fields) { fields("target", target); }

void PoliceShipLamp::onEnable() {
  constexpr float tilt = 40;
  cancelTweens(target);
  // A mirrored object has a negative x scale and turns by -40 degrees instead of 40.
  tween(target).rotateBy(object()->scale().x > 0 ? tilt : -tilt, 1s).ease(Ease::outCubic);
}

void PoliceShipLamp::onDisable() {
  cancelTweens(target);
  // Turns to 0 rather than back by 40, so a tilt cut short at 25 degrees still ends level.
  tween(target).rotateTo(0, 1s).ease(Ease::outCubic);
}

void PoliceSirenGlow::onBecameVisible() { flash(this, {14.5F, 7.5F}); }
void PoliceSirenGlow::onDisable() { stopFlashing(this, {2.5F, 2.5F}); }

// Only the width swings, between its resting 1 and 0; the height stays 2.
void PoliceSirenLamp::onBecameVisible() { flash(this, {0, 2}); }
void PoliceSirenLamp::onDisable() { stopFlashing(this, {1, 2}); }

void spotlightsOn::describe(Fields& fields) {
  fields("spotlightsGlow", spotlightsGlow)("button", button)("sound", sound);
}

void spotlightsOn::onFirstFrame() {
  if (!button) return;
  button->callback = [this] {
    play(sound);
    // The glow itself is the only record of on and off, so the button stays in step when the two
    // setters are called from elsewhere.
    spotlightsGlow->activeSelf() ? setSpotlightsOff() : setSpotlightsOn();
  };
}

void spotlightsOn::setSpotlightsOn() { setActive(spotlightsGlow, true); }
void spotlightsOn::setSpotlightsOff() { setActive(spotlightsGlow, false); }

}  // namespace ringland
