/*
 * Bakes one recipe file into sounds and lists them, or draws an SVG sheet as a PNG, depending on
 * whether the first argument ends in ".yaml".
 */
#include <fmt/format.h>

#include <cstdlib>
#include <filesystem>

#include "ContactSheet.h"
#include "bake/Sounds.h"
#include "platform/audio/ClipFormat.h"

namespace {

namespace fs = std::filesystem;
using namespace ringland;

void bakeAndListSounds(const fs::path& recipes, const fs::path& folder) {
  const char* sharedCache = std::getenv("RINGLAND_BAKE_CACHE");
  // With the variable set, several output folders can share one cache; otherwise each has its own
  // inside it.
  bakeSounds({recipes}, folder, sharedCache ? sharedCache : folder / "cache");
  for (const BakedClip& clip : bakedClips(folder)) {
    // Samples divided by the sample rate give the length in seconds.
    fmt::print("{:5.2f} s {} {}.wav\n", static_cast<double>(clip.samples) / clip_format::sampleRate,
               clip.loop ? "loop" : "    ", (folder / "sounds" / clip.name).string());
  }
}

}  // namespace

// The try covers the whole body, so any standard exception ends as a message and a failure code.
// Running off the end of main returns 0.
int main(int argc, char** argv) try {
  if (argc != 3) {
    fmt::print(stderr, "usage: ringland-sheet SHEET.svg OUT.png\n       ringland-sheet NAME.sounds.yaml OUT_FOLDER\n");
    return EXIT_FAILURE;
  }
  if (fs::path(argv[1]).extension() == ".yaml") {
    bakeAndListSounds(argv[1], argv[2]);
  } else {
    writeContactSheet(argv[1], argv[2]);
  }
} catch (const std::exception& error) {
  fmt::print(stderr, "{}\n", error.what());
  return EXIT_FAILURE;
}
