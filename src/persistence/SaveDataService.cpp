#include "persistence/SaveDataService.h"

#include "persistence/DataFolder.h"
#include "persistence/WorldDataService.h"
#include "platform/Engine.h"
#include "platform/system/Log.h"
#include "world/ItemRecords.h"

namespace ringland {
namespace {

using namespace std::string_literals;
using namespace std::chrono_literals;

constexpr std::string_view autosave = "autosave";
constexpr std::string_view lastSession = "lastsession";
/// Copying a folder gives its files times at most this far apart.
constexpr auto copyingTime = 10s;

bool isNewer(const std::string& file, const std::string& other, std::chrono::nanoseconds by = {}) {
  return Files::isNewer(DataFolder::path(file), DataFolder::path(other), by);
}

/// Writes `bytes` to the file unless it holds them already. A file that cannot be read just now may hold a world
/// that is newer, and is left alone.
void copy(const std::string& bytes, const std::string& to) {
  const Files::Contents there = Files::read(DataFolder::path(to));
  if (there.status == Files::Contents::Status::failed || (there && there.bytes == bytes)) return;
  Files::write(DataFolder::path(to), bytes);
}

}  // namespace

/// A world file as it lies on the disk; its records are decoded when they are first wanted.
class SaveDataService::Copy {
 public:
  explicit Copy(std::string file) : file(std::move(file)), contents(Files::read(DataFolder::path(this->file))) {}

  /// Null when the file is missing, cannot be read or holds no world.
  const std::shared_ptr<WorldData>& records() {
    decode();
    return records_;
  }
  const std::string& failure() {
    decode();
    return failure_;
  }
  /// Whether both hold the same world, however each was written.
  bool holdsTheSameAs(Copy& other) {
    if (!contents || !other.contents) return false;
    return contents.bytes == other.contents.bytes || (records() && other.records() && normal() == other.normal());
  }

  const std::string file;
  const Files::Contents contents;

 private:
  void decode() {
    if (std::exchange(decoded_, true)) return;
    if (contents.status == Files::Contents::Status::missing) {
      failure_ = "the file is missing";
    } else if (!contents) {
      failure_ = "the file cannot be read";
    } else {
      try {
        records_ = deserialize<WorldData>(contents.bytes);
      } catch (const BadRecord& error) {
        failure_ = error.what();
      }
    }
  }
  /// As this game writes the records.
  const std::string& normal() {
    if (normal_.empty()) normal_ = serialize(*records_);
    return normal_;
  }

  bool decoded_ = false;
  std::shared_ptr<WorldData> records_;
  std::string failure_, normal_;
};

RINGLAND_COMPONENT(SaveDataService);

void SaveDataService::describe(Fields& fields) { fields("dataType", dataType)("baseName", baseName); }

std::string SaveDataService::mainFile() const { return std::string(dataPath) + baseName + ".dat"; }

std::string SaveDataService::backupFile(std::string_view appendix) const {
  return std::string(backupPath).append(baseName).append("_").append(appendix).append(".dat");
}

void SaveDataService::LoadExistingData() {
  if (dataType != DataType::world) return;
  Copy main(mainFile()), backup(backupFile(autosave)), last(backupFile(lastSession));
  Copy factory(std::string(WorldDataService::factoryFile));

  // A start makes the three copies agree, and the final save writes the autosave and then the main file. So an
  // autosave that holds something else than the main file and the last session's copy was written after the last
  // final save: the game ended without one (a crash, a kill, a cut in the power), and what the child did since is only
  // in the autosave. An autosave that is still the fresh world never holds anything newer. Where the files' contents
  // leave it open, their times decide, but a copied folder gives its files times in any order, only moments apart,
  // while the first autosave of a visit comes 20 s after the start that wrote the last session's copy: an autosave
  // that is not well newer than that copy is taken for a stale one, left by an older game.
  const bool autosaveStale = backup.holdsTheSameAs(last) || backup.holdsTheSameAs(factory);
  std::array<Copy*, 3> order{&main, &backup, &last};
  if (main.records()) {
    if (!autosaveStale && backup.records() && !backup.holdsTheSameAs(main) && isNewer(backup.file, main.file) &&
        (!last.contents || isNewer(backup.file, last.file, copyingTime))) {
      order = {&backup, &main, &last};
    }
  } else if (last.records() && !backup.holdsTheSameAs(last) &&
             (backup.holdsTheSameAs(factory) || isNewer(last.file, backup.file, copyingTime))) {
    // This game never leaves an autosave older than the last session's copy.
    order = {&main, &last, &backup};
  }

  std::string failure;
  for (int stage = 0; Copy * copy : order) {
    if (copy->contents.status == Files::Contents::Status::missing) {
      Log::warn("No {} ----> ", std::string_view(copy->file).substr(1, copy->file.size() - ".dat"s.size() - 1));
      if (failure.empty()) failure = copy->failure();
    } else {
      if (stage > 0) Log::warn("0{}. {}", stage, failure);
      failure = TryToLoad(*copy);
      if (failure.empty()) return RepairFrom(copy->file);
    }
    ++stage;
  }
  // A missing last copy has been told already.
  if (last.contents.status != Files::Contents::Status::missing) Log::warn("***********");
  WorldDataService::instance->CreateData();
}

void SaveDataService::RepairFrom(const std::string& file) const {
  if (file != backupFile(lastSession)) SaveFallBack(file);
  RepareFiles(file, file == backupFile(autosave) ? autosave : file == mainFile() ? "" : lastSession);
}

std::string SaveDataService::TryToLoad(Copy& copy) {
  if (!copy.records()) {
    if (!copy.contents) diskFailed = true;
    return copy.failure();
  }
  try {
    WorldDataService::SetData(copy.records());
  } catch (const BadRecord& error) {
    return error.what();
  }
  hasData = true;
  return {};
}

void SaveDataService::CreateFiles(const WorldData& fresh) {
  if (diskFailed) return Log::warn("Playing without saving, to spare a world that could not be read");
  const std::string bytes = serialize(fresh);
  for (const std::string& file :
       {mainFile(), std::string(WorldDataService::factoryFile), backupFile(autosave), backupFile(lastSession)}) {
    Files::write(DataFolder::path(file), bytes);
  }
  hasData = true;
}

void SaveDataService::SaveData(SaveType type) {
  if (!hasData) return;
  const CarriedItemsListed carriedItemsListed;
  const std::string bytes = dataType == DataType::world ? serialize(*WorldDataService::data) : "";
  // The autosave first: whenever the two differ, the autosave is the newer.
  if (type != SaveType::interval) Files::write(DataFolder::path(backupFile(autosave)), bytes);
  if (type != SaveType::auto_) Files::write(DataFolder::path(mainFile()), bytes);
}

void SaveDataService::SaveFallBack(const std::string& newFileName) const {
  if (const Files::Contents loaded = Files::read(DataFolder::path(newFileName))) {
    copy(loaded.bytes, backupFile(lastSession));
  }
}

void SaveDataService::RepareFiles(const std::string& newFileName, std::string_view originRepareApendix) const {
  // Read again: a world made for another scene has been replaced by a fresh one.
  const Files::Contents loaded = Files::read(DataFolder::path(newFileName));
  if (!loaded) return;
  if (newFileName != mainFile()) copy(loaded.bytes, mainFile());
  if (originRepareApendix != autosave) copy(loaded.bytes, backupFile(autosave));
}

}  // namespace ringland
