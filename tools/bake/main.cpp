// Bakes the text under content/ into what the game loads, and loads it once to find what is wrong with it.
#include <fmt/format.h>

#include <cstdlib>
#include <fstream>
#include <future>
#include <set>
#include <sstream>

#include "Expression.h"
#include "Pictures.h"
#include "Sounds.h"
#include "Templates.h"
#include "platform/Subsystems.h"
#include "platform/content/Archive.h"
#include "platform/content/Resources.h"

namespace ringland {
namespace {

namespace fs = std::filesystem;

/// Collects mistakes, so that one run names all of them, each once.
class Problems {
 public:
  // Only a std::runtime_error is collected; anything else passes through and ends the run.
  template <class Step>
  void attempt(Step step) {
    try {
      step();
    } catch (const std::runtime_error& error) {
      lines_.emplace(error.what());
    }
  }
  void stopIfAny() const {
    if (!lines_.empty()) throw ContentError(fmt::format("{}", fmt::join(lines_, "\n")));
  }

 private:
  std::set<std::string> lines_;
};

// Sorted, because the order of a directory iterator is unspecified and would otherwise decide
// which of two duplicates counts as the first. The ending is plain text, so ".yaml" finds
// ".sounds.yaml" files too.
std::vector<fs::path> filesIn(const fs::path& folder, std::string_view ending) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.path().string().ends_with(ending)) found.push_back(entry.path());
  }
  std::ranges::sort(found);
  return found;
}

/// The game asks for an item by its name alone.
void refuseItemNamesakes(const TemplateLibrary& library) {
  std::map<std::string_view, std::string_view> pathsByName;
  for (const auto& [path, definition] : library) {
    if (!path.starts_with("Items/")) continue;
    // The key keeps its slash: "Items/Food/Apple" is entered as "/Apple".
    const auto [first, added] = pathsByName.emplace(path.substr(path.rfind('/')), path);
    if (!added) definition.fail(fmt::format("'{}' has the same name as '{}'", path, first->second));
  }
}

TemplateLibrary readLibrary(const fs::path& folder) {
  TemplateLibrary library;
  Problems problems;
  for (const fs::path& file : filesIn(folder, ".yaml")) {
    // These describe sounds, not templates, and go to bakeSounds.
    if (file.string().ends_with(".sounds.yaml")) continue;
    problems.attempt([&] {
      TemplateLibrary read = readTemplates(file);
      // merge moves over only paths that are new to the library. What stays behind in `read` is
      // therefore defined twice.
      library.merge(read);
      for (const auto& [path, definition] : read) {
        definition.fail(fmt::format("'{}' is also defined in {}", path, library.at(path).file));
      }
    });
  }
  problems.attempt([&] { refuseItemNamesakes(library); });
  // Waits until here so that a mistake in one file does not hide those in the others.
  problems.stopIfAny();
  return library;
}

std::vector<Archive::Entry> readTexts(const fs::path& folder) {
  std::vector<Archive::Entry> texts;
  for (const fs::path& file : filesIn(folder, ".xml")) {
    std::ostringstream text;
    text << std::ifstream(file).rdbuf();
    // Named by the last folder and the file without its ending: "texts/en/Menu.xml" becomes
    // "en/Menu".
    texts.push_back({keepText((file.parent_path().filename() / file.stem()).string()), scalarAt({}, text.str())});
  }
  return texts;
}

/// Writes the `wanted` templates to `file`, unless one of them does not load on top of `base`.
void bakeArchive(const TemplateLibrary& library, const TemplateLibrary& wanted, std::vector<Archive::Entry> entries,
                 const fs::path& base, const fs::path& file) {
  Problems problems;
  for (const auto& entry : wanted) {
    const std::string_view path = entry.first;
    // Templates under "Base/" get no entry of their own, but expandTemplate still has them at hand
    // in `library`.
    if (!path.starts_with("Base/")) problems.attempt([&] { entries.push_back({path, expandTemplate(library, path)}); });
  }

  // The draft lies beside its target, so that the final rename stays in one folder and a failed
  // bake leaves the previous archive as it was.
  const fs::path draft = fs::path(file) += ".draft";
  fs::create_directories(file.parent_path());
  // Without the flush, a full disk might show only when the stream closes, where nobody checks.
  // The stream is a temporary, so the file is closed before it is mounted.
  if (!(std::ofstream(draft, std::ios::binary) << Archive::encode(entries)).flush()) {
    throw ContentError("cannot write " + draft.string());
  }
  if (!base.empty()) Resources::mount(base);
  Resources::mount(draft);
  for (const Archive::Entry& entry : entries) problems.attempt([&] { Resources::load(entry.path); });
  // Comes before stopIfAny, which may throw, so that nothing stays mounted either way.
  Resources::unmountAll();
  problems.stopIfAny();
  fs::rename(draft, file);
}

void bake(const fs::path& source, const fs::path& fixtures, const fs::path& build) {
  const fs::path out = build / "content";
  const char* sharedCache = std::getenv("RINGLAND_BAKE_CACHE");
  // The variable lets several build folders use one cache.
  const fs::path cache = sharedCache ? sharedCache : build / "bake-cache";
  fs::create_directories(out);
  fs::create_directories(cache);

  // Both tasks run while this thread reads the templates. They hold references to locals, which is
  // sound because the futures wait for them on destruction, even if readLibrary throws.
  auto pictures = std::async(std::launch::async, [&] { bakePictures(filesIn(source, ".svg"), out, cache); });
  auto sounds = std::async(std::launch::async, [&] { bakeSounds(filesIn(source, ".sounds.yaml"), out, cache); });
  const TemplateLibrary library = readLibrary(source);
  // get also rethrows what went wrong in the task. Both must be done before the sprites and clips
  // are loaded.
  pictures.get();
  sounds.get();
  loadSprites(out);
  loadClips(out);
  bakeArchive(library, library, readTexts(source), {}, out / "templates.bin");

  for (const fs::path& file : filesIn(fixtures, ".yaml")) {
    const TemplateLibrary fixture = readTemplates(file);
    TemplateLibrary both = fixture;
    // insert keeps what is there, so a fixture's template wins over one of the library with the
    // same path.
    both.insert(library.begin(), library.end());
    // Writes only the fixture's own templates and loads them over the templates.bin finished
    // above. The `+=` applies to the whole joined path, giving "fixtures/name.bin".
    bakeArchive(both, fixture, {}, out / "templates.bin", build / "fixtures" / file.stem() += ".bin");
  }
}

}  // namespace
}  // namespace ringland

int main(int count, char** arguments) {
  // The program's name counts as the first argument. Wrong usage exits with 2, a failed bake with
  // 1.
  if (count != 4) {
    fmt::print(stderr, "usage: ringland-bake CONTENT FIXTURES BUILD_FOLDER\n");
    return 2;
  }
  try {
    ringland::bake(arguments[1], arguments[2], arguments[3]);
  } catch (const std::exception& error) {
    fmt::print(stderr, "{}\n", error.what());
    return 1;
  }
}
