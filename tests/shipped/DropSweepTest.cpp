#include <fmt/format.h>
#include <gmock/gmock.h>

#include <map>

#include "interaction/CameraController.h"
#include "interaction/ItemRaycaster.h"
#include "interaction/TouchTrigger.h"
#include "platform/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/Renderer.h"
#include "play/Play.h"
#include "world/Container.h"
#include "world/Country.h"
#include "world/ItemActions.h"
#include "world/ItemBases.h"
#include "world/World.h"

namespace ringland {
namespace {

using testing::IsEmpty;
using Type = Container::ContainerType;

const Country& here() { return *World::instance->activeCountry; }

Container& ground() {
  return **std::ranges::find(here().containerList, Type::ground, [](const Container* c) { return c->containerType; });
}

/// The floor that a container is, or that its holder stands on.
const Container* floorUnder(const Container* container) {
  while (container && !container->IsFloor()) {
    container = container->itemBase ? container->itemBase->parentContainer.get() : nullptr;
  }
  return container;
}

std::string nameOf(const Container* container) {
  if (!container) return "the open air";
  const ItemBase* owner = container->itemBase;
  return owner && owner != &here() ? fmt::format("{}/{}", owner->name(), container->name()) : container->name();
}

/// Of the houses' floors under a thing that is let go, the highest below its middle; null outdoors. Things let go over
/// a floor's front edge or its end may go to either side of it.
struct Storey {
  const Container* floor = nullptr;
  bool either = false;
};

Storey storeyOf(const ItemBase& thing, const std::vector<const Container*>& floors) {
  const Vec2 foot = thing.position();
  const float half = thing.size.x / 2, top = foot.y + thing.size.y, middle = (foot.y + top) / 2;
  Storey storey;
  for (const Container* floor : floors) {
    const Bounds span = floor->get<Collider>()->bounds();
    const float level = floor->position().y;
    if (foot.x + half < span.min.x || foot.x - half > span.max.x) continue;
    storey.either |= foot.x - half < span.min.x || foot.x + half > span.max.x || (foot.y < level && top > level);
    if (middle >= level && (!storey.floor || level > storey.floor->position().y)) storey.floor = floor;
  }
  return storey;
}

std::size_t differing(const Screenshot& a, const Screenshot& b) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < a.pixels.size(); ++i) count += a.pixels[i] != b.pixels[i];
  return count;
}

void paint(ItemBase& item, float shade) {
  for (Renderer* picture : item.portableItem->spriteHolder->allBelow<Renderer>())
    picture->color = {shade, shade, shade, 1};
}

/// The share of the item's pictures that is seen: the pixels that change when it is painted black, against those that
/// change when it is drawn over everything. `whole` keeps the latter from the first look.
float seenShare(ItemBase& item, std::size_t& whole) {
  const auto changedByPaint = [&item] {
    const Screenshot plain = Graphics::capture();
    paint(item, 0);
    const Screenshot black = Graphics::capture();
    paint(item, 1);
    return differing(plain, black);
  };
  const std::size_t seen = changedByPaint();
  // Clearly more than half: the item is drawn alike wherever it lies.
  if (whole && seen * 5 > whole * 3) return 1;
  SortingGroup& group = *item.get<SortingGroup>();
  const SortingLayer layer = std::exchange(group.sortingLayer, SortingLayer::Overlay);
  const std::size_t all = changedByPaint();
  group.sortingLayer = layer;
  if (!whole) whole = all;
  return all ? static_cast<float>(seen) / static_cast<float>(all) : 0;
}

/// An apple made on the ground near `x` and held up by finger 0.
Ref<ItemBase> holdAnApple(Play& play, float x) {
  for (const float aside : {0.F, 3.F, -3.F, 6.F, -6.F}) {
    Ref<ItemBase> apple = makeItemAt(&ground(), "apple", {x + aside, 0.5F, 0});
    play.step(1);
    const Vec2 grip = apple->portableItem->triggerList.front()->get<Collider>()->bounds().center();
    play.down(0, Point::world(grip.x, grip.y));
    play.move(0, Point::world(grip.x, grip.y + 0.5F));
    // Until it sticks to the finger.
    play.wait(0.7s);
    if (apple && apple->portableItem->raycaster) return apple;
    play.up();
    play.wait(1.5s);
    consumeItem(apple);
  }
  return nullptr;
}

/// Where a thing went wrong, with all the places where it did alike.
struct Finding {
  int count = 0;
  Bounds letGo = nowhere;
};

using Findings = std::map<std::string, Finding>;

void note(Findings& findings, const std::string& what, Vec2 foot) {
  Finding& finding = findings[what];
  ++finding.count;
  finding.letGo = merged(finding.letGo, {foot, foot});
}

class LetGo : public testing::TestWithParam<const char*> {};

