#pragma once

#include "world/PortableItem.h"

namespace ringland {

class ParticleSystem;
class SwitchButton;
struct Sprite;

/// A burger bun, or one of the three ingredients that it takes in any order.
class BurgerCrafting : public PortableItem {
 public:
  enum class CraftingFeature { none = 0, bread = 1, meat = 2, tomato = 4, lettuce = 8 };

  CraftingFeature craftingfeatures = CraftingFeature::none;

  // Only a bun has these.
  Ref<Container> craftingContainer;
  Ref<SpriteRenderer> spriteRenderer;
  const Sprite* bread = nullptr;
  const Sprite* meat = nullptr;
  const Sprite* lettuce = nullptr;
  const Sprite* tomato = nullptr;
  const Sprite* meatTomato = nullptr;
  const Sprite* meatLettuce = nullptr;
  const Sprite* lettuceTomato = nullptr;
  const Sprite* completeHamburger = nullptr;
  Ref<ParticleSystem> crafting;
  Ref<AudioSource> audioCrafting;
  int assembleCount = 0;

  void describe(Fields& fields) override;
  void onFirstFrame() override;
  void update() override;

  /// Whether it is all of these.
  bool GetCraftingFeature(CraftingFeature craftingFeature) const;
  void checkItems();
  /// Throws off whatever lies on the ingredients, so that it is not used up with them.
  void removeOtherItems();
  void assembleBurger(const Sprite* sprite);

 private:
  CraftingFeature MissingPartOf(const ItemBase* item) const;
  void Add(CraftingFeature ingredient);

  std::size_t craftingContainerItemCount = 0;
  int filling = 0;  ///< The features of the ingredients so far.
};

/// An empty shell, which any filling turns into a finished taco.
class Taco : public PortableItem {
 public:
  Ref<Container> combiningContainer;

  void describe(Fields& fields) override;
  void onFirstFrame() override;
  void update() override;

  void InitializeFullTaco();

 private:
  std::size_t combiningContainerItemCount = 0;
};

/// Presses corn into a taco shell.
class Taco_machine : public ItemBase {
 public:
  Ref<Object> top;  ///< The lid, which stands upright while it is open.
  Ref<Container> cornContainer;
  Ref<SwitchButton> switchButton;
  Ref<ParticleSystem> particle;
  Ref<AudioSource> audioSource;
  bool isMakingTaco = false;

  void describe(Fields& fields) override;
  void onFirstFrame() override;

  void CreateTaco();
  void CreateTacoItem();
  void OpenTacoMachine();
};

}  // namespace ringland
