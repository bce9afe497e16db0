/*
 * Holds the world's records in memory and decides when they are made, loaded and saved.
 * CheckLastVersion may mark the old world for replacement, so it has to come before InitWorld,
 * which lists the countries and then makes or loads a world. Loading runs through saveDataService,
 * which hands a decoded copy back to SetData and tries the next if that throws. AutoSave and
 * SaveFinalData both pass through Save, which brings the camera position up to date first.
 */
#include "persistence/WorldDataService.h"

#include <utility>

#include "interaction/CameraController.h"
#include "persistence/DataFolder.h"
#include "persistence/RenewableItemStorage.h"
#include "persistence/WorldCheck.h"
#include "platform/Engine.h"
#include "shell/UI.h"
#include "vehicles/VehicleBase.h"
#include "vehicles/Vehicles.h"
#include "world/Container.h"
#include "world/Country.h"
#include "world/ItemRecords.h"
#include "world/World.h"

namespace ringland {
namespace {

/// Until the version file is on the disk, the next start would discard whatever is saved now.
bool versionUnwritten = false;

const AtAppStart resetService([] {
  WorldDataService::data = nullptr;
  WorldDataService::versionData = {};
  WorldDataService::resetable = WorldDataService::checkVersion = true;
  WorldDataService::createNewWorldData = versionUnwritten = false;
});

int childCount(const Object& object) { return static_cast<int>(object.children().size()); }

CountryNeeds needsOf(const Country& country, const World& world) {
  const std::string& name = country.name();
  const bool isNoMansLand = country.state == ItemBase::State::NoMansLand;
  Object* source = isNoMansLand ? country.object() : world.GetCountryTemplate(name);
  if (!source) return {name};
  // Containers with another itemBase, such as those of items inside the country, are not counted.
  // Without a template the count is 0, and any number of records will do.
  const auto isOwn = [source](const Container* container) { return container->itemBase == source->get<ItemBase>(); };
  return {name, isNoMansLand, static_cast<size_t>(std::ranges::count_if(source->allBelow<Container>(), isOwn))};
}

// Records list items only inside containers, so a vehicle that is in none, unless it is a land
// vehicle, is put back before the final save.
void landActiveVehicle() {
  VehicleBase* vehicle = Vehicles::activeVehicle;
  if (vehicle && vehicle->vehicleType != VehicleBase::VehicleType::LandVehicle && !vehicle->parentContainer) {
    vehicle->ResetToGroundContainer();
  }
}

}  // namespace

RINGLAND_COMPONENT(WorldDataService);

void WorldDataService::describe(Fields& fields) { fields.nearest("saveDataService", saveDataService); }

void WorldDataService::onCreate() {
  if (instance && !instance->destroyed()) return destroy(this);
  instance = this;
}

void WorldDataService::onFocus(bool focused) {
  if (!focused) return SaveFinalData();
  if (UI::state != UI::State::World) return;
  UI::newSession = true;
  if (onNewSession) onNewSession();
}

void WorldDataService::CheckLastVersion() {
  if (!std::exchange(checkVersion, false)) return;
  if (const auto saved = DataFolder::load<VersionData>(versionFile)) {
    versionData = *saved;
    // Were versionNumber 3, a saved 2 would discard the world, while a saved 3 or 4 would keep it
    // and leave the version file as it is.
    if (versionData.versionNumber >= versionNumber) return;
    createNewWorldData = true;
  }
  // A missing or damaged version file says nothing about the world: it is kept if a copy of it reads and fits the
  // scene, and a first start finds none.
  WriteVersion();
}

void WorldDataService::WriteVersion() {
  versionData = {versionNumber};
  versionUnwritten = !DataFolder::save(versionFile, versionData);
}

void WorldDataService::InitWorld(World* worldInstance) {
  world = worldInstance;
  countryList.clear();
  countryNameList.clear();
  // The order of the children becomes that of countryNameList, from which GetNeighbourCountry
  // takes left and right.
  for (const Object* child : world->container->children()) {
    if (auto* country = child->get<Country>()) {
      countryList.emplace_back(country);
      countryNameList.push_back(country->name());
    }
  }
  // The flag is cleared as it is read, so an old version file replaces the world only once.
  std::exchange(createNewWorldData, false) ? CreateData() : LoadData();
}

void WorldDataService::CreateData() {
  data = GetNewWorldData();
  saveDataService->CreateFiles(*data);
  world->Init();
}

void WorldDataService::LoadData() {
  // A first start may have been cut short before it got to this copy.
  if (!Files::exists(DataFolder::path(factoryFile))) DataFolder::save(factoryFile, *GetNewWorldData());
  saveDataService->LoadExistingData();
}

void WorldDataService::SetData(std::shared_ptr<WorldData> newData) {
  World& world = *instance->world;
  // A world with another number of countries is replaced at once, without trying the other copies.
  // RepairFrom then sees that data is not the world it loaded, and leaves the new files alone.
  if (newData->availableCountries != childCount(*world.container)) return instance->CreateData();

  std::vector<CountryNeeds> needs;
  for (const Country* country : instance->countryList) needs.push_back(needsOf(*country, world));
  // Throws before data or the scene is touched, so the caller can go on to the next copy.
  checkWorld(*newData, needs);
  data = std::move(newData);
  world.Init();
}

void WorldDataService::AutoSave() { Save(SaveDataService::SaveType::auto_); }

void WorldDataService::SaveFinalData() {
  if (UI::state != UI::State::World) return;
  landActiveVehicle();
  RenewableItemStorage::SaveData();
  Save(SaveDataService::SaveType::final);
  resetable = true;
}

void WorldDataService::Save(SaveDataService::SaveType type) {
  if (!instance || !instance->world) return;
  if (versionUnwritten) WriteVersion();
  if (Country* country = instance->world->activeCountry) country->SaveCameraPosition();
  instance->saveDataService->SaveData(type);
}

void WorldDataService::RestoreFactoryData() {
  if (!Files::exists(DataFolder::path("/World.dat"))) return;
  // Without a readable factory copy the saved files stay as they are. Only files change here, not
  // the world in memory.
  const auto factory = DataFolder::load<WorldData>(factoryFile);
  if (!factory) return;
  // Into every copy, so that none of them, however new it looks, brings the old world back.
  for (const std::string_view file : {"/World.dat", "/World_autosave.dat", "/World_lastsession.dat"}) {
    DataFolder::save(file, *factory);
  }
}

std::shared_ptr<WorldData> WorldDataService::GetNewWorldData() const {
  auto fresh = std::make_shared<WorldData>();
  fresh->availableCountries = childCount(*world->container);
  for (Country* country : countryList) fresh->countries.push_back(GetNewCountryData(country));
  return fresh;
}

std::shared_ptr<CountryData> WorldDataService::GetNewCountryData(Country* country) const {
  // Not where the camera is now: it may be zoomed out, following an aircraft.
  const Vec3 camera = CameraController::instance->defaultCameraPosition;
  // cameraXPos stays 0, which means that none is stored yet. initialized stays false, so
  // checkWorld, the open sea apart, asks for no number of containers until the country is built.
  auto record = std::make_shared<CountryData>(CountryData{.countryName = country->name(),
                                                          .isMainCountry = country->isMainCountry,
                                                          .leftNeighbour = GetNeighbourCountry(country, "left"),
                                                          .rightNeighbour = GetNeighbourCountry(country, "right"),
                                                          .bundle = std::string(enumName(country->bundle)),
                                                          .cameraYPos = camera.y,
                                                          .cameraZPos = camera.z});
  for (Container* container : country->containerList) record->container.push_back(recordOf(container));
  return record;
}

std::string WorldDataService::GetNeighbourCountry(Country* country, std::string_view dir) const {
  const auto count = std::ssize(countryNameList);
  const auto own = std::ranges::find(countryNameList, country->name()) - countryNameList.begin();
  // The indices are signed, so the step left of 0 is -1 and fails the range test. With A, B,
  // NoMansLand, B has A on its left and "None" on its right; "None" is where checkLine stops
  // walking.
  const auto next = dir == "left" ? own - 1 : own + 1;
  const bool found = own < count && next >= 0 && next < count && countryNameList[next] != "NoMansLand";
  return found ? countryNameList[next] : "None";
}

std::shared_ptr<CountryData> WorldDataService::AddCountryData(Country* country) {
  SaveData();
  // Added at the end, where findCountryData looks first, so it takes precedence over an older
  // record of the same country. The caller and the list share it.
  return data->countries.emplace_back(GetNewCountryData(country));
}

// Compares pointers, not names, so another record of the same country stays.
void WorldDataService::RemoveCountryData(const std::shared_ptr<CountryData>& record) {
  std::erase(data->countries, record);
}

}  // namespace ringland
