/*
 * Carries plants through their stages: Soil counts drops and calls Advance, which hands the next
 * stage to the plant's own SetGrowthPhase, while GrowUp and Swell animate the picture that was
 * chosen.
 */
#include "props/Growth.h"

#include "platform/Engine.h"
#include "sound/SoundFX.h"

namespace ringland {

void GrowingItem::describe(Fields& fields) {
  ItemBase::describe(fields);
  fields("growthPhase", growthPhase)("crump", crump)("small", small)("medium", medium);
}

void GrowingItem::Advance() {
  if (growthPhase == GrowthPhase::inactive || IsFullGrown()) return;
  // Relies on the enumerators standing in order of growth.
  SetGrowthPhase(static_cast<GrowthPhase>(static_cast<int>(growthPhase) + 1), true);
  if (IsFullGrown()) playWorldSound("bing");
}

Tween GrowingItem::GrowUp() { return Swell(currentImage, 0.5F, animate ? popTime : 0s); }

Tween GrowingItem::Swell(Target image, float fromScale, Seconds time) {
  if (!image) return {};
  image->setLocalScale(Vec2{fromScale});
  image->setActive(true);
  return tween(image).scale(Vec2{1}, time).ease(Ease::inOutBack);
}

void Soil::describeSoil(Fields& fields) { fields("waterVolume", waterVolume)("setToDefaultLayer", setToDefaultLayer); }

void Soil::TakeDrop(GrowingItem& plant, Object& catcher) {
  if (plant.IsFullGrown()) return;
  // With a volume of 10 the first stage comes at drop 12. That drop is counted again below,
  // towards the next stage, so later stages take 11 each.
  if (counter > waterVolume) {
    counter = 0;
    plant.Advance();
    playWorldSound("pop");
  }
  if (setToDefaultLayer && plant.IsFullGrown()) catcher.setLayer("Default");
  ++counter;
}

}  // namespace ringland
