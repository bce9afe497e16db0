#pragma once

#include "world/PortableItem.h"

namespace ringland {

class Animator;

/// The fair's wheel. A tap starts it with a light show; the next lets it run on until a cabin is at the bottom.
class Ferriswheel : public PortableItem {
 public:
  enum class RotationState { pause, accelerate, rotate, deccelerate };

  Ref<Object> Wheel;
  std::vector<Ref<Object>> PositionList;  ///< Where on the wheel each cabin hangs.
  std::vector<Ref<Object>> CabinList;
  std::vector<Ref<Animator>> animList;
  Ref<Object> glowWheel, glow;
  Ref<AudioSource> movingLoop, movingStart;
  Ref<Object> button, play, pause;

  RotationState rotationState = RotationState::pause;

  void describe(Fields& fields) override;
  void onFirstFrame() override;
  void lateUpdate() override;

  /// It is ignored while the wheel gathers speed or runs on.
  void OnClickButton();
  void StartRotation();
  void Rotating();
  void StopRotation();
  void snapToPosition();
  void StopSounds();
  void glowOn() { SetGlow(true); }
  void glowOff() { SetGlow(false); }

 private:
  void SetGlow(bool on);
  void PlayLights(std::string_view animation);
  void HoldButton(Seconds time, bool thenTurning);
};

/// The pier's wheel, which never stops.
class USAFerrisWheel : public Component {
 public:
  Ref<Object> Wheel;
  std::vector<Ref<Object>> PositionList;
  std::vector<Ref<Object>> CabinList;

  void describe(Fields& fields) override;
  void onFirstFrame() override;
  void lateUpdate() override;
};

/// Fires at every tap. Its origin is the muzzle.
class CannonTube : public ItemBase {
 public:
  Ref<Object> container;

  void describe(Fields& fields) override;
  void onFirstFrame() override;
  void Shoot();
};

}  // namespace ringland
