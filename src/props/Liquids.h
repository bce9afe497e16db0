#pragma once

#include "platform/time/Tween.h"
#include "world/ItemBases.h"

// A liquid is a stream of particles in its colour, and fills what it hits. Nothing of it is saved.

namespace ringland {

/// A vessel that tilts and pours: a jug, a bottle, a bag. Its sprite holder lies below `spritePivot`.
class InteractiveContainer : public RotatableItem {
 public:
  enum class Activity { deactive, active };
  enum class FluidLevelState { full, empty };

  int rotation = 100;                      ///< The tilt, in degrees.
  std::string audioName = "none";          ///< The world sound of the pouring; "none" stands for the item's name.
  std::vector<Ref<Object>> rayTransforms;  ///< Below these it looks for something to fill.
  Ref<Object> spritePivot;
  Ref<Object> rotationPoint;  ///< Where the pivot sits while it pours.
  Ref<ParticleSystem> particle;
  bool rotateItem = true;  ///< Without it, it pours at once and upright.
  float fluidLevel = 0;    ///< Only a seed bag runs empty.

  Activity activity = Activity::deactive;
  FluidLevelState fluidLevelState = FluidLevelState::full;
  Vec3 defaultSpriteHolderPos{0};

  void describe(Fields& fields) override;
  void onFirstFrame() override;

  void ActivateContainer();
  /// Tilts back.
  void DeactivateContainer();
  /// Stands upright at once. The pouring sound plays on.
  void ResetHolder();

 private:
  void MovePivotToRotationPoint();
  void StartStream();
  void StopStream();
};

/// Fills drop by drop, and is drunk at a figure's mouth.
class Cup : public PortableItem {
 public:
  enum class FillLevel { empty, halfFull, full, drinking };

  std::vector<Ref<Object>> rayTransforms;  ///< Where it feels for a mouth.
  Ref<Object> content;                     ///< The drink, scaled in y by the fill.
  Ref<SpriteRenderer> contentRenderer;
  Ref<ParticleSystem> smokeParticle;  ///< Steam, after a stream named "hot".
  bool oneWayArticle = false;         ///< It starts as it is drawn and looks used once it has been emptied.
  Ref<Object> unusedState, usedState;
  int maxCount = 5;  ///< The drops that fill it, after the first.
  FillLevel fillLevel = FillLevel::empty;

  Ref<InteractiveContainer> currentInteractiveContainer;  ///< What is pouring into it.
  int count = 0;

  void describe(Fields& fields) override;
  void onFirstFrame() override;
  void onParticleContact(Object& emitter) override;

  void SetInteractiveContainer(ItemBase* itemBase);
  void SetContentColor(Features vesselFeatures);
  /// It is drunk, with a splash at a point of the world.
  void StartEmpty(Vec3 particlePosition);
  void Empty();

 private:
  void TakeOn(const ParticleSystem& stream);
  void StopSupply();
};

/// A pot. The first drop fills it.
class LiquidContainer : public PortableItem {
 public:
  enum class FillLevel { empty, full, drinking };

  Ref<Object> content;  ///< Rises from behind the pot's front.
  Ref<SpriteRenderer> contentRenderer;

  FillLevel fillLevel = FillLevel::empty;
  Vec3 defaultContentPosition{0};

  void describe(Fields& fields) override;
  void onFirstFrame() override;
  void onParticleContact(Object& emitter) override;

  void SetEmty();

 private:
  Tween rising;
};

/// What the sink and the wall tap share: a stream and its sound.
class Faucet : public ItemBase {
 public:
  Ref<ParticleSystem> particle;
  Ref<AudioSource> sound;

  void describe(Fields& fields) override;
  void onFirstFrame() override { InitExtesion(this); }

 protected:
  void SetRunning(bool running);
};

/// Pauses when a cup in it is full. It then takes one tap to close and another to open.
class Sink : public Faucet {
 public:
  enum class TapState { close, pause, open };

  TapState tapState = TapState::close;

  void OnClick();
  void SetState(TapState newState);
};

/// Closes when a cup under it is full, or when something is taken from under it.
class WaterTap : public Faucet {
 public:
  enum class TapState { close, open };

  TapState tapState = TapState::close;

  void OnClick();
  void SetState(TapState newState);
};

/// Pours one helping when it is tapped.
class PourLiquid : public PortableItem {
 public:
  Ref<ParticleSystem> liquidParticle;
  Ref<AudioSource> audioSource;

  void describe(Fields& fields) override;
  void Pour();
};

}  // namespace ringland
