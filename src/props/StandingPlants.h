#pragma once

#include "props/Growth.h"

namespace ringland {

class Collider;
class ParticleSystem;

/// Corn, a flower or hay that needs no sowing. It starts with its produce, falls back to a mound when that has been
/// taken, and grows again when it is watered.
class CornPlant : public GrowingItem, public Soil {
 public:
  bool isFlower = false;  ///< With neither of these it is corn.
  bool isHay = false;
  Ref<Object> large;
  Ref<Object> flowerNob;  ///< What is left of a flower or of hay.
  Ref<Collider> touchTrigger;
  Ref<Object> cornContainer1;  ///< The produce is the only child of these. The second is for corn.
  Ref<Object> cornContainer2;
  Ref<ParticleSystem> particle;  ///< When the last cob is taken.

  Ref<ItemBase> Corn1;
  Ref<ItemBase> Corn2;

  void describe(Fields& fields) override;
  void onCreate() override;
  void update() override;
  void onParticleContact(Object& emitter) override;

  void Toggle() { Advance(); }
  void SetGrowthPhase(GrowthPhase newGrowthPhase, bool anim) override;
  using GrowingItem::SetCrumpState;
  void SetFullGrownState();
  void ResetPlant();

 private:
  bool IsCorn() const { return !isFlower && !isHay; }
  void HideImages();
  void SpawnProduce();
  void SpawnCorn();
  void enableCorn();
  void SpawnFlower();
  void SpawnHay();
};

}  // namespace ringland
