/*
 * Puts burgers and tacos together from what is laid into their containers, and presses corn into
 * shells. The bun and the shell notice a new ingredient in update, by comparing the number of
 * items in their container with a remembered count. The bun then goes through checkItems and Add,
 * which change its picture and what it accepts next, while the shell is replaced by a finished
 * taco. The machine works by its button instead, and runs through closing, making and opening on
 * timers.
 */
#include "props/Crafting.h"

#include <array>
#include <utility>

#include "interaction/SwitchBase.h"
#include "platform/Engine.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "world/Container.h"
#include "world/ItemActions.h"

namespace ringland {

RINGLAND_COMPONENT(BurgerCrafting);
RINGLAND_COMPONENT(Taco);
RINGLAND_COMPONENT(Taco_machine);

namespace {

using Part = BurgerCrafting::CraftingFeature;
using Holds = Container::AcceptCrafts;

// Joins the flags into one number, so meat (2) and lettuce (8) give 10. It needs at least one
// argument, because an empty fold over | does not compile.
constexpr int bits(auto... parts) { return (static_cast<int>(parts) | ...); }

// One state of the bun: the ingredients in it, what its container accepts from then on, and its
// picture. The picture is a pointer to a member, so that one constant table serves buns with
// different sprites.
struct BurgerStage {
  int filling;
  Holds holds;
  const Sprite* BurgerCrafting::*picture;
};

// Has a row for each of the seven combinations of three ingredients, which the lookup in Add
// depends on. A new ingredient needs rows for all its combinations too.
constexpr std::array burgerStages{
    BurgerStage{bits(Part::meat), Holds::breadMeat, &BurgerCrafting::meat},
    BurgerStage{bits(Part::lettuce), Holds::breadLettuce, &BurgerCrafting::lettuce},
    BurgerStage{bits(Part::tomato), Holds::breadTomato, &BurgerCrafting::tomato},
    BurgerStage{bits(Part::meat, Part::lettuce), Holds::lettuceMeat, &BurgerCrafting::meatLettuce},
    BurgerStage{bits(Part::meat, Part::tomato), Holds::tomatoMeat, &BurgerCrafting::meatTomato},
    BurgerStage{bits(Part::lettuce, Part::tomato), Holds::tomatoLettuce, &BurgerCrafting::lettuceTomato},
    BurgerStage{bits(Part::meat, Part::lettuce, Part::tomato), Holds::none, &BurgerCrafting::completeHamburger},
};

constexpr Seconds lidTime{0.5F};

}  // namespace

void BurgerCrafting::describe(Fields& fields) {
  PortableItem::describe(fields);
  fields("craftingfeatures", craftingfeatures)("craftingContainer", craftingContainer);
  fields("spriteRenderer", spriteRenderer)("crafting", crafting)("audioCrafting", audioCrafting);
  fields("bread", bread)("meat", meat)("lettuce", lettuce)("tomato", tomato)("meatTomato", meatTomato);
  fields("meatLettuce", meatLettuce)("lettuceTomato", lettuceTomato)("completeHamburger", completeHamburger);
}

void BurgerCrafting::onFirstFrame() {
  PortableItem::onFirstFrame();
  craft = this;
  // Items that are there from the start are not taken for a change.
  if (craftingContainer) craftingContainerItemCount = craftingContainer->items.size();
  if (spriteRenderer) spriteRenderer->sprite = bread;
}

void BurgerCrafting::update() {
  if (!craftingContainer || craftingContainer->items.size() == craftingContainerItemCount) return;
  if (!GetCraftingFeature(Part::bread)) return;
  checkItems();
  // Counted again after checkItems, because assembling takes ingredients out, and that must not
  // look like another change in the next frame.
  craftingContainerItemCount = craftingContainer->items.size();
}

// All the bits asked for must be set: features of 10 contain meat (2) but not tomato (4). Asking
// for none is always true.
bool BurgerCrafting::GetCraftingFeature(CraftingFeature craftingFeature) const {
  return (bits(craftingfeatures) & bits(craftingFeature)) == bits(craftingFeature);
}

// Adds one ingredient at most. The loop must end there, since Add removes items from the very list
// it walks through.
void BurgerCrafting::checkItems() {
  for (const ItemBase* item : craftingContainer->items) {
    if (const Part part = MissingPartOf(item); part != Part::none) return Add(part);
  }
}

// Gives none for a null item, for anything not craftable and for an ingredient that the bun
// already has, so a second slice of tomato changes nothing.
Part BurgerCrafting::MissingPartOf(const ItemBase* item) const {
  const auto* ingredient = dynamic_cast<const BurgerCrafting*>(item);
  if (!ingredient || !ingredient->GetFeature(Features::craftable)) return Part::none;
  for (const Part part : {Part::meat, Part::lettuce, Part::tomato}) {
    if (ingredient->GetCraftingFeature(part) && (filling & bits(part)) == 0) return part;
  }
  return Part::none;
}

void BurgerCrafting::Add(CraftingFeature ingredient) {
  filling |= bits(ingredient);
  // Always finds a row, as filling holds at least the new ingredient and no bits but those of the
  // three. Adding lettuce to meat gives 10, hence the meatLettuce picture.
  const BurgerStage& stage = *std::ranges::find(burgerStages, filling, &BurgerStage::filling);
  craftingContainer->acceptIngredients = stage.holds;
  // Must come before assembleBurger, which takes away the ingredients that these things lie on.
  removeOtherItems();
  assembleBurger(this->*stage.picture);
  if (stage.holds == Holds::none) setActive(craftingContainer, false);
}

void BurgerCrafting::removeOtherItems() {
  // Both loops walk over copies, because dropping an item may change the lists.
  for (const ItemBase* ingredient : std::vector(craftingContainer->items)) {
    if (!ingredient || ingredient->containerList.empty()) continue;
    for (const ItemBase* item : std::vector(ingredient->containerList.front()->items)) {
      if (!item || !item->portableItem) continue;
      // At a scale of 1 the item lands between 1.1 and 1.6 to the side.
      const float aside = object()->localScale().x + Random::range(0.1F, 0.6F);
      item->portableItem->DropItemBase(nullptr, aside, item->position());
    }
  }
}

void BurgerCrafting::assembleBurger(const Sprite* sprite) {
  craftingContainer->RemoveAllItemsByFeature(Features::craftable);
  spriteRenderer->sprite = sprite;
  play(crafting);
  play(audioCrafting);
  ++assembleCount;
}

void Taco::describe(Fields& fields) {
  PortableItem::describe(fields);
  fields("combiningContainer", combiningContainer);
}

void Taco::onFirstFrame() {
  PortableItem::onFirstFrame();
  if (combiningContainer) combiningContainerItemCount = combiningContainer->items.size();
}

// While the shell is carried or has no container, the remembered count stays as it was. The
// difference therefore remains, and the taco is finished in the first frame after it has been put
// down.
void Taco::update() {
  if (!combiningContainer || combiningContainer->items.size() == combiningContainerItemCount) return;
  // Filled while another finger carries it: the finished taco needs a place to lie.
  if (raycaster || !parentContainer) return;
  InitializeFullTaco();
}

// Needs a parentContainer, which update has checked. The finished taco gets its place and
// container, and the shell leaves that container, before StopDrag lets the new one settle.
void Taco::InitializeFullTaco() {
  if (auto* finished = dynamic_cast<PortableItem*>(makeItem("taco_finished"))) {
    finished->object()->setPosition(position());
    finished->parentContainer = parentContainer;
    finished->targetPosition = position();
    parentContainer->RemoveItem(this);
    finished->StopDrag();
  }
  consumeItem(this);
}

void Taco_machine::describe(Fields& fields) {
  ItemBase::describe(fields);
  fields("top", top)("cornContainer", cornContainer)("switchButton", switchButton);
  fields("particle", particle)("audioSource", audioSource);
}

void Taco_machine::onFirstFrame() {
  switchButton->Init([this] { CreateTaco(); });
}

// Further presses are ignored until the lid is open again. It is shut after 0.5 seconds, when the
// shell is made, begins to open at 2.5 and is ready for the next press at about 3.
void Taco_machine::CreateTaco() {
  if (std::exchange(isMakingTaco, true)) return;
  tween(top).rotateLocalTo(0, lidTime).ease(Ease::inCubic).then([this] { CreateTacoItem(); });
  afterUnbound(2.5s, this, [this] { OpenTacoMachine(); });
}

// Sound and particles run even without corn. Otherwise all the corn in the container goes into a
// single shell.
void Taco_machine::CreateTacoItem() {
  keepPlaying(audioSource);
  play(particle);
  if (!cornContainer->GetItemByFeature(Features::corn)) return;
  cornContainer->RemoveAllItemsByFeature(Features::corn);
  if (ItemBase* shell = makeLooseItem(cornContainer, "taco_base")) shell->parentContainer = cornContainer;
}

void Taco_machine::OpenTacoMachine() {
  constexpr float upright = 90;

  tween(top).rotateLocalTo(upright, lidTime).ease(Ease::inCubic).then([this] { isMakingTaco = false; });
  stop(particle);
}

}  // namespace ringland
