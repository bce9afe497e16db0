#pragma once

#include <initializer_list>

#include "world/PortableItem.h"

namespace ringland {

class ParticleSystem;
class SwitchButton;

/// A machine that shakes for a moment when it is tapped, and makes something of what lies in its bowl.
class MixingMachine : public PortableItem {
 public:
  enum class FillLevel { empty, full };

  Ref<Container> bowl;
  Ref<Object> content;  ///< The picture of the batter or the drink.
  Ref<ParticleSystem> particle;
  FillLevel fillLevel = FillLevel::empty;

  void describe(Fields& fields) override;
  void onCreate() override;

  void SetContentColor(Color color);

 protected:
  using Kinds = std::initializer_list<Features>;

  /// Whether it is full, or its bowl holds any of these.
  bool CanMix(Kinds kinds) const;
  /// False when it is mixing already.
  bool BeginMixing();
  void EndMixing();
  /// Keeps fingers off the items of these kinds in the bowl, and returns them.
  std::vector<ItemBase*> Seize(Kinds kinds);
  void Hide(Kinds kinds);
  void Shrink(Kinds kinds);
  void UseUp(Kinds kinds);

  Ref<SpriteRenderer> contentRenderer;

 private:
  Vec3 contentPosition{0};
  bool mixing = false;
};

/// Kneads flour, milk, eggs or butter into a dough.
class Mixer : public MixingMachine {
 public:
  void onParticleContact(Object& emitter) override;

  void StartMixer();
  void StopMixer();
  void FillUp(bool resetColor);
};

/// A mixing machine whose liquid rises in a window, and can be poured into a cup.
class DrinkMachine : public MixingMachine {
 public:
  Ref<Container> fillingStation;
  Ref<ParticleSystem> liquidParticle;
  Ref<AudioSource> sound;  ///< Of pouring.

  void describe(Fields& fields) override;

  void StopFill();

 protected:
  void SetLevel(float level, Seconds time);
  /// Ends the mixing with the liquid at its normal height.
  void ShowResult();
  bool HasCup() const;
  void PourOut(Color color);
};

/// Turns fruit and vegetables into juice.
class Juicer : public DrinkMachine {
 public:
  void onCreate() override;
  void onParticleContact(Object& emitter) override;

  void FillUp(bool resetColor);

 protected:
  bool CanJuice() const;
  bool BeginJuicing();
  void EndJuicing();

 private:
  Color defaultContentColor;
};

class CocktailMixer : public Juicer {
 public:
  void StartMixer();
  void StopMixer();
  void Pour();
};

/// Churns like the blender, but never pours.
class ConcreteMixer : public Juicer {
 public:
  void StartMixer();
  void StopMixer();
};

/// Grinds cocoa, then gives it out as a drink or as a bar of chocolate.
class Cocoa_machine : public DrinkMachine {
 public:
  Color cocoaColor;
  Ref<Object> chocolateSpawn;
  Ref<SwitchButton> button_cocoa;
  Ref<SwitchButton> button_chocolate;
  Ref<SwitchButton> activateMixer;

  void describe(Fields& fields) override;
  void onFirstFrame() override;
  void onParticleContact(Object& emitter) override;

  void StartMixer();
  void StopMixer();
  void FillUp();
  void Pour();
  void MakeCocoa();
  void MakeChocolate();
  void SpawnChocolate();

 private:
  void Connect(SwitchButton* button, void (Cocoa_machine::*action)());
};

}  // namespace ringland
