#pragma once

/// Baked clips are `sounds/NAME.wav`, mono and 16 bits. Beside them, the index has a line for each:
/// its name, its number of samples, whether it loops, and the hash of its recipe.
namespace ringland::clip_format {

constexpr int sampleRate = 44100;
constexpr int headerBytes = 44;
constexpr const char* indexName = "index.txt";

}  // namespace ringland::clip_format
