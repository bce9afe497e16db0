/*
 * Turns YAML recipes into WAV clips and an index that lists them. bakeSounds reads the recipes,
 * compares their hashes with those in the last index, and lets makeClip build only what is neither
 * unchanged on disk nor in the cache. makeClip synthesises the layers, mixes them at their
 * offsets, runs the effects, cuts the result to length and evens its loudness. Files and clips are
 * worked on in parallel, each task filling only its own slot, so the output keeps the order of the
 * input.
 */
#include "Sounds.h"

#include <fmt/format.h>
#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <stdexcept>

#include "BakeSupport.h"
#include "Synthesis.h"
#include "platform/audio/ClipFormat.h"

namespace ringland {
namespace {

namespace fs = std::filesystem;
using namespace baking;

/// Part of every hash: change it whenever the same recipe would bake to other bytes.
constexpr std::string_view bakeVersion = "sounds 1";
constexpr float inaudible = 1e-4F;

struct Layer {
  enum class Kind { sox, notes, score };

  Kind kind = Kind::sox;
  /// A sox chain or an ABC score.
  std::string text;
  double at = 0;
  double gain = 0;
  int line = 0;
};

struct Recipe {
  std::string name;
  fs::path file;
  int line = 0;
  std::vector<Layer> layers;
  std::string effects;
  double length = 0;
  double level = 0;
  bool loop = false;