// Each screen of land is swept by a finger carrying an apple, with its foot on a grid of points; wherever the drop
// targeting would put it, an apple is laid and looked at.
TEST_P(LetGo, AThingComesToRestInSightOnTheStoreyWhereItWasLetGo) {
  constexpr float across = 1, upwards = 0.25F, highest = 13, screenStep = 25;
  // A carried thing scrolls the view within a unit of its edges.
  constexpr float reach = 12.5F;

  Play play(PlayOptions{.country = GetParam(), .size = {320, 180}});
  std::vector<const Container*> floors;
  for (const Container* container : here().object()->allBelow<Container>()) {
    if (container->Is(Type::house) && container->running()) floors.push_back(container);
  }
  const Bounds land = ground().get<Collider>()->bounds();
  const float home = here().position().x;
  Findings findings;
  std::size_t whole = 0;
  for (float centre = land.min.x + reach; centre < land.max.x - reach + screenStep; centre += screenStep) {
    play.look(std::min(centre, land.max.x - reach - 1));
    const float middle = CameraController::instance->targetCamera->position().x;
    const Ref<ItemBase> apple = holdAnApple(play, middle);
    ASSERT_TRUE(apple) << "no apple could be held at " << middle - home;
    const Vec3 grip = apple->portableItem->touchOffset;
    const auto letGoAt = [&](Vec2 foot) -> const ItemRaycaster& {
      play.move(0, Point::world(foot.x + grip.x, foot.y + grip.y));
      return *apple->portableItem->raycaster;
    };

    // Where it would land, by container and place, with a point that sends it there.
    std::map<std::tuple<const Container*, long, long>, Vec2> landings;
    for (float x = middle - reach; x <= middle + reach; x += across) {
      for (float y = upwards; y < highest; y += upwards) {
        const ItemRaycaster& targeting = letGoAt({x, y});
        const Container* target = targeting.targetContainer;
        const Vec3 landing = targeting.targetPosition;
        const Vec2 foot = apple->position();
        const Vec2 there(landing.x - home, landing.y);
        const Storey storey = storeyOf(*apple, floors);
        const Container* reached = floorUnder(target);
        const bool sameStorey = storey.floor ? reached == storey.floor : reached && !reached->Is(Type::house);
        if (!storey.either && !sameStorey) {
          note(findings, fmt::format("let go in {} it goes to {}", nameOf(storey.floor), nameOf(target)), foot);
        }
        if (target && target->Is(Type::house)) {
          const Bounds span = target->get<Collider>()->bounds();
          const float height = landing.y - target->position().y;
          if (height < -0.02F || height > span.max.y - target->position().y + 0.02F) {
            note(findings, fmt::format("it lands off the front of {}, at {:.1f}", nameOf(target), there.y), foot);
          }
          // Moved aside, it stays within the walls.
          const float half = apple->size.x / 2, edge = 0.02F;
          if ((landing.x < foot.x && landing.x - half < span.min.x - edge) ||
              (landing.x > foot.x && landing.x + half > span.max.x + edge)) {
            note(findings, fmt::format("it is moved off the end of {}, to {:.1f}", nameOf(target), there.x), foot);
          }
        }
        if (target) landings.try_emplace({target, std::lround(landing.x), std::lround(landing.y)}, foot);
      }
    }

    // The carried one out of sight, while another is laid where each would land.
    apple->portableItem->spriteHolder->setActive(false);
    for (const auto& [where, foot] : landings) {
      const ItemRaycaster& targeting = letGoAt(foot);
      Container* target = targeting.targetContainer;
      if (target != std::get<0>(where)) continue;
      const Ref<ItemBase> laid = makeItemAt(target, "apple", targeting.targetPosition);
      ASSERT_TRUE(laid);
      if (const float seen = seenShare(*laid, whole); seen < 0.5F) {
        note(findings, fmt::format("in {} only part of it is seen", nameOf(target)), foot);
      }
      consumeItem(laid);
    }
    apple->portableItem->spriteHolder->setActive(true);
    play.up();
    play.wait(1.5s);
    consumeItem(apple);
  }

  std::vector<std::string> faults;
  for (const auto& [what, finding] : findings) {
    const Bounds& at = finding.letGo;
    faults.push_back(fmt::format("{}: {} points, let go from x {:.1f} to {:.1f}, y {:.2f} to {:.2f}", what,
                                 finding.count, at.min.x - home, at.max.x - home, at.min.y, at.max.y));
  }
  EXPECT_THAT(faults, IsEmpty());
}

