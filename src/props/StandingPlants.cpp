/*
 * Runs a plant that makes its own produce and notices by itself when that is gone. onCreate spawns
 * the produce; update watches the two holders and, once both are bare on a full-grown plant,
 * ResetPlant drops it back to a mound. Water drops go to TakeDrop, and SetGrowthPhase sets up each
 * stage until the ripe one spawns produce again.
 */
#include "props/StandingPlants.h"

#include "platform/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/render/ParticleSystem.h"
#include "world/Container.h"
#include "world/ItemActions.h"
#include "world/ItemBases.h"

namespace ringland {

RINGLAND_COMPONENT(CornPlant);

namespace {

// A holder that is not set counts as bare, so a plant with one holder can still be picked clean.
bool isBare(const Object* holder) { return !holder || holder->children().empty(); }

/// Too small to see yet, and in no list: it joins the saved world when it is taken.
ItemBase* bear(Object* holder, std::string_view produceName) {
  ItemBase* produce = makeLooseItem(holder, produceName);
  if (!produce) return nullptr;
  produce->parentContainer = holder->get<Container>();
  produce->object()->setLocalScale(Vec2{0});
  return produce;
}

}  // namespace

void CornPlant::describe(Fields& fields) {
  GrowingItem::describe(fields);
  describeSoil(fields);
  fields("isFlower", isFlower)("isHay", isHay)("large", large)("flowerNob", flowerNob)("touchTrigger", touchTrigger);
  fields("cornContainer1", cornContainer1)("cornContainer2", cornContainer2)("particle", particle);
}

void CornPlant::onCreate() {
  Init();
  SpawnProduce();
  enableCorn();
}

void CornPlant::update() {
  if (!IsFullGrown() || !isBare(cornContainer1) || !isBare(cornContainer2)) return;
  if (IsCorn()) play(particle);
  // This also leaves the full-grown phase, so the particles play once per harvest and not in every
  // frame.
  ResetPlant();
}

void CornPlant::onParticleContact(Object& emitter) {
  if (isWater(emitter)) TakeDrop(*this, *object());
}

void CornPlant::SetGrowthPhase(GrowthPhase newGrowthPhase, bool anim) {
  // A flower opens a stage early.
  const GrowthPhase ripe = isFlower ? GrowthPhase::grow : GrowthPhase::fullGrown;

  animate = anim;
  HideImages();
  if (newGrowthPhase == GrowthPhase::crump) SetCrumpState();
  if (newGrowthPhase == GrowthPhase::bud) SetBudState();
  if (newGrowthPhase == GrowthPhase::grow) SetGrowState();
  // For a flower, `grow` runs both SetGrowState and this; for corn or hay it runs only the former.
  if (newGrowthPhase == ripe) SetFullGrownState();
  growthPhase = newGrowthPhase;
  GrowUp();
}

void CornPlant::SetFullGrownState() {
  constexpr Seconds cobDelay = 0.2s;

  growthPhase = GrowthPhase::fullGrown;
  // A flower or hay shows no picture of the plant at this stage: the produce is all there is to
  // see.
  currentImage = IsCorn() ? large : nullptr;
  SpawnProduce();
  if (IsCorn()) after(cobDelay, this, [this] { enableCorn(); });
}

void CornPlant::ResetPlant() {
  HideImages();
  growthPhase = GrowthPhase::crump;
  SetCrumpState();
  Swell(flowerNob, 0, popTime);
  object()->setLayer(waterLayer);
}

void CornPlant::HideImages() {
  for (Object* image : {small, medium, large, flowerNob}) setActive(image, false);
}

void CornPlant::SpawnProduce() {
  setActive(flowerNob, false);
  // isFlower wins when both flags are set.
  if (isFlower) {
    SpawnFlower();
  } else if (isHay) {
    SpawnHay();
  } else {
    SpawnCorn();
  }
}

void CornPlant::SpawnCorn() {
  Corn1 = bear(cornContainer1, "corn");
  Corn2 = bear(cornContainer2, "corn");
}

void CornPlant::enableCorn() {
  for (ItemBase* cob : {Corn1, Corn2}) tween(cob).scale(Vec2{1}, 0.5s).ease(Ease::inOutBack);
}

void CornPlant::SpawnFlower() {
  // Not made by bear: it is given no parent container here, and its scale is left to Swell.
  ItemBase* bloom = makeLooseItem(cornContainer1, "flower_orange");
  if (!bloom) return;
  if (auto* rotatable = bloom->get<RotatableItem>()) rotatable->SetUpright();
  Swell(bloom, 0.5F, popTime);
}

void CornPlant::SpawnHay() { Swell(bear(cornContainer1, "hay"), 0.5F, popTime); }

}  // namespace ringland
