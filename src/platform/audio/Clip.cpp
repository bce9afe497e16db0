/*
 * Reads the index of baked clips into a map, once per folder, and finds clips by name for content
 * and code. Pointers into the map hold until a different folder is loaded, which clears it.
 */
#include "platform/audio/Clip.h"

#include <fmt/format.h>

#include <fstream>
#include <map>

#include "platform/Subsystems.h"
#include "platform/audio/ClipFormat.h"
#include "platform/content/Value.h"

namespace ringland {
namespace {

std::filesystem::path loadedFolder;
std::map<std::string, Clip, std::less<>> clips;

}  // namespace

void loadClips(const std::filesystem::path& content) {
  const std::filesystem::path folder = content / "sounds";
  if (folder == loadedFolder) return;
  // Set again only at the very end, so a load that throws is tried anew next time.
  loadedFolder.clear();
  clips.clear();
  std::ifstream index(folder / clip_format::indexName);
  std::string hash;
  for (Clip clip; index >> clip.name >> clip.samples >> clip.loop >> hash;) {
    clip.file = folder / (clip.name + ".wav");
    std::error_code missing;
    // 1000 samples need 44 + 2000 bytes. A missing file reports the largest possible size, which
    // fails the comparison too.
    if (std::filesystem::file_size(clip.file, missing) != clip_format::headerBytes + 2 * clip.samples) {
      throw ContentError(fmt::format("{} is missing or damaged", clip.file.string()));
    }
    clips.emplace(clip.name, clip);
  }
  // A malformed line or an index that cannot be opened ends the loop without reaching the end of
  // the file.
  if (!index.eof()) throw ContentError(fmt::format("the sounds in {} are missing or damaged", folder.string()));
  loadedFolder = folder;
}

Seconds Clip::length() const { return Seconds(static_cast<float>(samples) / clip_format::sampleRate); }

const Clip* Clip::find(std::string_view name) {
  const auto found = clips.find(name);
  return found == clips.end() ? nullptr : &found->second;
}

void decode(const Value& value, const Clip*& out) {
  const bool none = value.kind == Value::Kind::none || value.string().empty();
  out = none ? nullptr : Clip::find(value.text);
  if (!none && !out) value.fail(fmt::format("there is no clip '{}'", value.text));
}

}  // namespace ringland
