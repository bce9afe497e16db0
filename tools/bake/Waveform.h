#pragma once

#include <string>
#include <vector>

namespace ringland::baking {

/// Mono samples at the clips' rate; full scale is 1.
using Waveform = std::vector<float>;

std::size_t samplesIn(double seconds);
float fromDecibels(double decibels);
float peakOf(const Waveform& wave);
void amplify(Waveform& wave, float factor);
void mixInto(Waveform& mix, const Waveform& layer, std::size_t offset);
void removeOffset(Waveform& wave);
void trimTrailingSilence(Waveform& wave);
void softenEdges(Waveform& wave);
/// Makes a loop of music: what rings on after `length` is laid over the start.
void wrapTail(Waveform& wave, std::size_t length);
/// Makes a loop of about `length` from a steady sound, by fading its end over its start.
void blendEnds(Waveform& wave, std::size_t length);
/// Brings the loudest stretch to the common loudness plus `level` decibels, as far as the peaks allow.
void evenLoudness(Waveform& wave, double level);
std::string toWav(const Waveform& wave);

}  // namespace ringland::baking
