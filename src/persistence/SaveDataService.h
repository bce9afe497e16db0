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

  /// Builds the world from the copy that holds what was saved last, or the next one that is sound, and makes the others
  /// copies of it; or else makes a fresh world.
  void LoadExistingData();
  /// Starts all copies, and the factory copy, from a fresh world.
  void CreateFiles(const WorldData& fresh);
  /// The final save writes the autosave as well as the main file, so that the two agree after every clean end.
  void SaveData(SaveType type);

 private:
  class Copy;

  std::string mainFile() const;
  std::string backupFile(std::string_view appendix) const;
  /// What is wrong with the copy; empty when the world was built from it.
  std::string TryToLoad(Copy& copy);
  /// Makes the other copies agree with the one that loaded.
  void RepairFrom(Copy& loaded, Copy& main, Copy& backup, Copy& last) const;
  void SaveFallBack(Copy& loaded, Copy& last) const;
  void RepareFiles(Copy& loaded, Copy& main, Copy& backup) const;

  bool diskFailed = false;  ///< A copy that may well be sound could not be read.
};

}  // namespace ringland