// A figure is held by its middle and looks for a bed with its feet, which may hang below the front of the bedroom
// floor.
TEST(LetGoUpstairs, AFigureHeldLowOverTheBedStillGoesToBed) {
  Play play("Hallig");
  play.look("gesa");
  const Ref<ItemBase> gesa = Play::item("gesa");
  const Object* upstairs = Play::find("hallig_house/Upstairs");
  const Container* bed = Play::get<Container>("bed/Bed");
  ASSERT_TRUE(gesa && upstairs && bed);
  play.down(0, Point(gesa));
  play.glide(0, Point(gesa).shifted(0, 0.5F));
  ASSERT_TRUE(gesa->portableItem->raycaster);
  const Vec3 grip = gesa->portableItem->touchOffset;
  play.glide(0, Point::world(bed->position().x + grip.x, upstairs->position().y - 0.3F + grip.y));
  EXPECT_LT(gesa->position().y, upstairs->position().y);
  play.up();
  play.wait(1s);
  EXPECT_EQ(gesa->parentContainer.get(), bed);
}

/// Whether a container is `top`, or lies on it.
bool onto(const Container* container, const Container* top) {
  for (; container; container = container->itemBase ? container->itemBase->parentContainer.get() : nullptr) {
    if (container == top) return true;
  }
  return false;
}

// The tops of furniture just under an upper floor: a thing whose picture is held just above one goes onto it, also a
// long one, which is carried on end and held up by the middle of its picture.
TEST(LetGoUnderAFloor, AThingHeldJustAboveATopGoesOntoIt) {
  struct Case {
    const char* country;
    const char* onIt;  ///< Something on the top, or the top itself.
  };
  constexpr float above = 0.25F;
  // Carried things are drawn lifted by this much above their foot.
  constexpr float lift = 0.5F;

  for (const Case& place : {Case{"Hallig", "fridge/Top"}, Case{"Hallig", "toothbrush"}, Case{"France", "palette"}}) {
    for (const char* thing : {"apple", "flower_tulip"}) {
      SCOPED_TRACE(fmt::format("{} by {} in {}", thing, place.onIt, place.country));
      Play play(PlayOptions{.country = place.country, .size = {320, 180}});
      play.look(place.onIt);
      const bool isTop = std::string_view(place.onIt).find('/') != std::string_view::npos;
      const Container* top = isTop ? Play::get<Container>(place.onIt) : Play::item(place.onIt)->parentContainer.get();
      const Ref<ItemBase> held = makeItemAt(&ground(), thing, {top->position().x, 0.5F, 0});
      ASSERT_TRUE(held);
      play.step(1);
      play.down(0, Point(held));
      play.glide(0, Point(held).shifted(0, 0.5F));
      ASSERT_TRUE(held->portableItem->raycaster);
      const Vec3 grip = held->portableItem->touchOffset;
      play.glide(0, Point::world(top->position().x + grip.x, top->position().y + above - lift + grip.y));
      play.up();
      play.wait(1s);
      EXPECT_TRUE(onto(held->parentContainer, top)) << "it went to " << nameOf(held->parentContainer);
    }
  }
}

// A basket set down on the land just in front of a house: a thing held over it goes in, even when its picture is
// already above the house's front edge.
TEST(LetGoBeforeAHouse, AThingHeldOverABasketInFrontOfTheHouseGoesIn) {
  constexpr float lift = 0.5F;

  Play play(PlayOptions{.country = "Hallig", .size = {320, 180}});
  play.look("hallig_house");
  const ItemBase* house = Play::item("hallig_house");
  const float edge = house->position().y;
  for (const float inFront : {1.F, 0.8F, 0.6F}) {
    const Vec3 at{house->position().x - 3, edge - inFront, 0};
    const Ref<ItemBase> basket = makeItemAt(&ground(), "basket", at);
    const Ref<ItemBase> apple = makeItemAt(&ground(), "apple", at + Vec3(4, 0, 0));
    ASSERT_TRUE(basket && apple);
    play.step(1);
    play.down(0, Point(apple));
    play.glide(0, Point(apple).shifted(0, 0.5F));
    ASSERT_TRUE(apple->portableItem->raycaster);
    const Vec3 grip = apple->portableItem->touchOffset;
    for (float foot = edge - lift + 0.05F; foot < edge; foot += 0.1F) {
      play.move(0, Point::world(at.x + grip.x, foot + grip.y));
      const Container* target = apple->portableItem->raycaster->targetContainer;
      EXPECT_EQ(target ? target->itemBase.get() : nullptr, basket.get())
          << inFront << " in front of the house, let go at " << foot << ", it goes to " << nameOf(target);
    }
    play.up();
    play.wait(1s);
    EXPECT_EQ(apple->parentContainer ? apple->parentContainer->itemBase.get() : nullptr, basket.get());
    consumeItem(basket);
  }
}

INSTANTIATE_TEST_SUITE_P(Shipped, LetGo, testing::ValuesIn(countryNames),
                         [](const auto& country) { return country.param; });

}  // namespace
}  // namespace ringland
