/*
 * Shapes sounds held as vectors of samples and encodes them as WAV bytes. The functions share no
 * state, and those that change a wave do so in place, so the result depends on the order in which
 * a caller applies them. Of the two ways to make a loop, wrapTail gives exactly the length asked
 * for, while blendEnds may give less in order to find a matching seam. evenLoudness leaves the
 * peaks below full scale, which toWav relies on when it converts to 16 bits.
 */
#include "Waveform.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <span>

#include "BakeSupport.h"
#include "platform/audio/ClipFormat.h"

namespace ringland::baking {
namespace {

constexpr double commonLoudness = -19;
constexpr double highestPeak = -3.1;
constexpr double silenceBelowPeak = -50;

using Samples = std::span<const float>;

// `b` must be at least as long as `a`, whose length alone ends the loop. The 0.0 makes the sum a
// double; a float one would lose precision over long waves.
double product(Samples a, Samples b) { return std::inner_product(a.begin(), a.end(), b.begin(), 0.0); }

/// 1 for waves of the same shape, 0 for unrelated ones.
double likeness(Samples a, Samples b) { return product(a, b) / (std::sqrt(product(a, a) * product(b, b)) + 1e-12); }

void fadeOut(Waveform& wave, std::size_t length) {
  length = std::min(length, wave.size());
  // Counts from the end, so the last sample becomes 0: a length of 4 gives the factors 0.75, 0.5,
  // 0.25, 0.
  for (std::size_t i = 0; i < length; ++i) wave[wave.size() - 1 - i] *= static_cast<float>(i) / length;
}

}  // namespace

std::size_t samplesIn(double seconds) { return std::lround(seconds * clip_format::sampleRate); }

float fromDecibels(double decibels) { return static_cast<float>(std::pow(10, decibels / 20)); }

float peakOf(const Waveform& wave) {
  float peak = 0;
  for (const float sample : wave) peak = std::max(peak, std::abs(sample));
  return peak;
}

void amplify(Waveform& wave, float factor) {
  for (float& sample : wave) sample *= factor;
}

void mixInto(Waveform& mix, const Waveform& layer, std::size_t offset) {
  // Only ever grows the mix; a layer that starts past its end leaves zeros between.
  mix.resize(std::max(mix.size(), offset + layer.size()));
  for (std::size_t i = 0; i < layer.size(); ++i) mix[offset + i] += layer[i];
}

void removeOffset(Waveform& wave) {
  constexpr float followRate = 0.003F;  // A high-pass at about 20 Hz.
  float offset = 0;
  for (float& sample : wave) {
    offset += (sample - offset) * followRate;
    sample -= offset;
  }
}

void trimTrailingSilence(Waveform& wave) {
  // About 0.3 % of the peak. In a wave of zeros the floor is 0 too, and `<=` then empties it.
  const float floor = peakOf(wave) * fromDecibels(silenceBelowPeak);
  while (!wave.empty() && std::abs(wave.back()) <= floor) wave.pop_back();
}

void softenEdges(Waveform& wave) {
  const std::size_t attack = std::min(samplesIn(0.001), wave.size());
  for (std::size_t i = 0; i < attack; ++i) wave[i] *= static_cast<float>(i) / attack;
  // The quarter keeps a very short sound from being mostly fade.
  fadeOut(wave, std::min(samplesIn(0.015), wave.size() / 4));
}

void wrapTail(Waveform& wave, std::size_t length) {
  const std::size_t tailLength = std::min(samplesIn(1.5), length);
  // Pads with zeros or cuts, so that exactly one tail follows `length`. The tail is never longer
  // than the loop, so laying it over the start stays within it.
  wave.resize(length + tailLength);
  fadeOut(wave, tailLength);
  for (std::size_t i = 0; i < tailLength; ++i) wave[i] += wave[length + i];
  wave.resize(length);
}

void blendEnds(Waveform& wave, std::size_t length) {
  const std::size_t edge = samplesIn(0.002);
  // Either the wave ends more than 2 ms early and silence follows, or it is not much too long and
  // its last 2 ms stay below a fiftieth of its peak. Neither needs a blend.
  const bool restsAtItsEnd =
      wave.size() + edge < length || (wave.size() <= length + edge && wave.size() > edge &&
                                      peakOf({wave.end() - edge, wave.end()}) < peakOf(wave) / 50);
  if (restsAtItsEnd) {
    softenEdges(wave);
    return wave.resize(length);
  }

  // The seam goes where the wave is most like its start, so that a hum does not cancel itself there.
  const std::size_t overlap = std::min(samplesIn(0.1), std::min(length, wave.size()) / 4);
  // Leaves a whole overlap behind the seam, for the blend to read.
  const std::size_t latest = std::min(length, wave.size() - overlap);
  const Samples all(wave);
  std::size_t seam = latest;
  double best = -1;
  for (std::size_t back = 0; back < std::min(samplesIn(0.04), overlap); ++back) {
    const double match = likeness(all.first(overlap), all.subspan(latest - back, overlap));
    // A match must be clearly better to move the seam further back, so among equals the loop stays
    // closest to `length`.
    if (match > best + 1e-3) best = match, seam = latest - back;
  }
  for (std::size_t i = 0; i < overlap; ++i) {
    const double in = static_cast<double>(i) / overlap, out = 1 - in;
    // The power of the sum of two equally loud waves with this likeness; dividing by its root
    // keeps the level even. Halfway, like waves give 1 and unrelated ones 0.5, so the latter are
    // raised by 1.41. Negative likeness counts as 0, or the divisor could approach 0.
    const double power = in * in + out * out + 2 * std::max(best, 0.0) * in * out;
    wave[i] = static_cast<float>((wave[i] * in + wave[seam + i] * out) / std::sqrt(power));
  }
  // The first sample is now the one that used to follow the new last one, so the loop runs on
  // without a jump.
  wave.resize(seam);
}

void evenLoudness(Waveform& wave, double level) {
  const std::size_t window = samplesIn(0.15);
  double energy = 0, most = 0;
  for (std::size_t i = 0; i < wave.size(); ++i) {
    // A running sum over the last 0.15 s: the new square enters and the one that falls out of the
    // window leaves.
    energy += wave[i] * wave[i] - (i >= window ? wave[i - window] * wave[i - window] : 0);
    most = std::max(most, energy);
  }
  const auto loudness = static_cast<float>(std::sqrt(most / window));
  const float loudest = fromDecibels(highestPeak) / peakOf(wave);
  // Capped before `level` is applied, so that a quieter level still counts for peaky sounds: if 4
  // is wanted but the peak allows 2, -6 dB gives about 1, not 2.
  const float common = std::min(fromDecibels(commonLoudness) / loudness, loudest);
  amplify(wave, std::min(common * fromDecibels(level), loudest));
}

std::string toWav(const Waveform& wave) {
  constexpr std::uint32_t rate = clip_format::sampleRate;
  const auto dataBytes = static_cast<std::uint32_t>(wave.size() * 2);
  std::string bytes;
  const auto put = [&](auto... values) { (appendBytes(bytes, &values), ...); };
  bytes += "RIFF";
  // The RIFF size leaves out its own four bytes and the "RIFF" before them.
  put(dataBytes + clip_format::headerBytes - 8);
  bytes += "WAVEfmt ";
  // The types set the width of each field: chunk size, PCM, one channel, rate, bytes per second,
  // bytes per frame, bits per sample.
  put(16U, std::uint16_t{1}, std::uint16_t{1}, rate, rate * 2, std::uint16_t{2}, std::uint16_t{16});
  bytes += "data";
  put(dataBytes);
  for (const float sample : wave) put(static_cast<std::int16_t>(std::lround(sample * 32767)));
  return bytes;
}

}  // namespace ringland::baking
