#include "persistence/SaveDataService.h"

#include "persistence/DataFolder.h"
#include "persistence/WorldDataService.h"
#include "platform/Engine.h"
#include "platform/system/Log.h"
#include "world/ItemRecords.h"

namespace ringland {
namespace {

using namespace std::string_literals;

constexpr std::string_view autosave = "autosave";
constexpr std::string_view lastSession = "lastsession";

void copy(const std::string& from, const std::string& to) { Files::copy(DataFolder::path(from), DataFolder::path(to)); }
bool exists(const std::string& file) { return Files::exists(DataFolder::path(file)); }

}  // namespace

RINGLAND_COMPONENT(SaveDataService);

void SaveDataService::describe(Fields& fields) { fields("dataType", dataType)("baseName", baseName); }

std::string SaveDataService::mainFile() const { return std::string(dataPath) + baseName + ".dat"; }

std::string SaveDataService::backupFile(std::string_view appendix) const {
  return std::string(backupPath).append(baseName).append("_").append(appendix).append(".dat");
}

void SaveDataService::LoadExistingData() {
  if (dataType != DataType::world) return;
  const std::string main = mainFile(), backup = backupFile(autosave), last = backupFile(lastSession);
  // The final save writes the main file, so an autosave newer than it means the game ended without one: a crash, a
  // kill or a cut in the power. What the child did since is only in the autosave.
  const bool autosaveFirst = Files::isNewer(DataFolder::path(backup), DataFolder::path(main));
  const std::string order[] = {autosaveFirst ? backup : main, autosaveFirst ? main : backup, last};

  std::string failure;
  for (int stage = 0; const std::string& file : order) {
    if (!exists(file)) {
      Log::warn("No {} ----> ", std::string_view(file).substr(1, file.size() - ".dat"s.size() - 1));
      if (failure.empty()) failure = "the file is missing";
    } else {
      if (stage > 0) Log::warn("0{}. {}", stage, failure);
      failure = TryToLoad(file);
      if (failure.empty()) return RepairFrom(file, stage > 0 && order[0] == backup);
    }
    ++stage;
  }
  // A missing last copy has been told already.
  if (exists(last)) Log::warn("***********");
  WorldDataService::instance->CreateData();
}

void SaveDataService::RepairFrom(const std::string& file, bool autosaveFailed) const {
  if (file == backupFile(lastSession)) return RepareFiles(file, lastSession);
  SaveFallBack(file);
  if (file == backupFile(autosave)) return RepareFiles(file, autosave);
  if (autosaveFailed || !exists(backupFile(autosave))) copy(file, backupFile(autosave));
}

std::string SaveDataService::TryToLoad(const std::string& file) {
  const Files::Contents contents = Files::read(DataFolder::path(file));
  if (!contents) {
    diskFailed = true;
    return "the file cannot be read";
  }
  try {
    WorldDataService::SetData(deserialize<WorldData>(contents.bytes));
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
  Files::write(DataFolder::path(type == SaveType::auto_ ? backupFile(autosave) : mainFile()),
               dataType == DataType::world ? serialize(*WorldDataService::data) : "");
}

void SaveDataService::SaveFallBack(const std::string& newFileName) const { copy(newFileName, backupFile(lastSession)); }

void SaveDataService::RepareFiles(const std::string& newFileName, std::string_view originRepareApendix) const {
  copy(newFileName, mainFile());
  if (originRepareApendix == lastSession) copy(newFileName, backupFile(autosave));
}

}  // namespace ringland
