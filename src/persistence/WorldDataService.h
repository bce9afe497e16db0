#pragma once

#include "persistence/Records.h"
#include "platform/scene/Component.h"

namespace ringland {

class Container;
class Country;
class ItemBase;
class SaveDataService;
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
  /// A record of the item as it stands, with its containers and all in them. It links nothing.
  static std::shared_ptr<ItemData> GetNewItemData(ItemBase* item);

  /// Call this when an item's record leaves a container's: while the item is carried or driven, it is saved there.
  static void RememberOrigin(ItemBase* item, Container* container);
  /// The bytes of a world file: the records, and those of the items that lie in no container just now.
  static std::string EncodeWorld();

 private:
  struct Origin {
    Ref<ItemBase> item;
    std::shared_ptr<ContainerData> container;
    size_t index;
    Vec3 position;
    int sortingOrder;
  };

  static void WriteVersion();
  std::shared_ptr<WorldData> GetNewWorldData() const;
  std::string GetNeighbourCountry(Country* country, std::string_view dir) const;
  Origin PlaceToSave(ItemBase* item) const;

  Ref<World> world;
  std::vector<Ref<Country>> countryList;  ///< As the scene has them, before any is built.
  std::vector<std::string> countryNameList;
  std::vector<Origin> origins;
};

}  // namespace ringland
