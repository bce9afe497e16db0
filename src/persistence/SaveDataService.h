#pragma once

#include "platform/scene/Component.h"

namespace ringland {

struct WorldData;

/// The three copies of the world on disk: the main file, the autosave, and the one that loaded last.
class SaveDataService : public Component {
 public:
  enum class DataType { world, battleField, quests, gameData };
  enum class SaveType { auto_, interval, final };

  static constexpr std::string_view dataPath = "/";
  static constexpr std::string_view backupPath = "/";

  DataType dataType = DataType::world;  ///< The other kinds carry no data.
  std::string baseName = "World";
  bool hasData = false;  ///< Nothing is saved before a world has been made or loaded.

  void describe(Fields& fields) override;

  /// Builds the world from the first copy that is sound and repairs the others from it, or else makes a fresh world.
  void LoadExistingData();
  /// Starts all copies, and the factory copy, from a fresh world.
  void CreateFiles(const WorldData& fresh);
  void SaveData(SaveType type);
  void SaveFallBack(const std::string& newFileName) const;
  void RepareFiles(const std::string& newFileName, std::string_view originRepareApendix) const;

 private:
  std::string mainFile() const;
  std::string backupFile(std::string_view appendix) const;
  /// What is wrong with the file; empty when the world was built from it.
  std::string TryToLoad(const std::string& file);
  /// Makes the other copies agree with the one that loaded.
  void RepairFrom(const std::string& file, bool autosaveFailed) const;

  bool diskFailed = false;  ///< A copy that may well be sound could not be read.
};

}  // namespace ringland
