/*
 * Builds, swaps, empties and lights one country, with its CountryData as the state that passes
 * from one instance to the next. Init comes first: it stores the record that Spawn and
 * ResetCountry read and collects the lights that the night methods go through. Spawn hands the
 * record to a fresh copy and destroys the instance it was called on. Clear empties the containers
 * and hides the object.
 */
#include "world/Country.h"

#include "interaction/CameraController.h"
#include "persistence/WorldDataService.h"
#include "platform/Engine.h"
#include "platform/render/Camera.h"
#include "platform/system/Log.h"
#include "props/Fire.h"
#include "world/Container.h"
#include "world/IlluminateZone.h"
#include "world/World.h"

namespace ringland {

RINGLAND_COMPONENT(Country);

void Country::describe(Fields& fields) {
  ItemBase::describe(fields);
  fields("bundle", bundle)("isMainCountry", isMainCountry)("countryHolder", countryHolder)("landmark", landmark);
  fields("illuminateZones", illuminateZones);
}

void Country::Init(std::shared_ptr<CountryData> data, bool spawn) {
  countryData = std::move(data);
  countryName = countryData->countryName;
  leftNeighbour = countryData->leftNeighbour;
  rightNeighbour = countryData->rightNeighbour;
  isMainCountry = countryData->isMainCountry;
  // No man's land is built at once, even without spawn; other countries wait, hidden, for Spawn.
  if (spawn || state == State::NoMansLand) {
    ResetCountry();
  } else {
    object()->setActive(false);
  }
  setActive(countryHolder, true);

  staticLights.clear();
  if (illuminateZones) {
    for (const Object* child : illuminateZones->children()) {
      if (auto* zone = child->get<IlluminateZone>()) staticLights.emplace_back(zone);
    }
  }
  // Comes after the lights have been collected, because switching them off goes through
  // staticLights.
  World::isNight() ? setActive(illuminateZones, true) : DeactivateIlluminateZones();
}

void Country::ResetCountry() {
  // Containers and records are matched by position alone, so both lists must keep the same order.
  // A record with fewer entries makes at() throw.
  for (size_t i = 0; i < containerList.size(); ++i) containerList[i]->Init(countryData->container.at(i));
  countryData->initialized = true;
}

// On success this country is destroyed, so the caller must go on with the returned one. Without a
// template it stays untouched.
Country* Country::Spawn() {
  Country* copy = World::instance->GetCountryInstance(name());
  if (!copy) {
    Log::warn("No Prefab found");
    return nullptr;
  }
  copy->object()->setParent(object()->parent());
  copy->object()->setLocalPosition(object()->localPosition());

  auto record = countryData;
  // A record that was never built from is replaced by one made from the copy; an initialized one
  // is kept, and with it the content.
  if (!record->initialized) {
    WorldDataService::instance->RemoveCountryData(countryData);
    record = WorldDataService::instance->AddCountryData(copy);
    // The line was laid out from the old record, and must come out the same next time.
    record->countryName = countryName;
    record->leftNeighbour = leftNeighbour;
    record->rightNeighbour = rightNeighbour;
    record->isMainCountry = isMainCountry;
  }
  copy->Init(record, true);
  destroy(this);
  return copy;
}

void Country::Clear() {
  // Stays built, matching Init, which builds it without being asked to spawn.
  if (state == State::NoMansLand) return;
  for (size_t i = containerList.size(); i-- > 0;) containerList[i]->CleanUpContainer();
  object()->setActive(false);
}

void Country::SetPosition(float xPos) {
  object()->setLocalPosition({xPos, 0, 0});
  // Under the world object the landmark is no longer hidden when Clear deactivates the country.
  if (landmark) landmark->setParent(World::instance->object());
}

void Country::SaveCameraPosition() {
  const CameraController* rig = CameraController::instance;
  if (!rig || !countryData) return;
  // Only x follows the camera itself; height and depth are taken from the rig's default position.
  countryData->cameraXPos = rig->targetCamera->position().x;
  countryData->cameraYPos = rig->defaultCameraPosition.y;
  countryData->cameraZPos = rig->defaultCameraPosition.z;
}

std::vector<Fire*> Country::fireplaces() const { return object()->allBelow<Fire>(); }

// By day this switches the zones off instead, so it can be called without asking for the time.
void Country::ActivateIlluminatedZones() {
  if (!World::isNight()) return DeactivateIlluminateZones();
  // Off and on again, so that the zones meet their items anew.
  setActive(illuminateZones, false);
  setActive(illuminateZones, true);
  for (Fire* campFire : fireplaces()) campFire->ActivateIlluminateZone();
}

void Country::DeactivateIlluminateZones() {
  // The lit items are released before their zones go inactive.
  for (IlluminateZone* zone : staticLights) zone->DeactivateActivatedItems();
  setActive(illuminateZones, false);
  for (Fire* campFire : fireplaces()) campFire->HideActivateIlluminateZone();
}

void Country::ToggleIlluminatedZones() {
  for (IlluminateZone* zone : staticLights) zone->Cull();
}

}  // namespace ringland
