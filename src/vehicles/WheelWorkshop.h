#pragma once

#include "world/ItemBases.h"

namespace ringland {

class Rig;

/// A wheel of a vehicle that can be changed. Its pictures are the sprites of the sheet "Wheels".
class WheelContainer : public Component {
 public:
  enum class WheelType { frontWheel, rearWheel };
  static constexpr int smallWheel = 1;  ///< Shows the pictures that end in "_size1".
  static constexpr int fixedWheel = 3;  ///< Takes no spares.

  Ref<VehicleBase> vehicleBase;
  Ref<SpriteRenderer> wheelRenderer;
  int wheelSize = smallWheel;
  WheelType wheelType = WheelType::frontWheel;

  void describe(Fields& fields) override;
  void onFirstFrame() override;

  void LoadWheelImage(std::string newSpriteName, bool addParticle);
  void ToggleSprite(const std::string& newSpriteName);
  /// It swells while a spare that would fit is held over it.
  void Activate();
  void Deactivate();

 private:
  bool Show(const std::string& spriteName);
  std::string& RecordedSprite() const;
  void SwellTo(float scale);

  bool isInit = false;
};

/// A spare wheel. Dropped on a wheel of a vehicle that stands on the lifting ramp, it takes that wheel's place.
class WheelItem : public PortableItem {
 public:
  Ref<SpriteRenderer> wheelRenderer;
  Ref<WheelContainer> wheelContainer;  ///< The wheel that it is being held over.

  void describe(Fields& fields) override;
  void onTriggerEnter(Collider& other) override { onTriggerStay(other); }
  void onTriggerStay(Collider& other) override;
  void onTriggerExit(Collider& other) override;

  bool CheckAvailability() const;
  void OnStartDrag() { wheelContainer = nullptr; }
  void OnStopDrag();
};

/// A tap raises or lowers its platform, by the animations "up" and "down" of its rig.
class LiftingRamp : public ActivatableItem {
 public:
  Ref<Rig> skeletonAnimation;
  Ref<Container> rampContainer;  ///< Its parent has the same origin as the rig.
  Ref<AudioSource> sound;

  void describe(Fields& fields) override;
  void onFirstFrame() override;
  void Activate() override { Run("up"); }
  void Deactivate() override { Run("down"); }

  void SyncRamp();
  static void HandleEvent();

 private:
  void Run(std::string_view animation);
};

}  // namespace ringland
