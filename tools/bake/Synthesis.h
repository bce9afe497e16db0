#pragma once

#include <string>

#include "Waveform.h"

/// The programs that make our sounds: sox, abc2midi and fluidsynth. All of these throw what those complain of.
namespace ringland::baking {

/// Runs a sox effect chain on the wave, or on nothing if that is empty.
Waveform runSox(const std::string& chain, const Waveform& input = {});
/// Plays an ABC score on the sound font. It is much quicker for one that names the program of its only voice.
Waveform playScore(const std::string& abc, bool namesItsProgram);

}  // namespace ringland::baking
