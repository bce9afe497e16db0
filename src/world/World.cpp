/*
 * Lays the countries side by side along x, with the main one at 0, and keeps only those near the
 * camera built. Init runs once the saved data is there: it places the countries, then the camera,
 * and then lets CheckCountryVisibility build what is near. That check also picks the active
 * country and clears what is far away, so it has to run again when the camera has moved. The world
 * also makes items and countries from templates loaded by name, and keeps the lists of characters
 * and post boxes.
 */
#include "world/World.h"

#include "interaction/CameraController.h"
#include "interaction/LifeBelt.h"
#include "persistence/PostOffice.h"
#include "persistence/WorldCheck.h"
#include "persistence/WorldDataService.h"
#include "platform/App.h"
#include "platform/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "props/Character.h"
#include "shell/UI.h"
#include "vehicles/EngineSound.h"
#include "vehicles/VehicleBase.h"
#include "vehicles/Vehicles.h"
#include "world/Container.h"
#include "world/Country.h"
#include "world/DisposableParticle.h"
#include "world/Utils.h"

namespace ringland {
namespace {

/// A country is built while the camera is nearer than this to its edge.
constexpr float buildDistance = 55;
/// It is cleared no nearer than so many half widths of the active country.
constexpr float clearDistanceFactor = 1.3F;

// debugMode belongs to the class and outlives a single World, so it is reset with the app and not
// with the scene.
const AtAppStart resetDebugMode([] { World::debugMode = false; });

/// Where the camera first shows a country, from its middle.
float firstView(std::string_view country) {
  constexpr std::pair<std::string_view, float> offsets[] = {
      {"hallig", -25}, {"france", 47}, {"usa", 88.5F}, {"mexico", 67}};
  for (const auto& [name, offset] : offsets) {
    // With France's middle at x = 100 the camera starts at 147. A country that is not in the table
    // is shown from its middle.
    if (Utils::equalIgnoringCase(name, country)) return offset;
  }
  return 0;
}

auto loadTemplates(std::string_view folder) {
  std::map<std::string, Ref<Object>, std::less<>> byName;
  // Of several templates with the same name the first one stays, as emplace does not overwrite.
  for (Object* source : Resources::loadAll(folder)) byName.emplace(source->name(), source);
  return byName;
}

template <class T>
T* instantiateAs(Object* source, std::string_view name) {
  // The template is checked before it is copied, so one without a T leaves no stray copy in the
  // scene. It is noted as missing, just like a null source.
  if (source && source->get<T>()) return instantiate(source)->get<T>();
  Resources::noteMissing(name);
  return nullptr;
}

// At this distance the edges touch: half widths of 50 and 30 put the middles 80 apart.
float centreDistance(const Country& a, const Country& b) { return a.halfWidth + b.halfWidth; }

/// Turns the hitch of building a country into a joke.
void backfire(VehicleBase* vehicle) {
  if (!vehicle) return;
  play(vehicle->explosion);
  if (vehicle->soundEngine) vehicle->soundEngine->setState(VehicleSoundEngine::State::misfire);
}

}  // namespace

RINGLAND_COMPONENT(World);

void World::describe(Fields& fields) {
  ItemBase::describe(fields);
  fields("mainCamera", mainCamera)("cameraSprite", cameraSprite)("container", container);
  fields("debugToggleButton", debugToggleButton)("stats", stats);
  fields("colorDay", colorDay)("colorNight", colorNight);
  fields("waterColorDay", waterColorDay)("waterColorNight", waterColorNight);
}

void World::onCreate() {
  // A second World does not take over while the first is alive.
  if (!instance || instance->destroyed()) instance = this;
  halfWidth = size.x / 2;
  // Those of this scene may have registered already.
  std::erase_if(postBoxes, [](const Container* postBox) { return !postBox || postBox->destroyed(); });
  itemStorage = loadTemplates("Items");
  countryStorage = loadTemplates("Countries");
  setActive(cameraSprite, false);
  ResetMaterials();
}

void World::onFirstFrame() { WorldDataService::instance->InitWorld(this); }

void World::Init() {
  for (const Object* child : container->children()) {
    auto* country = child->get<Country>();
    if (!country) continue;
    if (country->state == State::NoMansLand) noMansLand = country;
    // No man's land is in this list too, so it is set up and built like the others; IsOutOfReach
    // keeps it from being cleared.
    countries.emplace_back(country);
    country->Init(findCountryData(*WorldDataService::data, country->name()), false);
    // Without a match activeCountry is not set here, and PlaceCamera then leaves the camera where
    // the scene has it.
    if (Utils::equalIgnoringCase(country->countryName, UI::selectedCountry)) activeCountry = country;
  }
  // The order matters: the no man's lands go beyond the ends of the finished lines, PlaceCamera
  // checks the saved place against them, and the last two steps read the camera's position.
  SetCountries();
  SetNoMansLands();
  PlaceCamera();
  CheckCountryVisibility();
  SetNoMasLandPosition();
}

void World::SetCountries() {
  Country* main = nullptr;
  for (Country* country : countries) {
    if (country->isMainCountry) main = country;
  }
  if (!main) throw std::logic_error("the scene has no main country");
  main->SetPosition(0);
  // Both lines begin with the main country, so each has a last entry even when there is no
  // neighbour on that side.
  leftCountries = rightCountries = {main};
  SetNeighbour(main->leftNeighbour, "left", leftCountries);
  SetNeighbour(main->rightNeighbour, "right", rightCountries);
}

void World::SetNeighbour(const std::string& neighbourName, std::string_view dir, Line& countryList) {
  const auto found = std::ranges::find(countries, neighbourName, [](Country* country) { return country->countryName; });
  // An unknown name ends the line. Case counts here, unlike in the comparison with the selected
  // country. The names must not lead back to an earlier country, or the line would never end.
  if (found == countries.end()) return;

  const bool left = dir == "left";
  // Refers to the country and not to its entry in the list, so it stays valid when the list grows
  // in the next line.
  const Country& previous = *countryList.back();
  Country& next = *countryList.emplace_back(*found);
  // With half widths of 50, 30 and 20, a line to the right has its middles at 0, 80 and 130.
  next.SetPosition(previous.position().x + (left ? -1.F : 1.F) * centreDistance(previous, next));
  SetNeighbour(left ? next.leftNeighbour : next.rightNeighbour, dir, countryList);
}

void World::SetNoMansLands() {
  const Country &west = *leftCountries.back(), &east = *rightCountries.back();
  leftNoMansLandPosition = west.position().x - centreDistance(west, *noMansLand);
  rightNoMansLandPosition = east.position().x + centreDistance(east, *noMansLand);
}

void World::PlaceCamera() {
  if (!activeCountry) return;
  const CountryData& record = *activeCountry->countryData;
  Vec3 place{record.cameraXPos, record.cameraYPos, record.cameraZPos};
  // An x of 0 counts as no saved place. One beyond the no man's lands is dropped as well, since
  // the countries may lie differently now.
  if (place.x == 0 || place.x < leftNoMansLandPosition || place.x > rightNoMansLandPosition) {
    place.x = activeCountry->position().x + firstView(activeCountry->name());
  }
  // From there it would show nothing.
  if (place.z > -mainCamera->nearClipPlane) place = {place.x, mainCamera->position().y, mainCamera->position().z};
  mainCamera->object()->setPosition(place);
}

void World::SetNoMasLandPosition() {
  if (!noMansLand) return;
  // One object serves both ends and is moved to the side of the main country on which the camera
  // is.
  const float x = mainCamera->position().x < 0 ? leftNoMansLandPosition : rightNoMansLandPosition;
  if (noMansLand->position().x != x) noMansLand->object()->setX(x);
}

void World::CheckCountryVisibility() {
  const float cameraX = mainCamera->position().x;
  // Goes backwards by index because Build erases the entry at i. Only entries already visited move
  // up, and a country added at the back is not visited in this round.
  for (size_t i = countries.size(); i-- > 0;) {
    Country* country = countries[i];
    // A country with a half width of 40 is built when the camera is less than 95 from its middle.
    const bool near = std::abs(country->position().x - cameraX) < country->halfWidth + buildDistance;
    if (near && !country->IsBuilt()) Build(country);
  }
  // Comes after building, as only a built country can be active, and before clearing, which
  // measures by the active country.
  for (Country* country : countries) {
    if (country->IsBuilt() && country->Spans(cameraX)) activeCountry = country;
  }
  for (Country* country : countries) {
    if (country->IsBuilt() && IsOutOfReach(*country, cameraX)) country->Clear();
  }
  if (isNight()) CullLights();
  LifeBelt::CullRipples(cameraX);
}

void World::Build(Country* country) {
  Country* built = country->Spawn();
  // Without a new country the old one stays in the list, and the next check tries again.
  if (!built) return;
  std::erase(countries, country);
  // Otherwise activeCountry would go on pointing to the country that has just left the list.
  if (activeCountry == country) activeCountry = built;
  backfire(Vehicles::activeVehicle);
}

bool World::IsOutOfReach(const Country& country, float cameraX) const {
  if (!activeCountry || activeCountry == &country || noMansLand == &country) return false;
  const float distance = std::abs(country.position().x - cameraX) - country.halfWidth;
  // With an active half width of 60, a country goes only when its edge is more than 78 away. The
  // gap between 55 and 78 keeps it from being built and cleared in turn as the camera sways. For a
  // narrow active country, 55 is the lower limit.
  if (distance < buildDistance || distance <= clearDistanceFactor * activeCountry->halfWidth) return false;

  // The active vehicle, and whatever is still in the air, need the ground below them.
  const VehicleBase* vehicle = Vehicles::activeVehicle;
  if (vehicle && vehicle->object()->isBelow(country.object())) return false;
  return std::ranges::none_of(LooseItems(), [&](const ItemBase* item) { return country.Spans(item->position().x); });
}

std::vector<ItemBase*> World::LooseItems() const {
  std::vector<ItemBase*> loose;
  for (const Object* child : object()->children()) {
    auto* item = child->get<ItemBase>();
    // A destroyed object can still be among the children, and it must not keep a country standing.
    if (item && item->state == State::Portable && !child->destroyed()) loose.push_back(item);
  }
  return loose;
}

void World::SaveCameraPosition() {
  // Brings activeCountry up to date first, so that the position is saved with the country now
  // under the camera.
  CheckCountryVisibility();
  if (activeCountry) activeCountry->SaveCameraPosition();
  WorldDataService::SaveData();
}

ItemBase* World::GetItemInstance(std::string_view itemName) {
  // Templates that were renamed, under the names that older saves and post still use.
  static constexpr std::pair<std::string_view, std::string_view> renamed[] = {{"hallig_toolbox", "box_tools"}};
  for (const auto& [before, now] : renamed) {
    if (itemName == before) itemName = now;
  }
  const auto found = itemStorage.find(itemName);
  return instantiateAs<ItemBase>(found == itemStorage.end() ? nullptr : found->second.get(), itemName);
}

Object* World::GetCountryTemplate(std::string_view countryName) const {
  // Gives the template itself and not a copy; null for an unknown name.
  const auto found = countryStorage.find(countryName);
  return found == countryStorage.end() ? nullptr : found->second.get();
}

Country* World::GetCountryInstance(std::string_view countryName) {
  auto* country = instantiateAs<Country>(GetCountryTemplate(countryName), countryName);
  // Registered at once, so that the next visibility check sees it.
  if (country) countries.emplace_back(country);
  return country;
}

void World::AddDisposableParticle(std::string_view particlename, Vec3 position, Target newTransform, int sortingOrder) {
  const auto* source = Resources::load<DisposableParticle>("Particle/" + std::string(particlename));
  if (!source) return;
  // Without a target the particle belongs to the world.
  const Target parent = newTransform ? newTransform : this;
  instantiate(source, nullptr, position)->get<DisposableParticle>()->Init(position, parent, true, this, sortingOrder);
}

void World::RegisterCharacter(Character* figure) {
  // Entries whose figure is gone are swept out here, and a figure that registers twice is listed
  // once.
  std::erase(characterList, nullptr);
  if (std::ranges::count(characterList, figure, &Ref<Character>::get) == 0) characterList.emplace_back(figure);
}

void World::RemoveCharacter(Character* figure) { std::erase(characterList, figure); }

void World::AddPostBox(Container* postBox) {
  if (std::ranges::count(postBoxes, postBox, &Ref<Container>::get) == 0) postBoxes.emplace_back(postBox);
}

void World::RemovePostBox(Container* postBox) { std::erase(postBoxes, postBox); }

void World::ResetPostBox() {
  postBoxes.clear();
  // The reset is made from the overview, where no post office is built; the mail bag is emptied all the same.
  PostOffice::CreateData();
}

void World::SetDebugMode() {
  debugMode = !debugMode;
  setActive(debugToggleButton, debugMode);
  setActive(stats, debugMode);
}

}  // namespace ringland
