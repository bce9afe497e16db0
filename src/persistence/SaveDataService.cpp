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

}  // namespace

/// A world file as it lies on the disk, read and decoded when first wanted.
class SaveDataService::Copy {
 public:
  explicit Copy(std::string file) : file(std::move(file)) {}

  const Files::Contents& contents() {
    if (!std::exchange(read_, true)) contents_ = Files::read(DataFolder::path(file));
    return contents_;
  }
  bool missing() { return contents().status == Files::Contents::Status::missing; }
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
    if (!contents() || !other.contents()) return false;
    return contents_.bytes == other.contents_.bytes || (records() && other.records() && normal() == other.normal());
  }
  /// Makes it a copy of `loaded`, unless it is one already. A file that cannot be read just now may hold a newer
  /// world, and is left alone.
  void copyOf(Copy& loaded) {
    if (this == &loaded || contents().status == Files::Contents::Status::failed) return;
    if (!contents_ || contents_.bytes != loaded.contents().bytes)
      Files::write(DataFolder::path(file), loaded.contents_.bytes);
  }

  const std::string file;

 private:
  void decode() {
    if (std::exchange(decoded_, true)) return;
    if (missing()) {
      failure_ = "the file is missing";
    } else if (!contents()) {
      failure_ = "the file cannot be read";
    } else {
      try {
        records_ = deserialize<WorldData>(contents_.bytes);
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

  bool read_ = false, decoded_ = false;
  Files::Contents contents_;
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
  // autosave that holds another world than both the main file and the last session's copy was written after the last
  // final save: the game ended without one (a crash, a kill, a cut in the power), and what the child did since is only
  // in the autosave. Its time then says it is newer, and well newer than the last session's copy, as the first autosave
  // comes 20 s into a visit. An autosave that fails any of this, or is still the fresh world, was left stale by an
  // older game. A copied folder gives its files new times in any order, but only moments apart.
  std::array<Copy*, 3> order{&main, &backup, &last};
  if (main.records()) {
    if (backup.records() && !backup.holdsTheSameAs(main) && isNewer(backup.file, main.file) &&
        (last.missing() || isNewer(backup.file, last.file, copyingTime)) && !backup.holdsTheSameAs(last) &&
        !backup.holdsTheSameAs(factory)) {
      order = {&backup, &main, &last};
    }
  } else if (last.records() && !backup.holdsTheSameAs(last) &&
             (isNewer(last.file, backup.file, copyingTime) || backup.holdsTheSameAs(factory))) {
    // This game never leaves an autosave older than the last session's copy.
    order = {&main, &last, &backup};
  }

  std::string failure;
  for (int stage = 0; Copy * copy : order) {
    if (copy->missing()) {
      Log::warn("No {} ----> ", std::string_view(copy->file).substr(1, copy->file.size() - ".dat"s.size() - 1));
      if (failure.empty()) failure = copy->failure();
    } else {
      if (stage > 0) Log::warn("0{}. {}", stage, failure);
      failure = TryToLoad(*copy);
      if (failure.empty()) return RepairFrom(*copy, main, backup, last);
    }
    ++stage;
  }
  // A missing last copy has been told already.
  if (!last.missing()) Log::warn("***********");
  WorldDataService::instance->CreateData();
}

void SaveDataService::RepairFrom(Copy& loaded, Copy& main, Copy& backup, Copy& last) const {
  // A world made for another scene has been replaced by a fresh one, and all copies with it.
  if (WorldDataService::data != loaded.records()) return;
  // The last session's copy goes last: were it to agree with the autosave while the main file is still older, a game
  // that ends here would next take the main file for the newest, and the autosave for a stale one.
  RepareFiles(loaded, main, backup);
  SaveFallBack(loaded, last);
}

std::string SaveDataService::TryToLoad(Copy& copy) {
  if (!copy.records()) {
    if (!copy.missing() && !copy.contents()) diskFailed = true;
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

void SaveDataService::SaveFallBack(Copy& loaded, Copy& last) const { last.copyOf(loaded); }

void SaveDataService::RepareFiles(Copy& loaded, Copy& main, Copy& backup) const {
  main.copyOf(loaded);
  backup.copyOf(loaded);
}

}  // namespace ringland
