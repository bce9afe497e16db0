#pragma once

#include "world/PortableItem.h"

namespace ringland {

class Cover;
class ParticleSystem;

/// A wafer cup for the frozen-yoghurt stand.
class FrozenYoghurtCup : public PortableItem {
 public:
  /// The pictures of the yoghurt, the chocolate, the colours and the stars, hidden until they are served.
  std::vector<Ref<SpriteRenderer>> layers;
  bool hasYoghurt = false;
  bool choco = false;
  bool colors = false;
  bool stars = false;

  void describe(Fields& fields) override;
  void onCreate() override;
};

/// Four stations in a row: a lever for the yoghurt, and a button for each topping.
class FrozenYoghurt : public PortableItem {
 public:
  Ref<Container> yoghurtContainer, chocoContainer, colorContainer, starsContainer;
  Ref<ParticleSystem> dropFrozenYoghurt, dropChoco, dropColor, dropStars;
  Ref<AudioSource> yoghurt, streusel;
  Ref<Object> handle;
  Ref<Object> buttonRed, buttonBrown, buttonYellow;

  void describe(Fields& fields) override;

  void addYoghurt();
  void addChoco();
  void addColor();
  void addStars();

 private:
  std::vector<FrozenYoghurtCup*> CupsAt(const Container* station) const;
  /// False when the cup has no yoghurt, or has this topping already.
  bool Sprinkle(FrozenYoghurtCup* wafer, bool& topping, std::size_t layer, ParticleSystem* shower) const;
  void PullHandle();
};

/// Pops corn into its glass case or, with the lid open, all around.
class Popcorn_Machine : public PortableItem {
 public:
  Ref<Object> popcornHolderInside, popcornHolderOutside;
  Ref<ParticleSystem> spawnPopcornSmall, spawnPopcornBig;
  Ref<Container> corn;
  Ref<Cover> popcornCover;
  Ref<AudioSource> popcorn;
  Ref<Object> button;

  void describe(Fields& fields) override;

  void InstPopcorn();
  void SpawnPopcornSmall();
  void SpawnPopcornBig();
};

/// What a coin slot starts.
class MachineBase : public Component {
 public:
  virtual bool Activate() { return true; }
};

/// Rattles for a coin, then drops something into its tray.
class CoinMachine : public MachineBase {
 public:
  Ref<Object> cupHolder;
  Ref<AudioSource> sound;

  void describe(Fields& fields) override;

  bool Activate() override;
  virtual void SpawnNewItem() = 0;

 protected:
  /// Drops a copy of `model`, which is saved under `itemName`.
  void Deliver(Object* model, std::string_view itemName);
};

class CandyMachine : public CoinMachine {
 public:
  std::vector<Ref<Object>> spawningObjectList;

  void describe(Fields& fields) override;

  void SpawnNewItem() override;
};

class VendingMachine : public CoinMachine {
 public:
  Ref<Object> spawningObject;

  void describe(Fields& fields) override;

  void SpawnNewItem() override;
};

}  // namespace ringland
