#pragma once

#include "persistence/Records.h"
#include "persistence/SaveDataService.h"

namespace ringland {

class Country;
class World;

/// Owns the world's records: makes or loads them, and decides when they are written. Items, containers and countries
/// keep them current.
class WorldDataService : public Component {
 public:
  /// Raise it to discard saved worlds, when a change to the content has made their records unfit.
  static constexpr int versionNumber = 10;
  static constexpr std::string_view versionFile = "/Version.dat";
  static constexpr std::string_view factoryFile = "/FactorySetting.dat";

  static inline Ref<WorldDataService> instance;
  static inline std::shared_ptr<WorldData> data;
  static inline VersionData versionData;
  static inline bool resetable = true;            ///< The world has changed since it was last reset.
  static inline bool createNewWorldData = false;  ///< The next world is a fresh one, whatever is saved.
  static inline bool checkVersion = true;         ///< The version check is still due in this run.

  Ref<SaveDataService> saveDataService;
  /// Called when the app regains focus with the world on screen.
  static inline std::function<void()> onNewSession;

  void describe(Fields& fields) override;
  void onCreate() override;
  void onFocus(bool focused) override;
  void onQuit() override { SaveFinalData(); }

  /// Acts once in a run, and needs no instance.
  static void CheckLastVersion();
  void InitWorld(World* worldInstance);
  void CreateData();
  void LoadData();
  /// Builds the world from loaded records. Throws BadRecord, with nothing changed, when they cannot make a world.
  static void SetData(std::shared_ptr<WorldData> newData);

  /// Only marks the world as changed.
  static void SaveData() { resetable = true; }
  static void SetResetable(bool value) { resetable = value; }
  static void AutoSave();
  /// Does nothing unless the world is on screen.
  static void SaveFinalData();
  /// Makes the factory copy the saved world, if both exist. Needs no instance.
  static void RestoreFactoryData();

  std::shared_ptr<CountryData> GetNewCountryData(Country* country) const;
  std::shared_ptr<CountryData> AddCountryData(Country* country);
  void RemoveCountryData(const std::shared_ptr<CountryData>& record);

 private:
  static void WriteVersion();
  static void Save(SaveDataService::SaveType type);
  std::shared_ptr<WorldData> GetNewWorldData() const;
  std::string GetNeighbourCountry(Country* country, std::string_view dir) const;

  Ref<World> world;
  std::vector<Ref<Country>> countryList;  ///< As the scene has them, before any is built.
  std::vector<std::string> countryNameList;
};

}  // namespace ringland
