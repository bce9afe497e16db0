#pragma once

#include "platform/scene/Component.h"

namespace ringland {

class ItemBase;
class ParticleSystem;
class VehicleBase;

/// Makes an item in the sea float, hover or sink by moving its sprite holder, and draws foam and ripples round it.
class LifeBelt : public Component {
 public:
  Ref<Object> spume;  ///< The foam, one unit wide.
  Ref<ParticleSystem> dropParticle;
  Ref<ParticleSystem> waterBottomParticle;
  Ref<ParticleSystem> waterRingLeft;
  Ref<ParticleSystem> waterRingRight;
  Seconds speed{0.15F};  ///< The unit of time of its movements.

  Ref<ItemBase> itemBase;
  Ref<Object> itemHolder;

  void describe(Fields& fields) override;
  void onEnable() override;
  void onDisable() override;

  void Init(ItemBase* iBase, bool playDropAnim);
  /// Serves as the foam of a vehicle that is being driven.
  void AddToActiveVehicle(VehicleBase* vehicleBase);
  void PlayWaterRing();
  void StopWaterRing();
  void Delete();
  /// Stills the ripples of the belts that are well out of sight of `cameraX`, and starts them again as they come near.
  static void CullRipples(float cameraX);

 private:
  bool Swims() const;
  bool Sinks() const;
  void FitEffects();
  /// By a shore, cuts the foam and the ripples short of the land.
  void KeepToWater();
  void FindRestingHeight();
  void Rest();
  void Enter();
  void SetWaterLine();
  void Drop();
  void Set();
  void SinkToBottom();
  void PlayItemInWaterAnim();
  void playDropAnim();
  void SetTargetPosition();

  float waterOffset = 0;        // How deep the item lies in the water.
  float holderPosition = 0;     // The holder's height at rest; for a thing that sinks, its depth.
  float maxHolderPosition = 0;  // The low point of a bob.
  float spumeScale = 0;
  float waterRingPos = 0;
  float leftRingX = 0;  // Where the ripples spread to, short of the land.
  float rightRingX = 0;
  bool dropItem = false;       // It falls in from above.
  bool ripplesCulled = false;  // Its looping ripples were stilled out of sight, and play again in sight.
};

}  // namespace ringland
