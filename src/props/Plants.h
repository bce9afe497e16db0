#pragma once

#include "props/Growth.h"
#include "props/Liquids.h"

namespace ringland {

class Collider;
class SeedTrough;

/// Grows in a trough. A touch on a collider of its own object picks it when it is ripe.
class Plant : public GrowingItem {
 public:
  Ref<Object> lage;            ///< The picture at full growth.
  Ref<Collider> touchTrigger;  ///< Optional; it is on at full growth only.
  std::string prefabName;      ///< The item that it gives.
  Ref<SeedTrough> seedTrough;

  void describe(Fields& fields) override;

  using ItemBase::Init;
  void Init(SeedTrough* parentSeedTrough);
  void SetGrowthPhase(GrowthPhase newGrowthPhase, bool anim) override;
  void ToggleState() { Advance(); }
  void StartGrown() { SetGrowthPhase(GrowthPhase::bud, true); }
  using GrowingItem::SetCrumpState;
  void SetFullGrownState();
  /// Hands its produce to the finger and leaves the trough empty.
  void Pick();
  /// It has reached its full size.
  virtual void ResetPlant() {}

 protected:
  using GrowingItem::GrowUp;
};

/// The place of one plant. Its collision layer lets it catch seeds while it is empty, and water while the plant grows.
/// A stream of seeds is named after its plant, or after one of the two mixtures.
class SeedTrough : public Component, public Soil {
 public:
  Ref<Plant> plant;
  std::vector<std::string> vegetable{"beetroot", "broccoli", "carrot", "cauliflower", "corn", "cucumber", "pumpkin"};
  std::vector<std::string> flower{"classic", "daisy", "orchid", "roundBlue", "roundRed", "sunFlower", "tulip"};

  void describe(Fields& fields) override;
  void onFirstFrame() override;
  void onParticleContact(Object& emitter) override;

  void AddPlant(Plant* newPlant);
  void DeletePlant();

 private:
  void Sow(const std::string& seeds);
  const std::string& KindOf(const std::string& seeds) const;
};

/// Pours while it is carried above a bed.
class SeedBag : public InteractiveContainer {
 public:
  bool consumable = false;  ///< It is used up when it runs empty.

  void describe(Fields& fields) override;
  void onCreate() override;

  void StartParticle(float angleOffset);
  void StopParticle();
  void SetEmpty();
};

/// Marks a garden bed.
class Field : public ItemBase {
 public:
  void onFirstFrame() override { InitExtesion(this); }
};

}  // namespace ringland
