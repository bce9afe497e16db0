#pragma once

#include <map>

#include "world/ItemBase.h"

namespace ringland {

class Camera;
class Character;
class Container;
class Country;
struct Material;
class PortableLamp;

/// The ring of countries. It lays them out as a line whose ends meet in the no man's land, builds those near the
/// camera, makes items from templates, and turns day into night. What is carried or flown is a child of its object.
class World : public ItemBase {
 public:
  enum class TimeOfDay { daytime, nightTime };

  static constexpr float waterline = 7;
  static constexpr float waterway = 4.35F;  ///< Where boats meet the water.
  static constexpr float seaGround = 1;
  static constexpr float drivingLevel = 2.55F;
  static constexpr float airVehicleGroundPosition = 2.07F;
  static constexpr float swimmingLevel = 4;
  static constexpr float noMansLandOffset = 0;

  static inline Ref<World> instance;
  static inline float leftNoMansLandPosition = 0;
  static inline float rightNoMansLandPosition = 0;
  static inline bool debugMode = false;  ///< Shows the rays that look for a place to drop an item.
  static inline std::vector<Ref<Container>> postBoxes;

  Ref<Camera> mainCamera;
  Ref<Object> cameraSprite;  ///< The night sky.
  Ref<Object> container;     ///< The parent of the countries.
  Ref<Object> debugToggleButton;
  Ref<Object> stats;
  Color32 colorDay, colorNight, waterColorDay, waterColorNight;

  TimeOfDay timeOfDay = TimeOfDay::daytime;
  Ref<Country> noMansLand;
  Ref<Country> activeCountry;           ///< The one under the camera.
  std::vector<Ref<Country>> countries;  ///< Built ones and placeholders.
  std::vector<Ref<Character>> characterList;
  std::vector<Ref<PortableLamp>> activatedLamps;

  void describe(Fields& fields) override;
  void onCreate() override;
  void onFirstFrame() override;

  /// Builds the world from WorldDataService::data.
  void Init();
  /// Builds the countries near the camera and clears those far from it.
  void CheckCountryVisibility();
  /// Moves the no man's land to the end of the line that the camera is nearer to.
  void SetNoMasLandPosition();
  void SaveCameraPosition();
  /// The items that lie in no container, because they are carried, flown or falling.
  std::vector<ItemBase*> LooseItems() const;

  /// A new item with no parent, named like its template; null when there is no such template.
  ItemBase* GetItemInstance(std::string_view itemName);
  Country* GetCountryInstance(std::string_view countryName);
  Object* GetCountryTemplate(std::string_view countryName) const;
  /// Plays "Particle/<particlename>" once. With no parent it hangs below the world.
  void AddDisposableParticle(std::string_view particlename, Vec3 position, Target newTransform = nullptr,
                             int sortingOrder = 1000);

  void RegisterCharacter(Character* figure);
  void RemoveCharacter(Character* figure);
  static void AddPostBox(Container* postBox);
  static void RemovePostBox(Container* postBox);
  /// Also empties the mail bag. Needs no instance.
  static void ResetPostBox();
  void SetDebugMode();

  /// False when there is no world.
  static bool isNight() { return instance && instance->timeOfDay == TimeOfDay::nightTime; }
  void SetTimeOfDay(TimeOfDay timeState);
  /// Gives the shared materials their daylight colours, and changes nothing else.
  void ResetMaterials() const;
  void ToggleLightsAndMaterials(Object* parentTransform);
  void AddLamp(PortableLamp* lamp);
  void RemoveLamp(PortableLamp* lamp);
  void SetWaterMaterialColor(Material* material) const;
  /// Fades from `targetColor` at distance 0 to the colour of the night at `range`.
  Color32 GetCurrenColor(float range, float distance, Color32 targetColor) const;

 private:
  using Templates = std::map<std::string, Ref<Object>, std::less<>>;
  using Line = std::vector<Ref<Country>>;

  void SetCountries();
  void SetNeighbour(const std::string& neighbourName, std::string_view dir, Line& countryList);
  void SetNoMansLands();
  void PlaceCamera();
  bool IsOutOfReach(const Country& country, float cameraX) const;
  void Build(Country* country);
  void CullLights();
  void TintMaterials(TimeOfDay time) const;
  void SwitchLampsOn();
  void SwitchLampsOff();

  Templates itemStorage, countryStorage;
  Line leftCountries, rightCountries;  ///< Each from the main country outwards.
};

}  // namespace ringland
