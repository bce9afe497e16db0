#pragma once

#include "interaction/SwitchBase.h"
#include "world/ItemBases.h"
#include "world/MaterialProtector.h"

namespace ringland {

class AudioSource;
class IlluminateZone;

/// A fixed lamp. It shines at night, and a tap on its collider turns day into night and back.
class Lamp : public Component {
 public:
  enum class State { off, on };

  State state = State::off;
  Ref<Object> lightRenderer;
  Ref<Object> activeImage;
  Ref<AudioSource> sound;

  void describe(Fields& fields) override;
  void onFirstFrame() override { ToggleState(); }

  /// Follows the time of day.
  void ToggleState();
  /// Sets the time of day.
  void SetState(State newState);
  void Activate(State newState);
  void Deactivate(State newState);
};

/// A lamp that a tap switches. The zone sits at the origin of its parent.
class PortableLamp : public ActivatableItem {
 public:
  Ref<Object> glow;
  Ref<Object> activeAnimation;
  Ref<IlluminateZone> illuminateZone;
  bool alwaysActive = false;    ///< It shines every night by itself.
  bool toggleTimeOfDay = true;  ///< Switching it on brings the night, and switching it off the day.
  Ref<AudioSource> sound;

  void describe(Fields& fields) override;
  void onFirstFrame() override;
  void Activate() override;
  void Deactivate() override;

  /// At nightfall and at daybreak.
  void SwitchOn();
  void SwitchOff(bool forceQuit);
  void HideGlow();
  bool IsShining() const { return glow && glow->activeSelf(); }

 private:
  void Shine();
  void GoDark();
  void Silence();
};

/// A pedestrian light. Its two pictures lie over the red one of its housing.
class Standinglight : public ActivatableItem {
 public:
  Ref<Object> stop, walk_green;

  void describe(Fields& fields) override;
  void Activate() override { ShowWalk(true); }
  void Deactivate() override { ShowWalk(false); }

 private:
  void ShowWalk(bool walk);
};

/// A tap sends it through yellow and red back to green, without a sound.
class TraficLight : public SwitchBase {
 public:
  enum class TraficLightState { green, red };

  TraficLightState traficLightState = TraficLightState::green;
  Ref<IlluminateZone> illuminateZone;
  Ref<Object> green, yellow, red;

  void describe(Fields& fields) override;
  void onCreate() override { ShowOnly(green); }
  void onFirstFrame() override;

  void OnClick();
  void ToggleLight();
  void ResetGreenState();

 private:
  void ShowOnly(Object* light);
  void ChangeTo(TraficLightState next);
  void Shine(Color32 color);
};

/// Tilts a searchlight while it is shown.
class PoliceShipLamp : public Component {
 public:
  Ref<Object> target;

  void describe(Fields& fields) override;
  void onEnable() override;
  void onDisable() override;
};

class PoliceSirenGlow : public Component {
 public:
  void onBecameVisible() override;
  void onDisable() override;
};

class PoliceSirenLamp : public Component {
 public:
  void onBecameVisible() override;
  void onDisable() override;
};

class spotlightsOn : public Component {
 public:
  Ref<Object> spotlightsGlow;
  Ref<SwitchBase> button;  ///< Optional: switches them on and off in turn.
  Ref<AudioSource> sound;

  void describe(Fields& fields) override;
  void onFirstFrame() override;

  void setSpotlightsOn();
  void setSpotlightsOff();
};

}  // namespace ringland
