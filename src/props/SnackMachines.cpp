/*
 * Runs three kinds of snack stand. At the yoghurt stand, each add method takes the cups at its own
 * station, marks a cup's flag at once and shows the matching picture a second later; toppings need
 * yoghurt first. The popcorn machine uses up its corn and makes loose pieces after a delay, placed
 * according to the lid. Coin machines share one sequence, Activate, then SpawnNewItem, then
 * Deliver, and the subclasses choose the model.
 */
#include "props/SnackMachines.h"

#include <array>
#include <utility>

#include "interaction/TouchTrigger.h"
#include "platform/Engine.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "props/PushButton.h"
#include "world/Container.h"
#include "world/Cover.h"
#include "world/ItemActions.h"

namespace ringland {

RINGLAND_COMPONENT(FrozenYoghurtCup);
RINGLAND_COMPONENT(FrozenYoghurt);
RINGLAND_COMPONENT(Popcorn_Machine);
RINGLAND_COMPONENT(MachineBase);
RINGLAND_COMPONENT(CandyMachine);
RINGLAND_COMPONENT(VendingMachine);

namespace {

// These are indices into a cup's `layers`, so that list must hold its pictures in this order.
enum Layer : std::size_t { yoghurtLayer, chocoLayer, colorLayer, starsLayer };

/// Shows a layer once its shower has had time to land.
void revealLater(FrozenYoghurtCup* cup, std::size_t layer) {
  cup->invokeAfter(1s, [cup, layer] { cup->layers.at(layer)->setEnabled(true); });
}

void dip(Object* button) {
  constexpr float travel = 0.12F;
  constexpr Seconds eachWay{0.25F};

  // Both moves go to absolute local heights, 0.12 and then 0, so the button has to rest at a local
  // y of 0.
  tween(button).moveLocalY(travel, eachWay).then([button, eachWay] { tween(button).moveLocalY(0, eachWay); });
}

}  // namespace

void FrozenYoghurtCup::describe(Fields& fields) {
  PortableItem::describe(fields);
  fields("layers", layers);
}

void FrozenYoghurtCup::onCreate() {
  PortableItem::onCreate();
  for (SpriteRenderer* layer : layers) layer->setEnabled(false);
}

void FrozenYoghurt::describe(Fields& fields) {
  PortableItem::describe(fields);
  fields("yoghurtContainer", yoghurtContainer)("dropFrozenYoghurt", dropFrozenYoghurt)("handle", handle);
  fields("chocoContainer", chocoContainer)("dropChoco", dropChoco)("buttonBrown", buttonBrown);
  fields("colorContainer", colorContainer)("dropColor", dropColor)("buttonRed", buttonRed);
  fields("starsContainer", starsContainer)("dropStars", dropStars)("buttonYellow", buttonYellow);
  fields("yoghurt", yoghurt)("streusel", streusel);
}

std::vector<FrozenYoghurtCup*> FrozenYoghurt::CupsAt(const Container* station) const {
  std::vector<FrozenYoghurtCup*> cups;
  for (ItemBase* item : station->items) {
    auto* wafer = dynamic_cast<FrozenYoghurtCup*>(item);
    if (wafer && wafer->GetFeature(Features::frozenyoghurt)) cups.push_back(wafer);
  }
  return cups;
}

void FrozenYoghurt::addYoghurt() {
  for (FrozenYoghurtCup* wafer : CupsAt(yoghurtContainer)) {
    // The flag changes now and the picture a second later, so another pull in between finds it
    // true and serves nothing twice.
    if (std::exchange(wafer->hasYoghurt, true)) continue;
    PullHandle();
    play(dropFrozenYoghurt);
    play(yoghurt);
    revealLater(wafer, yoghurtLayer);
  }
}

void FrozenYoghurt::PullHandle() {
  constexpr float pulled = -0.7F;

  // The negative scale flips the handle over. The way back is set up now with a delay of 2.8 s, so
  // the handle stays down for 2.6 s and is up again after 3.1 s.
  tween(handle).scaleY(pulled, 0.2s);
  tween(handle).scaleY(1, 0.3s).ease(Ease::outBack).delay(2.8s);
}

bool FrozenYoghurt::Sprinkle(FrozenYoghurtCup* wafer, bool& topping, std::size_t layer, ParticleSystem* shower) const {
  // The order of the tests matters: without yoghurt the topping's flag is left alone, so the cup
  // can still get it later. With yoghurt, the exchange both tests and sets it.
  if (!wafer->hasYoghurt || std::exchange(topping, true)) return false;
  play(shower);
  play(streusel);
  revealLater(wafer, layer);
  return true;
}

void FrozenYoghurt::addChoco() {
  for (FrozenYoghurtCup* wafer : CupsAt(chocoContainer)) {
    if (Sprinkle(wafer, wafer->choco, chocoLayer, dropChoco)) dip(buttonBrown);
  }
}

void FrozenYoghurt::addColor() {
  for (FrozenYoghurtCup* wafer : CupsAt(colorContainer)) {
    Sprinkle(wafer, wafer->colors, colorLayer, dropColor);
    dip(buttonRed);
  }
}

void FrozenYoghurt::addStars() {
  for (FrozenYoghurtCup* wafer : CupsAt(starsContainer)) {
    if (Sprinkle(wafer, wafer->stars, starsLayer, dropStars)) dip(buttonYellow);
  }
}

void Popcorn_Machine::describe(Fields& fields) {
  PortableItem::describe(fields);
  fields("popcornHolderInside", popcornHolderInside)("spawnPopcornSmall", spawnPopcornSmall);
  fields("popcornHolderOutside", popcornHolderOutside)("spawnPopcornBig", spawnPopcornBig);
  fields("corn", corn)("popcornCover", popcornCover)("popcorn", popcorn)("button", button);
}

void Popcorn_Machine::InstPopcorn() {
  constexpr Seconds poppingTime{1.8F};
  constexpr ButtonTravel travel{.rest = 1.5F, .pressed = 1.56F};

  dipAndLockButton(button, travel, 1.5s, triggerList.front());
  if (!corn->GetItemByFeature(Features::corn)) return;
  // Read once and carried into the delayed call, so the pieces match the particles even if the lid
  // is moved within the 1.8 s.
  const bool lidClosed = popcornCover->coverState == Cover::CoverState::close;
  play(lidClosed ? spawnPopcornSmall : spawnPopcornBig);
  play(popcorn);
  invokeAfter(poppingTime, [this, lidClosed] { lidClosed ? SpawnPopcornSmall() : SpawnPopcornBig(); });
  // Taken out at once, not when the pieces appear, so that another press meanwhile finds no corn.
  corn->RemoveAllItemsByFeature(Features::corn);
}

void Popcorn_Machine::SpawnPopcornSmall() {
  struct Piece {
    Vec3 start;
    Seconds fall;
  };
  constexpr std::array pieces{Piece{{-0.2F, 0.5F, 0}, 0.75s}, Piece{{-0.7F, 0.3F, 0}, 0.35s},
                              Piece{{0.6F, 0.7F, 0}, 0.95s}, Piece{{0.3F, 0.7F, 0}, 1.25s}};

  for (const Piece& piece : pieces) {
    // Each piece falls to a local y of 0 in its own time, from 0.35 s at a height of 0.3 up to
    // 1.25 s at 0.7, so they land one after another.
    tween(makeLooseItem(popcornHolderInside, "popcorn", piece.start)).moveLocalY(0, piece.fall).ease(Ease::outBounce);
  }
}

void Popcorn_Machine::SpawnPopcornBig() {
  constexpr std::array places{Vec3{-1.15F, -0.07F, 0}, Vec3{-0.39F, 0.33F, 0}, Vec3{0.74F, -0.05F, 0},
                              Vec3{1.5F, 0.1F, 0}};

  for (const Vec3& place : places) makeLooseItem(popcornHolderOutside, "popcorn", place);
}

void CoinMachine::describe(Fields& fields) { fields("cupHolder", cupHolder)("sound", sound); }

bool CoinMachine::Activate() {
  constexpr Vec2 squashed{1.2F, 0.9F};

  play(sound);
  tween(this).scale(squashed, 0.15s).ease(Ease::outCubic).then([this] {
    tween(this).scale(Vec2{1}, 0.1s).ease(Ease::inCubic);
  });
  // The squash is over after 0.25 s and the goods follow at 0.8 s. True is returned even if
  // SpawnNewItem then finds nothing to deliver.
  invokeAfter(0.8s, [this] { SpawnNewItem(); });
  return true;
}

void CoinMachine::Deliver(Object* model, std::string_view itemName) {
  constexpr Vec3 chute{0, 1.5F, 0};

  Object* item = instantiate(model, cupHolder);
  if (!item) return;
  item->setName(itemName);
  item->setLocalPosition(chute);
  tween(item).moveLocalY(0, 0.35s).ease(Ease::outBounce);
  burst("spawnCoke", position());
}

void CandyMachine::describe(Fields& fields) {
  CoinMachine::describe(fields);
  fields("spawningObjectList", spawningObjectList);
}

void CandyMachine::SpawnNewItem() {
  constexpr int flavours = 4;

  // A list of six models gives 4 choices, a list of two gives 2, and an empty one gives 0, so
  // nothing is delivered. The index below relies on the draw leaving out its upper bound.
  const int choices = std::min(flavours, static_cast<int>(spawningObjectList.size()));
  if (choices > 0) Deliver(spawningObjectList[Random::integer(0, choices)], "lollypop");
}

void VendingMachine::describe(Fields& fields) {
  CoinMachine::describe(fields);
  fields("spawningObject", spawningObject);
}

void VendingMachine::SpawnNewItem() {
  if (spawningObject) Deliver(spawningObject, spawningObject->name());
}

}  // namespace ringland
