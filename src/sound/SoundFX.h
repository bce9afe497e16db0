#pragma once

#include "platform/scene/Component.h"

namespace ringland {

class AudioSource;

/// Sounds by name. A bank (`folderName`) is an object of the scene; its children are groups, and theirs are the sound
/// objects. Every sound object of the name is acted on; where there is an answer, the last one gives it.
class SoundFX {
 public:
  using Name = std::string_view;

  /// From the beginning.
  static void playSound(Name soundName, Name folderName);
  /// Unless it is playing.
  static void playSingleSound(Name soundName, Name folderName);
  static void playLoop(Name soundName, Name folderName) { playSingleSound(soundName, folderName); }
  static void startSound(Name soundName, Name folderName) { playSingleSound(soundName, folderName); }
  /// With a pitch within `range` of 1.
  static void playRamdomPitchSound(Name soundName, float range, Name folderName);
  static void stopSound(Name soundName, Name folderName);
  static void pauseSound(Name soundName, Name folderName);
  static void setVolume(float volume, Name soundName, Name folderName);
  static void pitchSound(float pitch, Name soundName, Name folderName);
  /// Only sound objects with a `Sound` fade. `time` is in seconds.
  static void fadeToVolume(float volume, float time, Name soundName, Name folderName);
  static bool getPlayState(Name soundName, Name folderName);
  static float getVolume(Name soundName, Name folderName);
  static bool exists(Name soundName, Name folderName);

  /// For a sound object directly under the bank.
  static void setAssetVolume(float volume, Name soundName, Name folderName);
  /// Gives a spoken clip to every sound object of the bank "SFX", and starts them.
  static void playAssetSound(Name soundName);
};

inline constexpr std::string_view worldSounds = "WorldSFX";
inline void playWorldSound(std::string_view soundName) { SoundFX::playSound(soundName, worldSounds); }
inline void stopWorldSound(std::string_view soundName) { SoundFX::stopSound(soundName, worldSounds); }

/// Lets the audio source beside it be faded.
class Sound : public Component {
 public:
  bool stopEnable = true;  ///< A fade to silence stops the source.
  Ref<AudioSource> sound;

  void describe(Fields& fields) override;
  void onCreate() override;

  void fadeVolume(float volume, float time);
  void setVolume(float volume);

 private:
  void onVolumeComplete();
};

/// Plays a source a little higher or lower each time.
class RandomPitch : public Component {
 public:
  Ref<AudioSource> audioSource;
  float pitchMin = 0;
  float pitchMax = 0;

  void describe(Fields& fields) override;

  void playAudioRandomPitch();
};

}  // namespace ringland
