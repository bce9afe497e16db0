#pragma once

#include "platform/time/Tween.h"
#include "world/ItemBase.h"

// What the plants in beds, the trees and the standing plants have in common. Nothing of their growth is saved.

namespace ringland {

inline constexpr std::string_view seedLayer = "ParticleColliderSeed";
inline constexpr std::string_view waterLayer = "ParticleColliderWater";

/// Whether these particles are the kind that makes plants grow and fires go out.
inline bool isWater(const Object& emitter) { return emitter.name() == "water_drops"; }

/// Grows stage by stage, with a picture for each.
class GrowingItem : public ItemBase {
 public:
  enum class GrowthPhase { inactive, crump, bud, grow, fullGrown };

  GrowthPhase growthPhase = GrowthPhase::inactive;
  Ref<Object> crump;  ///< The mound or stump that it grows from. It is never hidden.
  Ref<Object> small;
  Ref<Object> medium;

  Ref<Object> currentImage;
  bool animate = false;  ///< Whether the last change of stage pops.

  void describe(Fields& fields) override;

  virtual void SetGrowthPhase(GrowthPhase newGrowthPhase, bool anim) = 0;
  bool IsFullGrown() const { return growthPhase == GrowthPhase::fullGrown; }
  /// On to the next stage, if there is one.
  void Advance();

  void SetCrumpState() { currentImage = crump; }
  void SetBudState() { currentImage = small; }
  void SetGrowState() { currentImage = medium; }

 protected:
  static constexpr Seconds popTime = 0.35s;

  /// Shows the current picture with a pop.
  Tween GrowUp();
  static Tween Swell(Target image, float fromScale, Seconds time);
};

/// Counts the drops that a plant gets, and lets it grow a stage whenever it has had enough.
struct Soil {
  int waterVolume = 10;           ///< A stage takes one drop more than this.
  bool setToDefaultLayer = true;  ///< Water falls past once the plant is full grown.
  int counter = 0;

  void describeSoil(Fields& fields);
  /// `catcher` has the collider that the drop hit.
  void TakeDrop(GrowingItem& plant, Object& catcher);
};

}  // namespace ringland
