#include "persistence/SaveDataService.h"

#include "persistence/DataFolder.h"
#include "persistence/WorldDataService.h"
#include "platform/Engine.h"
#include "platform/system/Log.h"
#include "world/ItemRecords.h"

namespace ringland {
namespace {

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
  if (!exists(mainFile())) {
    Log::info("No World ----> ");
    return WorldDataService::instance->CreateData();
  }

  std::string failure = TryToLoad(mainFile());
  if (failure.empty()) {
    SaveFallBack(mainFile());
    if (!exists(backupFile(autosave))) copy(mainFile(), backupFile(autosave));
  } else if (!LoadBackup(autosave, "01. ", failure) && !LoadBackup(lastSession, "02. ", failure)) {
    // A missing last copy has been told already.
    if (exists(backupFile(lastSession))) Log::warn("***********");
    WorldDataService::instance->CreateData();
  }
}

bool SaveDataService::LoadBackup(std::string_view appendix, std::string_view stage, std::string& failure) {
  const std::string file = backupFile(appendix);
  if (!exists(file)) {
    Log::warn("No World_{} ----> ", appendix);
    return false;
  }
  Log::warn("{}{}", stage, failure);
  failure = TryToLoad(file);
  if (!failure.empty()) return false;

  if (appendix == autosave) SaveFallBack(file);
  RepareFiles(file, appendix);
  return true;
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
