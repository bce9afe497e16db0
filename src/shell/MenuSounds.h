/*
 * Wraps the SoundFX calls for the menus, so that callers need not repeat the "SFX" name or that of
 * the music loop.
 */
#pragma once

#include "sound/SoundFX.h"

namespace ringland {

inline constexpr std::string_view menuSounds = "SFX";
inline constexpr std::string_view menuMusic = "mainLoop";

inline void playMenuSound(std::string_view soundName) { SoundFX::playSound(soundName, menuSounds); }
inline void stopMenuSound(std::string_view soundName) { SoundFX::stopSound(soundName, menuSounds); }
inline void fadeMenuMusic(float volume, Seconds time) {
  SoundFX::fadeToVolume(volume, time.count(), menuMusic, menuSounds);
}

}  // namespace ringland