  // Name, file and line are left out, so a renamed recipe still finds its sound in the cache. A
  // new field that affects the sound has to be added here, or old clips would pass for current
  // ones.
  std::uint64_t hash() const {
    std::string all = fmt::format("{}|{}|{}|{}|{}", bakeVersion, effects, length, level, loop);
    for (const Layer& layer : layers) all += fmt::format("|{}|{}|{}", layer.text, layer.at, layer.gain);
    return hashOf(all);
  }
};

std::runtime_error mistake(const fs::path& file, int line, std::string_view what) {
  return std::runtime_error(fmt::format("{}:{}: {}", file.string(), line + 1, what));
}

// The exception knows only the place within the file; readRecipes catches it and adds the file's
// name.
void require(bool condition, const YAML::Node& node, const std::string& what) {
  if (!condition) throw YAML::Exception(node.Mark(), what);
}

void allowKeys(const YAML::Node& node, std::initializer_list<std::string_view> keys) {
  require(node.IsMap(), node, "a map of keys and values is expected");
  for (const auto& entry : node) {
    const std::string& key = entry.first.Scalar();
    require(std::ranges::count(keys, key) > 0, entry.first, fmt::format("unknown key '{}'", key));
  }
}

// Only an absent key gives the fallback: a value of the wrong type makes `as` throw.
template <class T>
T valueOr(const YAML::Node& node, T fallback) {
  return node ? node.as<T>() : fallback;
}

int midiNumber(const YAML::Node& node) {
  const int number = valueOr(node, 0);
  require(number >= 0 && number <= 127, node, "a number from 0 to 127 is expected");
  return number;
}

// The unit is an eighth while the tempo counts quarters: at 120 a quarter lasts 0.5 s and a plain
// note 0.25 s. fmt leaves `%%` as it is, which is how ABC marks a directive.
std::string shortScore(int tempo, int channel, int program, std::string_view notes) {
  return fmt::format("X:1\nM:none\nL:1/8\nQ:1/4={}\nK:C\n%%MIDI channel {}\n%%MIDI program {}\n{}\n", tempo, channel,
                     program, notes);
}

// Channel 10 is General MIDI's percussion channel, where the pitch selects the drum, and drummap
// lets C stand for the wanted one. C4 is four eighths, which at 120 last one second.
std::string drumScore(int drum) {
  constexpr int drumChannel = 10;
  return shortScore(120, drumChannel, 0, fmt::format("%%MIDI drummap C {}\nC4", drum));
}

// A bare string is a sox chain that starts at 0 with gain 0. In a map, the first one present of
// notes, drum, score and sox decides what the layer is.
Layer readLayer(const YAML::Node& node, const fs::path& folder) {
  if (node.IsScalar()) return {.text = node.Scalar(), .line = node.Mark().line};
  allowKeys(node, {"sox", "notes", "program", "tempo", "drum", "score", "at", "gain"});
  Layer layer{Layer::Kind::notes, "", valueOr(node["at"], 0.0), valueOr(node["gain"], 0.0), node.Mark().line};
  require(layer.at >= 0, node, "a layer cannot start before its clip");
  if (node["notes"]) {
    layer.text = shortScore(valueOr(node["tempo"], 120), 1, midiNumber(node["program"]), node["notes"].Scalar());
  } else if (node["drum"]) {
    layer.text = drumScore(midiNumber(node["drum"]));
  } else if (node["score"]) {
    const fs::path score = folder / node["score"].Scalar();
    require(fs::is_regular_file(score), node, fmt::format("there is no score {}", score.string()));
    layer.kind = Layer::Kind::score;
    // The score's text is stored rather than its path, so that editing the score changes the
    // recipe's hash.
    layer.text = readFile(score);
  } else {
    require(node["sox"].IsDefined(), node, "a layer needs one of sox, notes, drum and score");
    layer.kind = Layer::Kind::sox;
    layer.text = node["sox"].Scalar();
  }
  return layer;
}

Recipe readRecipe(const YAML::Node& key, const YAML::Node& node, const fs::path& file) {
  // The name becomes a file name and also a word in the space-separated index, which bakedClips
  // splits at white space.
  require(key.Scalar().find_first_of("/ \t") == std::string::npos, key, "a clip's name has no space and no slash");
  allowKeys(node, {"layers", "effects", "length", "level", "loop"});
  Recipe recipe{.name = key.Scalar(),
                .file = file,
                .line = key.Mark().line,
                .effects = valueOr<std::string>(node["effects"], ""),
                .length = valueOr(node["length"], 0.0),
                .level = valueOr(node["level"], 0.0),
                .loop = valueOr(node["loop"], false)};
  require(node["layers"] && node["layers"].IsSequence(), key, "a clip needs a list of layers");
  for (const auto& layer : node["layers"]) recipe.layers.push_back(readLayer(layer, file.parent_path()));
  return recipe;
}

std::vector<Recipe> readRecipes(const std::vector<fs::path>& files) {
  std::vector<std::vector<Recipe>> byFile(files.size());
  inParallel(files.size(), [&](std::size_t index) {
    try {
      for (const auto& entry : YAML::Load(readFile(files[index]))) {
        byFile[index].push_back(readRecipe(entry.first, entry.second, files[index]));
      }
    } catch (const YAML::Exception& error) {
      throw mistake(files[index], error.mark.line, error.msg);
    }
  });
  // Merging happens on one thread in the order of the files, so which of two equal names gets
  // blamed does not depend on which file was parsed first.
  std::vector<Recipe> recipes;
  std::map<std::string, fs::path> homes;
  for (const auto& ofFile : byFile) {
    for (const Recipe& recipe : ofFile) {
      if (const auto [home, isNew] = homes.emplace(recipe.name, recipe.file); !isNew) {
        throw mistake(recipe.file, recipe.line, fmt::format("'{}' is also in {}", recipe.name, home->second.string()));
      }
      recipes.push_back(recipe);
    }
  }
  return recipes;
}

Waveform synthesise(const Layer& layer) {
  const bool isSox = layer.kind == Layer::Kind::sox;
  Waveform wave = isSox ? runSox(layer.text) : playScore(layer.text, layer.kind == Layer::Kind::notes);
  const float peak = peakOf(wave);
  // This has to come before the division by the peak, which a silent layer would bring to 0.
  if (peak < inaudible) throw std::runtime_error("this layer is silent");
  // Instruments are brought to full scale, where a sox layer starts, so that `gain` means the same for both.
  amplify(wave, fromDecibels(layer.gain) / (isSox ? 1 : peak));
  return wave;
}

// A length of 0 means whatever is left once the silent end is gone. Without a loop, the edges are
// softened before padding, so that this acts on the sound's own end: 2 s of sound with a length of
// 3 is softened at 2 s and followed by 1 s of zeros, while a length of 1 cuts first and softens
// there.
void cutToLength(Waveform& mix, const Recipe& recipe) {
  trimTrailingSilence(mix);
  const std::size_t length = recipe.length > 0 ? samplesIn(recipe.length) : mix.size();
  const bool isMusic = std::ranges::any_of(recipe.layers, [](const Layer& l) { return l.kind != Layer::Kind::sox; });
  if (recipe.loop) return isMusic ? wrapTail(mix, length) : blendEnds(mix, length);
  mix.resize(std::min(mix.size(), length));
  softenEdges(mix);
  mix.resize(length);
}

std::string makeClip(const Recipe& recipe) {
  // Effects get room to raise the peak about 3.3 times before it reaches full scale.
  constexpr float peakBeforeEffects = 0.3F;
  // Follows the work, so that an error names the line of the layer being made, or that of the clip
  // once the layers are mixed.
  int line = recipe.line;
  try {
    Waveform mix;
    for (const Layer& layer : recipe.layers) {
      line = layer.line;
      mixInto(mix, synthesise(layer), samplesIn(layer.at));
    }
    line = recipe.line;
    if (!recipe.effects.empty() && !mix.empty()) {
      amplify(mix, peakBeforeEffects / peakOf(mix));
      mix = runSox(recipe.effects, mix);
    }
    removeOffset(mix);
    if (peakOf(mix) >= inaudible) cutToLength(mix, recipe);
    // Checked again because cutting can leave only a silent beginning of a mix that was audible as
    // a whole.
    if (peakOf(mix) < inaudible) throw std::runtime_error("the clip is silent");
    evenLoudness(mix, recipe.level);
    return toWav(mix);
  } catch (const std::runtime_error& error) {
    throw mistake(recipe.file, line, fmt::format("{}: {}", recipe.name, error.what()));
  }
}

}  // namespace

// With no index the stream fails at once and the list is empty, so that every clip counts as new.
std::vector<BakedClip> bakedClips(const fs::path& out) {
  std::vector<BakedClip> clips;
  std::ifstream index(out / "sounds" / clip_format::indexName);
  for (BakedClip clip; index >> clip.name >> clip.samples >> clip.loop >> clip.hash;) clips.push_back(clip);
  return clips;
}

void bakeSounds(const std::vector<fs::path>& recipeFiles, const fs::path& out, const fs::path& cache) {
  const fs::path folder = out / "sounds";
  const std::vector<Recipe> recipes = readRecipes(recipeFiles);
  std::map<std::string, std::uint64_t> bakedHashes;
  // This must be read before keepOnly runs, since that removes the index.
  for (const BakedClip& clip : bakedClips(out)) bakedHashes[clip.name] = clip.hash;

  // The index goes too, so that a bake that fails halfway leaves none that is wrong.
  std::set<std::string> names;
  for (const Recipe& recipe : recipes) names.insert(recipe.name + ".wav");
  keepOnly(folder, names);

  std::vector<std::string> lines(recipes.size());
  inParallel(recipes.size(), [&](std::size_t index) {
    const Recipe& recipe = recipes[index];
    const fs::path wav = folder / (recipe.name + ".wav");
    const std::uint64_t hash = recipe.hash();
    const auto before = bakedHashes.find(recipe.name);
    // An unchanged clip whose file is still there does not even need the cache; a deleted file is
    // restored although its hash matches.
    if (before == bakedHashes.end() || before->second != hash || !fs::exists(wav)) {
      writeAtomically(wav, cached(cache / "sounds", hash, [&] { return makeClip(recipe); }));
    }
    // Samples take two bytes each: a file 2000 bytes longer than its header holds 1000.
    const std::size_t samples = (fs::file_size(wav) - clip_format::headerBytes) / 2;
    lines[index] = fmt::format("{} {} {:d} {}\n", recipe.name, samples, recipe.loop, hash);
  });
  writeAtomically(folder / clip_format::indexName, fmt::format("{}", fmt::join(lines, "")));
}

}  // namespace ringland
