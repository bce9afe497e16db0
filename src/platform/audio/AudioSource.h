#pragma once

#include "platform/audio/Clip.h"
#include "platform/scene/Component.h"

namespace ringland {

/// Plays one clip at a time. Set its fields at any time. It falls silent when it is switched off or destroyed.
class AudioSource final : public Component {
 public:
  const Clip* clip = nullptr;
  float volume = 1;
  float pitch = 1;
  /// Unless content says otherwise, what the clip's recipe says.
  bool loop = false;
  /// Plays whenever its object becomes active.
  bool playOnStart = false;
  /// Above 0: at full volume up to half this far from the camera, along x, and silent from this far on.
  float range = 0;

  void describe(Fields& fields) override;
  void onEnable() override;
  void onDisable() override;

  /// From the start, or on from where it was paused. Nothing happens on an inactive object or with no clip.
  void play();
  void playUnlessPlaying();
  void pause();
  void stop();
  /// It follows from the game clock, the clip's length and the pitch, so it is the same with no sound device.
  bool isPlaying() const { return state_ == State::playing; }
  /// Of the clip, at pitch 1; 0 with none.
  Seconds length() const { return clip ? clip->length() : 0s; }

 private:
  friend class Audio;
  enum class State { stopped, playing, paused };

  /// False once it no longer plays.
  bool step();
  void halt(State state);
  void releaseVoice();
  float audibleVolume() const;

  State state_ = State::stopped;
  const Clip* sounding_ = nullptr;
  float second_ = 0;
  unsigned voice_ = 0;
};

/// For optional sources: none is ignored.
inline void play(AudioSource* source) {
  if (source) source->play();
}
inline void stop(AudioSource* source) {
  if (source) source->stop();
}

}  // namespace ringland
