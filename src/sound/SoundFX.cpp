/*
 * Finds sound objects by bank and name and applies one operation to each match. The public methods
 * differ mainly in the small visitor they hand to visitMatches, which walks from the bank through
 * its groups to the audio sources. Methods that start a sound by name report one that has no
 * match; those that stop, adjust or query it pass over this silently. Sound adds fading to a
 * single source, and RandomPitch varies the pitch of one.
 */
#include "sound/SoundFX.h"

#include "platform/Engine.h"
#include "platform/audio/AudioSource.h"
#include "platform/system/Log.h"

namespace ringland {
namespace {

// Looks only at the direct children of the group. An object of the right name without an audio
// source is passed over and does not count as a match.
template <class Visitor>
void visitSources(const Object& group, Visitor& visitor, std::optional<std::string_view> name) {
  for (const Object* object : group.children()) {
    if (name && object->name() != *name) continue;
    if (auto* source = object->get<AudioSource>()) visitor(*source);
  }
}

/// With no name, every sound of the bank matches. Tells whether there was a match.
template <class Visitor>
bool visitMatches(std::optional<std::string_view> soundName, std::string_view folderName, Visitor visitor) {
  const Object* bank = findObject(folderName);
  // A bank that is not in the current scene counts as no match, not as an error.
  if (!bank) return false;
  bool found = false;
  auto visit = [&](AudioSource& source) {
    found = true;
    visitor(source);
  };
  // The wrapper visit records the match, so the visitors themselves need not return anything.
  for (const Object* group : bank->children()) visitSources(*group, visit, soundName);
  return found;
}

template <class Visitor>
void startMatches(std::string_view soundName, std::string_view folderName, Visitor start) {
  if (!visitMatches(soundName, folderName, start)) Resources::noteMissing(soundName);
}

void restart(AudioSource& source) {
  source.stop();  // Or a paused one would go on from where it was.
  source.play();
}

}  // namespace

void SoundFX::playSound(Name soundName, Name folderName) { startMatches(soundName, folderName, restart); }

void SoundFX::playSingleSound(Name soundName, Name folderName) {
  startMatches(soundName, folderName, [](AudioSource& source) { source.playUnlessPlaying(); });
}

void SoundFX::playRamdomPitchSound(Name soundName, float range, Name folderName) {
  startMatches(soundName, folderName, [range](AudioSource& source) {
    // Drawn inside the visitor, so several sources of one name each get their own pitch. A range
    // of 0.2 gives a pitch between 0.8 and 1.2.
    source.pitch = 1 - Random::range(-range, range);
    restart(source);
  });
}

void SoundFX::stopSound(Name soundName, Name folderName) {
  visitMatches(soundName, folderName, [](AudioSource& source) { source.stop(); });
}

void SoundFX::pauseSound(Name soundName, Name folderName) {
  visitMatches(soundName, folderName, [](AudioSource& source) { source.pause(); });
}

void SoundFX::setVolume(float volume, Name soundName, Name folderName) {
  visitMatches(soundName, folderName, [volume](AudioSource& source) { source.volume = volume; });
}

void SoundFX::pitchSound(float pitch, Name soundName, Name folderName) {
  visitMatches(soundName, folderName, [pitch](AudioSource& source) { source.pitch = pitch; });
}

void SoundFX::fadeToVolume(float volume, float time, Name soundName, Name folderName) {
  visitMatches(soundName, folderName, [volume, time](const AudioSource& source) {
    // Fading needs the tween of a Sound component; a source without one keeps its volume.
    if (auto* sound = source.get<Sound>()) sound->fadeVolume(volume, time);
  });
}

bool SoundFX::getPlayState(Name soundName, Name folderName) {
  // Stays false when nothing matches, so a missing sound reads as not playing.
  bool playing = false;
  visitMatches(soundName, folderName, [&playing](const AudioSource& source) { playing = source.isPlaying(); });
  return playing;
}

float SoundFX::getVolume(Name soundName, Name folderName) {
  // A missing sound also gives 0, the same as a silent one; exists tells them apart.
  float volume = 0;
  visitMatches(soundName, folderName, [&volume](const AudioSource& source) { volume = source.volume; });
  return volume;
}

bool SoundFX::exists(Name soundName, Name folderName) {
  return visitMatches(soundName, folderName, [](const AudioSource&) {});
}

void SoundFX::setAssetVolume(float volume, Name soundName, Name folderName) {
  auto apply = [volume](AudioSource& source) { source.volume = volume; };
  // Calls visitSources on the bank itself, one level higher than visitMatches does, because these
  // sounds lie in no group.
  if (const Object* bank = findObject(folderName)) visitSources(*bank, apply, soundName);
}

void SoundFX::playAssetSound(Name soundName) {
  const auto* asset = Resources::load<AudioSource>("AssetSounds/en/" + std::string(soundName));
  // Without a recording of that name the sources keep their clips and whatever they are playing.
  if (!asset) return;
  visitMatches(std::nullopt, "SFX", [asset](AudioSource& source) {
    // The new clip stays in the source afterwards. The restart makes it sound from its beginning.
    source.clip = asset->clip;
    restart(source);
  });
}

RINGLAND_COMPONENT(Sound);

void Sound::describe(Fields& fields) { fields("stopEnable", stopEnable); }

void Sound::onCreate() { sound = get<AudioSource>(); }

void Sound::fadeVolume(float volume, float time) {
  // A new fade replaces a running one and begins at the volume reached so far, so there is no jump
  // and no two tweens pull at the same volume.
  cancelTweens(this);
  tween(this)
      .value(sound->volume, volume, Seconds(time), [this](float now) { setVolume(now); })
      .ease(Ease::outCubic)
      .then([this] { onVolumeComplete(); });
}

void Sound::setVolume(float volume) { sound->volume = volume; }

void Sound::onVolumeComplete() {
  // Only a fade that ends in silence stops the source. With stopEnable off it plays on unheard,
  // and a later fade can bring it back in mid-sound.
  if (stopEnable && sound->volume <= 0) sound->stop();
}

RINGLAND_COMPONENT(RandomPitch);

void RandomPitch::describe(Fields& fields) {
  fields.nearest("audioSource", audioSource)("pitchMin", pitchMin)("pitchMax", pitchMax);
}

void RandomPitch::playAudioRandomPitch() {
  const float offset = Random::range(pitchMin, pitchMax);
  // Counted from 1 and not from the present pitch, so repeated plays do not drift. Limits of -0.1
  // and 0.1 give 0.9 to 1.1.
  audioSource->pitch = 1 + offset;
  Log::info("{}", offset);
  Log::info("{}", audioSource->pitch);
  audioSource->play();
}

}  // namespace ringland
