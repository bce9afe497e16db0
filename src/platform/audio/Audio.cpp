/*
 * Tracks what each audio source is playing by the game clock, and borrows a voice from the sound
 * device only while the source can be heard. `play` enters a source in the roster, and `stepAudio`
 * then moves its position on once a frame. The position is kept here and not read from the device,
 * so playback ends at the same moment in silence.
 */
#include "platform/audio/Audio.h"

#include <utility>

#include "platform/App.h"
#include "platform/Subsystems.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipFormat.h"
#include "platform/audio/SoundDevice.h"
#include "platform/render/Camera.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Roster.h"
#include "platform/system/Log.h"
#include "platform/time/Clock.h"

namespace ringland {
namespace {

/// Only the development tools ever empty the list of started clips.
constexpr std::size_t mostStarted = 10'000;
// Keeps a pitch of 0 or below from holding a clip in place for good.
constexpr float lowestPitch = 0.01F;

std::unique_ptr<SoundDevice> device;
Roster<AudioSource> playing;
std::vector<const Clip*> started;

const AtAppStart reset([] { started.clear(); });

}  // namespace

Audio::Audio(Output output) {
  device = SoundDevice::open(output == Output::loopback);
  if (!device) Log::warn("There is no sound device; playing on in silence.");
}

Audio::~Audio() {
  // Voices go back before their device does. State and position stay, so a later `Audio` can pick
  // the sources up in mid-clip.
  playing.step([](AudioSource& source) {
    source.releaseVoice();
    return true;
  });
  device.reset();
}

void Audio::setMuted(bool muted) {
  if (device) device->setPaused(muted);
}

std::vector<float> Audio::render(Seconds time) {
  return device ? device->render(static_cast<int>(time.count() * clip_format::sampleRate)) : std::vector<float>();
}

std::vector<std::string> Audio::takeStarted() {
  std::vector<std::string> names;
  for (const Clip* clip : std::exchange(started, {})) names.push_back(clip->name);
  return names;
}

void Audio::step() {
  playing.step([](AudioSource& source) { return source.step(); });
}

void stepAudio() { Audio::step(); }

RINGLAND_COMPONENT(AudioSource);

void AudioSource::describe(Fields& fields) {
  fields("clip", clip);
  // Set between the two reads: the default depends on the clip just read, and content may still
  // override it.
  loop = clip && clip->loop;
  fields("volume", volume)("pitch", pitch)("loop", loop)("playOnStart", playOnStart)("range", range);
}

void AudioSource::onEnable() {
  if (playOnStart) playUnlessPlaying();
}

void AudioSource::onDisable() { stop(); }

void AudioSource::play() {
  if (!clip || !object()->active() || !enabled() || destroyed()) return;
  // Only a paused source with an unchanged clip goes on from `second_`. Otherwise `stop` rewinds
  // it and the clip counts as started again, even if it was already playing.
  if (state_ != State::paused || sounding_ != clip) {
    stop();
    if (started.size() < mostStarted) started.push_back(clip);
  }
  sounding_ = clip;
  state_ = State::playing;
  playing.add(this);
}

void AudioSource::playUnlessPlaying() {
  if (!isPlaying()) play();
}

void AudioSource::pause() {
  if (isPlaying()) halt(State::paused);
}

void AudioSource::stop() {
  halt(State::stopped);
  second_ = 0;
}

void AudioSource::halt(State state) {
  state_ = state;
  releaseVoice();
}

void AudioSource::releaseVoice() {
  if (voice_) device->release(std::exchange(voice_, 0));
}

float AudioSource::audibleVolume() const {
  const Camera* camera = Camera::main();
  // With a range of 10, a distance of 5 gives 1, 7.5 gives 0.5 and 10 gives 0. Nearer than 5 it
  // exceeds 1 and is clamped below.
  const float nearness = range > 0 && camera ? 2 - 2 * std::abs(position().x - camera->position().x) / range : 1;
  return std::clamp(volume, 0.F, 1.F) * std::clamp(nearness, 0.F, 1.F);
}

bool AudioSource::step() {
  if (!isPlaying()) return false;
  const float clipLength = sounding_->length().count();
  if (second_ >= clipLength && !loop) {
    stop();
    return false;
  }
  // Keeps the overshoot of a loop: 2.1 in a clip of 2 seconds becomes 0.1.
  second_ = std::fmod(second_, clipLength);

  const float speed = std::max(pitch, lowestPitch);
  if (device) {
    // What cannot be heard needs no voice, and its clip need not be loaded.
    const float gain = audibleVolume();
    // `second_` still moves on without a voice, so a source that becomes audible again joins at
    // the right place.
    if (gain == 0) releaseVoice();
    if (gain > 0 && !voice_) voice_ = device->acquire(*sounding_, second_);
    if (voice_) device->sound(voice_, gain, speed, loop);
  }
  second_ += Clock::deltaTime * speed;
  return true;
}

}  // namespace ringland
