#pragma once

#include "platform/scene/Component.h"
#include "platform/time/Tween.h"

namespace ringland {

class AudioSource;
class SoundClip;
class VehicleBase;

/// The sounds of one vehicle while it has a driver: "VehicleSounds/soundEngine_<its name>".
class VehicleSoundEngine : public Component {
 public:
  enum class State { silence, start, idle, drive, deccelerate, dive, stopDive, breaking, landing, misfire };
  enum class FXState { looping };

  // Each source is on an object of its own.
  Ref<AudioSource> idle, accelerate, drive;
  Ref<AudioSource> start, landing, misfire, deccelerate;  ///< Optional.
  bool enableDeccelerate = true;
  bool fadeOutIdleAfterStart = false;
  float maxPitch = 2;          ///< To which the drive loop climbs, gear by gear.
  Seconds startDelay{1};       ///< From the start sound to the idle loop.
  Seconds accelerateDelay{1};  ///< From the acceleration sound to the drive loop.

  Ref<VehicleBase> vehicleBase;
  Ref<SoundClip> startClip, idleClip, accelerateClip, driveClip, landingClip, misfireClip, deccelerateClip;
  State state = State::silence;

  void describe(Fields& fields) override;
  void onCreate() override;
  void onFirstFrame() override { stopAllSounds(); }

  void setState(State newState);
  void startIdle() { setState(State::idle); }
  void restartIdle();
  void crossFadeToDriveSound();
  void stopDiveState();
  void updateSettings();
  void setFXState(State /*newState*/) {}

 private:
  void stopAllSounds();
  void setStartState();
  void setIdleState();
  void setDriveState();
  void setDeccelerateState();
  void setSilenceState();
  void setDiveState();
};

/// Fades the source beside it and glides its pitch. Times are in seconds.
class SoundClip : public Component {
 public:
  enum class State { start, idle, accelerate, drive, hit, jumpUp, jumpDown, landing, misfire, deccelerate };

  Ref<AudioSource> sound;
  State state = State::start;
  float defaultVolume = 1;

  void init(VehicleSoundEngine* se, AudioSource* audio, float pitchMax);
  void play();
  void stop();
  void stopTween();
  void setToDefaultProps();
  void fadeIn(float speed);
  void fadeOut(float speed);
  void fadeToValue(float val);
  void pitchToValue(float val);
  /// Changes up through the gears.
  void accelerate();
  void playAccelerate();
  void pitchSound(float val);
  void fadeInToIdle();
  /// One frame's worth of running down.
  void pitchDownToIdle();

 private:
  Tween fade(float from, float to, float time);
  Tween glide(float to, Seconds time);

  Ref<VehicleSoundEngine> soundEngine;
  float defaultPitch = 1;
  float maxPitch = 1;
  float currentVolume = 1;
};

}  // namespace ringland
