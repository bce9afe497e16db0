// Day and night. Nearly all pictures share a handful of materials, so tinting those tints the world.

#include "platform/Engine.h"
#include "platform/render/Material.h"
#include "vehicles/Rides.h"
#include "world/Country.h"
#include "world/IlluminateZone.h"
#include "world/Lamps.h"
#include "world/World.h"

namespace ringland {
namespace {

constexpr std::string_view dryMaterials[] = {"Materials/ItemMaterial", "Materials/Elephant", "Materials/Curtain",
                                             "Materials/Dinosaur", "Materials/Skeleton"};
constexpr std::string_view wetMaterials[] = {"Materials/CustomWaterMaterial", "Materials/ElephantWater",
                                             "Materials/DinosaurWater", "Materials/SkeletonWater"};
// Only the alpha changes, from 100 by day to 10 by night; the trail stays white.
constexpr Color32 trailByDay{255, 255, 255, 100};
constexpr Color32 trailByNight{255, 255, 255, 10};

void tint(Material* material, Color32 color, Color32 waterColor) {
  if (!material) return;
  material->color = color;
  material->waterColor = waterColor;
}

bool isSwitchedOn(const PortableLamp& lamp) { return lamp.toggleState == ActivatableItem::ToggleState::on; }

}  // namespace

// timeOfDay is set first because isNight, AddLamp and SetWaterMaterialColor read it. Null lamps
// are dropped before the switching loops, which dereference each entry.
void World::SetTimeOfDay(TimeOfDay timeState) {
  timeOfDay = timeState;
  const bool night = timeOfDay == TimeOfDay::nightTime;
  setActive(cameraSprite, night);
  TintMaterials(timeOfDay);
  ToggleLightsAndMaterials(object());
  for (Country* country : countries) country->ActivateIlluminatedZones();

  std::erase(activatedLamps, nullptr);
  night ? SwitchLampsOn() : SwitchLampsOff();
  if (auto* wheel = findComponent<Ferriswheel>("ferriswheel")) night ? wheel->glowOn() : wheel->glowOff();
}

void World::ResetMaterials() const { TintMaterials(TimeOfDay::daytime); }

// Takes the time as an argument instead of reading timeOfDay, so ResetMaterials can apply daylight
// colours while the world stays at night.
void World::TintMaterials(TimeOfDay time) const {
  const bool day = time == TimeOfDay::daytime;
  const Color32 color = day ? colorDay : colorNight;
  for (const auto path : dryMaterials) tint(Material::load(path), color, color);
  for (const auto path : wetMaterials) tint(Material::load(path), color, day ? waterColorDay : waterColorNight);
  const Color32 trail = day ? trailByDay : trailByNight;
  tint(Material::load("Materials/WaterTrail"), trail, trail);
}

void World::SetWaterMaterialColor(Material* material) const {
  timeOfDay == TimeOfDay::daytime ? tint(material, colorDay, waterColorDay)
                                  : tint(material, colorNight, waterColorNight);
}

// The two tests are independent, so an object that is both a lamp and a water item gets both
// calls. parentTransform must not be null.
void World::ToggleLightsAndMaterials(Object* parentTransform) {
  parentTransform->visit([](Object& below) {
    if (auto* lamp = below.get<Lamp>()) lamp->ToggleState();
    auto* item = below.get<ItemBase>();
    if (item && item->environment == Environment::Water) item->ToggleWaterMaterial();
  });
}

void World::SwitchLampsOn() {
  for (PortableLamp* lamp : activatedLamps) {
    if (lamp->alwaysActive || isSwitchedOn(*lamp)) lamp->SwitchOn();
  }
}

// The list is pruned after the switching off, since a pruned lamp can no longer be reached from
// here. Lamps that are always active or toggled on stay listed for the next SwitchLampsOn.
void World::SwitchLampsOff() {
  for (PortableLamp* lamp : activatedLamps) lamp->SwitchOff(false);
  std::erase_if(activatedLamps, [](const PortableLamp* lamp) { return !lamp->alwaysActive && !isSwitchedOn(*lamp); });
}

// Adding a lamp twice leaves one entry. At night an always active lamp is lit at once; other lamps
// are just listed.
void World::AddLamp(PortableLamp* lamp) {
  if (std::ranges::count(activatedLamps, lamp, &Ref<PortableLamp>::get) == 0) activatedLamps.emplace_back(lamp);
  if (timeOfDay == TimeOfDay::nightTime && lamp->alwaysActive) lamp->SwitchOn();
}

void World::RemoveLamp(PortableLamp* lamp) { std::erase(activatedLamps, lamp); }

void World::CullLights() {
  for (Country* country : countries) {
    if (country->running()) country->ToggleIlluminatedZones();
  }
  std::erase(activatedLamps, nullptr);
  for (const PortableLamp* lamp : activatedLamps) {
    if (lamp->illuminateZone && lamp->IsShining()) lamp->illuminateZone->Cull();
  }
}

// At distance 0 the share is 1 without dividing by range. Beyond the range it is negative, and the
// negated test also catches NaN. With red 100 at night, 200 in the target, range 10 and distance
// 5, the share is 0.5 and red becomes 150.
Color32 World::GetCurrenColor(float range, float distance, Color32 targetColor) const {
  const float share = distance > 0 ? 1 - distance / range : 1;
  if (!(share >= 0)) return colorNight;

  Color32 color = colorNight;
  for (const auto channel : {&Color32::r, &Color32::g, &Color32::b}) {
    const int gain = targetColor.*channel - colorNight.*channel;
    // One channel darker than the night rejects the whole blend, including channels already
    // raised. Alpha is not in the loop and stays that of the night.
    if (gain < 0) return colorNight;
    color.*channel += static_cast<uint8_t>(static_cast<float>(gain) * share);
  }
  return color;
}

}  // namespace ringland
