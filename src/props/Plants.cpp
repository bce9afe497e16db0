/*
 * Turns streams of particles into plants, and ripe plants into loose items. A particle that hits a
 * trough either waters the plant there or sows one by the name of its emitter, and the trough's
 * layer changes whenever its plant comes or goes. Plant and trough point at each other, so picking
 * goes through the trough, which clears its pointer and destroys the plant. A seed bag drains
 * while it pours and, if consumable, is used up at zero.
 */
#include "props/Plants.h"

#include <utility>

#include "interaction/ItemRaycaster.h"
#include "interaction/Touchmanager.h"
#include "platform/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/render/ParticleSystem.h"
#include "sound/SoundFX.h"
#include "world/Container.h"
#include "world/ItemActions.h"
#include "world/World.h"

namespace ringland {

RINGLAND_COMPONENT(Plant);
RINGLAND_COMPONENT(SeedTrough);
RINGLAND_COMPONENT(SeedBag);
RINGLAND_COMPONENT(Field);

// Plants

void Plant::describe(Fields& fields) {
  GrowingItem::describe(fields);
  fields("lage", lage)("touchTrigger", touchTrigger)("prefabName", prefabName)("seedTrough", seedTrough);
}

void Plant::Init(SeedTrough* parentSeedTrough) {
  seedTrough = parentSeedTrough;
  // The parent is set first, because a local position of zero is the trough's own place once the
  // trough is the parent.
  object()->setParent(seedTrough->object());
  object()->setLocalPosition(Vec3{0});
  SetGrowthPhase(GrowthPhase::crump, true);
  InitExtesion(this);
}

void Plant::SetGrowthPhase(GrowthPhase newGrowthPhase, bool anim) {
  animate = anim;
  // Pictures and trigger go off before the new phase is applied, since SetFullGrownState turns the
  // trigger on again; in the other order a ripe plant would not answer a touch.
  for (Object* image : {small, medium, lage}) setActive(image, false);
  if (touchTrigger) touchTrigger->setEnabled(false);

  growthPhase = newGrowthPhase;
  if (growthPhase == GrowthPhase::crump) SetCrumpState();
  if (growthPhase == GrowthPhase::bud) SetBudState();
  if (growthPhase == GrowthPhase::grow) SetGrowState();
  if (IsFullGrown()) SetFullGrownState();
  GrowUp().then([this] {
    if (IsFullGrown()) ResetPlant();
  });
}

void Plant::SetFullGrownState() {
  currentImage = lage;
  if (touchTrigger) touchTrigger->setEnabled(true);
}

void Plant::Pick() {
  if (!IsFullGrown()) return;
  if (ItemBase* produce = makeLooseItem(World::instance, prefabName)) {
    produce->object()->setPosition(position());
    if (auto* portable = produce->get<PortableItem>()) portable->InitPortableItem(portable);
    Touchmanager::instance->AddSpawnedItemBase(produce);
  }
  if (seedTrough) seedTrough->DeletePlant();
  burst("pickPlant", position());
  PlayDragSound();
}

// Troughs

void SeedTrough::describe(Fields& fields) {
  describeSoil(fields);
  fields("plant", plant)("vegetable", vegetable)("flower", flower);
}

void SeedTrough::onFirstFrame() {
  if (plant) {
    plant->seedTrough = this;
    plant->InitExtesion(plant);
    plant->SetGrowthPhase(plant->growthPhase, false);
  }
  object()->setLayer(plant ? waterLayer : seedLayer);
}

void SeedTrough::onParticleContact(Object& emitter) {
  if (!isWater(emitter)) {
    Sow(emitter.name());
  } else if (plant) {
    TakeDrop(*plant, *object());
  }
}

// Seeds that hit a planted trough still make their sound but change nothing. In an empty one
// "flower" may become "tulip": the item "field_tulip" is fetched and renamed "tulip". If no item
// comes back, the trough stays empty.
void SeedTrough::Sow(const std::string& seeds) {
  playWorldSound("seed");
  if (plant) return;

  const std::string& kind = KindOf(seeds);
  ItemBase* seedling = World::instance->GetItemInstance("field_" + kind);
  if (!seedling) return;
  auto* seedlingPlant = seedling->get<Plant>();
  if (!seedlingPlant) return destroy(seedling);
  seedling->object()->setName(kind);
  AddPlant(seedlingPlant);
}

const std::string& SeedTrough::KindOf(const std::string& seeds) const {
  const auto* mixture = seeds == "vegetable" ? &vegetable : seeds == "flower" ? &flower : nullptr;
  if (!mixture || mixture->empty()) return seeds;
  // The upper bound of the draw is exclusive, so seven entries give an index from 0 to 6.
  return (*mixture)[static_cast<std::size_t>(Random::integer(0, static_cast<int>(mixture->size())))];
}

void SeedTrough::AddPlant(Plant* newPlant) {
  plant = newPlant;
  plant->Init(this);
  counter = 0;
  object()->setLayer(waterLayer);
}

void SeedTrough::DeletePlant() {
  destroy(std::exchange(plant, nullptr));
  object()->setLayer(seedLayer);
}

// Seed bags

void SeedBag::describe(Fields& fields) {
  InteractiveContainer::describe(fields);
  fields("consumable", consumable);
}

void SeedBag::onCreate() {
  Init();
  InitPortableItem(this);
  fluidLevel = 1;
}

void SeedBag::StartParticle(float /*angleOffset*/) {
  constexpr Seconds drainTime = 4s;

  if (fluidLevelState == FluidLevelState::empty) return;
  ActivateContainer();
  // Bound to the stream, whose tweens are cancelled when it stops.
  tween(particle).value(fluidLevel, 0, drainTime, [this](float level) { fluidLevel = level; }).then([this] {
    if (consumable) SetEmpty();
  });
}

void SeedBag::StopParticle() { DeactivateContainer(); }

void SeedBag::SetEmpty() {
  fluidLevel = 0;
  fluidLevelState = FluidLevelState::empty;
  DeactivateContainer();
  burst("Eat", position());

  // Finger, raycaster and container let go of the bag before it is consumed, so that none of them
  // is left with a used-up item.
  if (Touchmanager::currentItemBase.get() == this) Touchmanager::instance->DeleteTouchedItemBase();
  if (raycaster) raycaster->Delete();
  RemoveTypeRaycaster();
  if (parentContainer && parentContainer->Holds(this)) parentContainer->RemoveItem(this);
  consumeItem(this);
}

}  // namespace ringland
