#pragma once

#include "world/PortableItem.h"

namespace ringland {

class Body;
class ParticleSystem;
class Rig;
class SwitchButton;
struct Sprite;

/// A tap tilts its seat back, the next one up again.
class Chair_Dentist : public PortableItem {
 public:
  Ref<Object> seat;
  Ref<AudioSource> audioSource;

  void describe(Fields& fields) override;
  void MoveSeat();

 private:
  bool seatBack = false;
};

/// A wind-up monkey that does its two tricks in turn.
class Monkey : public PortableItem {
 public:
  Ref<Rig> skeletonAnimation;
  Ref<AudioSource> buttonSound, moving;
  Ref<Object> button;

  void describe(Fields& fields) override;
  void onFirstFrame() override;
  void Move();
  void DelayToggleRenderer();

 private:
  bool firstAnimPlayed = false;
};

/// The film studio's backdrop: its button shows the next picture.
class GreenScreen : public PortableItem {
 public:
  Ref<SpriteRenderer> spriteRenderer;
  Ref<AudioSource> audioSource;
  Ref<Object> button;
  std::vector<const Sprite*> Screens;

  void describe(Fields& fields) override;
  void onFirstFrame() override;
  void changeBackground();

 private:
  std::size_t count = 1;  ///< The picture that comes next.
};

/// Each hit swings it and throws a sweet out; the last one breaks it. It is whole again once all sweets are gone.
class Pinata : public ItemBase {
 public:
  /// The sweets of all pinatas that still exist.
  static inline std::vector<Ref<Object>> pinataSweets;

  Ref<Body> rb;
  float thrust = 80;
  int maxHits = 3;
  float waitingTime = 0;  ///< Seconds after a hit before the next one counts.
  Ref<Object> candy1, candy2, candy3;
  Ref<ParticleSystem> particle, hitParticle;
  Ref<Object> pinataObject;
  Ref<SpriteRenderer> pinataSprite;
  Ref<AudioSource> hitSound, explodeSound;
  Ref<SwitchButton> trigger;

  bool isBroken = false;

  void describe(Fields& fields) override;
  void onFirstFrame() override;
  void update() override;

  /// A hit.
  void Force();
  void Renew();

 private:
  void ThrowCandy();
  void Explode();

  int count = 0;
  float timer = 0;
  bool canHit = true;
};

/// Keeps a thrown sweet on the pinatas' list for as long as it exists.
class PinataSweets : public Component {
 public:
  void onCreate() override;
  void onDestroy() override;
};

/// A loose lid. It fits racks of its own width, and stays put while something stands on it.
class TopCover : public PortableItem {};

}  // namespace ringland
