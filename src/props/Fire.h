#pragma once

#include "world/PortableItem.h"

namespace ringland {

class ParticleSystem;

/// A camp fire. Whatever is laid into its first container feeds it for twenty seconds, and is gone when it has burnt
/// down. Of a burning item's pictures, "brightWood" fades and uncovers "darkWood".
class Fire : public PortableItem {
 public:
  enum class FireState { off, on };

  Ref<ParticleSystem> fireParticle;
  Ref<ParticleSystem> smokearticle;  ///< When it goes out.
  Ref<ParticleSystem> flash;         ///< Optional: the flare on oil.
  Ref<Object> ashes;
  Ref<IlluminateZone> illuminateZone;  ///< On its parent's origin, from where it sinks with the flame.
  Ref<Object> glow;                    ///< Shown while it burns at night.
  Ref<AudioSource> sound;
  int waterVolume = 30;  ///< It withstands one drop more than this.

  FireState fireState = FireState::off;
  float lifeTime = 0;   ///< In logs.
  float fireScale = 0;  ///< The size of the flame, which is drawn no larger than 1.
  int counter = 0;      ///< Drops of water since it was lit.

  void describe(Fields& fields) override;
  void onFirstFrame() override;
  void onDisable() override;
  void onParticleContact(Object& emitter) override;

  /// One more item has been laid on it.
  void StartFire();
  /// It goes out if there is nothing left on it.
  void StopFire();
  /// One second of burning.
  void ControlFire();
  /// Burns up all that lies on it.
  void DeleteFire();
  void ActivateIlluminateZone();
  void HideActivateIlluminateZone();

 private:
  const std::vector<Ref<ItemBase>>& Wood() const;
  void Light();
  void GoCold();
  void ScheduleTick();
  void SetFlameSize(float scale);
};

}  // namespace ringland
