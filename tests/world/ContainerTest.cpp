/*
 * Puts things into containers, takes them out and restarts, to check that contents, sounds, order
 * and light come out as they should. The tests run in a Yard, a small world with known props, and
 * work partly by touch and partly by direct calls such as makeItemAt. A restart saves and loads
 * the world and builds its objects anew, so containers are looked up again by name instead of
 * being kept. The Dispenser tests share a fixture around one crate, whose count of fruit given out
 * lives in RenewableItemStorage under the crate's container ID.
 */
#include "interaction/Yard.h"
#include "persistence/Records.h"
#include "persistence/RenewableItemStorage.h"
#include "platform/physics/Collider.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Scene.h"
#include "world/Cover.h"
#include "world/IlluminateZone.h"
#include "world/ItemActions.h"

namespace ringland {
namespace {

using namespace std::string_literals;
using testing::Contains;
using testing::ElementsAre;

// The item must exist and have at least one container.
Container* firstContainer(std::string_view item) { return Play::item(item)->containerList.front(); }

TEST(Lid, EachKindSoundsOnceHidesItsContentAndIsRemembered) {
  const struct {
    const char *item, *opening, *closing;
  } cases[] = {{"chest", "doorTrasurecestOpen", "doorTrasurecestClose"},
               {"cupboard", "doorWoodOpen", "doorWoodClose"},
               {"fridge", "doorKitchenOpen", "doorKitchenClose"},
               {"dresser", "doorDrawer", "doorDrawer"},
               {"curtain_shelf", "doorCurtain", "doorCurtain"},
               {"carpet", "doorCarpet", "doorCarpet"},
               {"surprise_egg", "doorEgg", "doorEgg"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item);
    Yard play(-5);
    Container* ground = play.item("apple")->parentContainer;
    const Vec3 place(-5, 2, 0);
    // A fixed one would not be found again at the next start.
    makeItemAt(ground, c.item, place)->itemData->state = "Portable";
    makeItemAt(ground, "starfish", {-9, 2, 0});
    const Point lid = Point::world(place.x, place.y + 0.5F);
    play.step();
    // Reading the sounds also clears them, so the next check hears only what the tap on the lid
    // sets off.
    play.sounds();

    play.tap(lid);
    EXPECT_THAT(play.sounds(), ElementsAre(c.opening));
    // Builds the path of the container behind the lid from the name that the lid's own cover
    // gives, as it differs between the kinds.
    play.setDown("starfish", c.item + ("/" + Play::get<Cover>(c.item + "/Lid"s)->containerList[0]->name()));
    ASSERT_EQ(play.holderOf("starfish"), c.item);
    const auto shut = [&] {
      // Taps 0.1 inside the lower left corner of the open lid, away from the middle.
      const Vec2 corner = Play::get<Collider>(c.item + "/Open"s)->bounds().min + 0.1F;
      play.tap(Point::world(corner.x, corner.y));
    };
    shut();
    // Only has to be among the sounds, as setting the starfish down may have been heard since the
    // last reading.
    EXPECT_THAT(play.sounds(), Contains(c.closing));
    EXPECT_FALSE(play.find("starfish"));

    // Authored shut, it must be found open after a restart that it was left open for.
    play.tap(lid);
    EXPECT_TRUE(play.find("starfish"));
    play.restart();
    ASSERT_EQ(firstContainer(c.item)->state, Container::State::open);
    EXPECT_TRUE(play.find("starfish"));
    shut();
    EXPECT_FALSE(play.find("starfish"));
  }
}

TEST(Lid, DraggingItCarriesTheChestAndLeavesItShut) {
  Yard play;
  // The drag begins on the lid itself, where a tap would open it. It must count as carrying the
  // whole chest.
  play.drag("chest/Shut", Point::world(-22, 3.8F));
  EXPECT_GT(play.item("chest")->position().y, 2);
  EXPECT_EQ(firstContainer("chest")->state, Container::State::closed);
}

TEST(Lid, StaysShutUnderALoad) {
  Yard play(Yard::east);
  play.put("rubber_duck", "test_trunk/Top");
  play.tap(Point::world(23.5F, 2.1F));
  EXPECT_EQ(firstContainer("test_trunk")->state, Container::State::closed);
}

TEST(Lid, OpenedWhileItIsClosingKeepsItsContentInSight) {
  Yard play;
  Container* shelf = firstContainer("cupboard");
  shelf->SetState(Container::State::open, false);
  shelf->ToggleState();
  play.step(2);
  shelf->ToggleState();
  // Waits out the closing that was broken off, so that anything it still had to do at its end
  // would have hidden the shelf by now.
  play.wait(1s);
  EXPECT_TRUE(shelf->object()->active());
  EXPECT_EQ(play.find("cupboard/Open")->localScale(), Vec2(1));
}

// Gives each test a fresh yard with a crate that hands out two fruit at most. The crate shows one
// fruit at a time and puts out the next when that one is taken, until the limit is reached.
class Dispenser : public testing::Test {
 protected:
  static Container* crate() { return firstContainer("test_crate"); }
  static int out() { return RenewableItemStorage::GetStatus(crate()->containerID); }
  // Drags the fruit on show out to x and returns it. The reference is taken before the drag,
  // because afterwards the crate may already show another one. The crate must not be empty.
  Ref<ItemBase> take(float x) {
    const Ref<ItemBase> fruit = crate()->items.at(0);
    play.drag(fruit, Point::world(x, 3.4F));
    return fruit;
  }

  Yard play{Yard::east};
};

TEST_F(Dispenser, RenewsUpToItsLimitAndTakesItsOwnKindBack) {
  const Ref<ItemBase> first = take(14);
  EXPECT_EQ(crate()->items.size(), 1);
  const Ref<ItemBase> second = take(17);
  EXPECT_TRUE(crate()->items.empty());

  play.drag("rubber_duck", "test_crate");
  // Another kind is refused and ends up on the ground.
  EXPECT_EQ(play.holderOf("rubber_duck"), "Hallig");
  play.drag("rubber_duck", Point::world(15, 1));
  play.drag(first, "test_crate");
  // The crate takes its fruit back by destroying it and showing one of its own. The count out
  // falls from 2 to 1.
  EXPECT_FALSE(first);
  EXPECT_EQ(crate()->items.size(), 1);
  EXPECT_EQ(out(), 1);

  // Both calls report the same fruit as gone. It may be counted once only, so the count goes from
  // 1 to 0 and not below.
  second->DestroyRenewableItem();
  consumeItem(second);
  EXPECT_EQ(out(), 0);
}

TEST_F(Dispenser, AnEmptyOneShowsWhatIsDroppedOnItWhereverThatCameFrom) {
  take(14);
  take(17);
  Container* ground = play.item("rubber_duck")->parentContainer;
  // Made in play, this fruit was given out by no crate.
  makeItemAt(ground, "test_fruit", {9, 2, 0});
  play.step();
  const int before = play.count("test_fruit");
  play.drag(Point::world(9, 2.4F), "test_crate");
  EXPECT_EQ(crate()->items.size(), 1);
  // The total stays the same, so the fruit on show is the one dropped and not an additional one.
  EXPECT_EQ(play.count("test_fruit"), before);
  play.restart();
  EXPECT_EQ(crate()->items.size(), 1);
}

TEST_F(Dispenser, OneEmptiedIntoAnotherOfItsKindStillRenews) {
  // A second crate of the same fruit, both given out to their limit.
  Container* ground = play.item("rubber_duck")->parentContainer;
  makeItemAt(ground, "test_crate", {9.5F, 1, 0})->itemData->state = "Portable";
  play.step();
  Container* other = nullptr;
  for (ItemBase* item : ground->items) {
    // Both crates have the same name, so the new one is told apart by its container.
    if (item->name() == "test_crate" && item->containerList[0] != crate()) other = item->containerList[0];
  }
  ASSERT_TRUE(other);
  ASSERT_EQ(other->items.size(), 1);
  const Ref<ItemBase> fromOther = other->items.at(0);
  play.drag(fromOther, Point::world(16, 3.4F));
  // Takes the fruit that has replaced the first one, which brings the other crate to its limit
  // too.
  play.drag(other->items.at(0), Point::world(19.5F, 3.4F));
  take(14);
  take(17);
  ASSERT_TRUE(crate()->items.empty());
  ASSERT_TRUE(other->items.empty());

  // One of the other crate's fruit comes to rest here: it is no longer out of that crate, which shows one again.
  play.drag(fromOther, "test_crate");
  EXPECT_EQ(crate()->items.size(), 1);
  // The crate it came from is credited: its count falls from 2 to 1, and it may show a fruit
  // again.
  EXPECT_EQ(RenewableItemStorage::GetStatus(other->containerID), 1);
  EXPECT_EQ(other->items.size(), 1);
}

TEST_F(Dispenser, SavedEmptyItKnowsItsKindAndItsRecordDoesNotGrow) {
  take(14);
  take(17);
  play.restart();
  EXPECT_TRUE(crate()->items.empty());
  // Using up one fruit lets the empty crate renew, for which it must still know its kind after
  // loading.
  consumeItem(play.item("test_fruit"));
  play.restart();
  play.restart();
  // Two more restarts must leave one entry in the record, not one for each time it was saved.
  ASSERT_EQ(crate()->containerData->items.size(), 1);
  EXPECT_EQ(crate()->items.at(0)->name(), "test_fruit");
}

TEST_F(Dispenser, WhatIsThrownAwayInsideSomethingElseCountsAsGone) {
  play.drag(take(14), "test_pot");
  // The fruit goes with the pot it lies in, so the count has to follow what is inside a consumed
  // item too.
  consumeItem(play.item("test_pot"));
  EXPECT_EQ(out(), 0);
}

TEST_F(Dispenser, WhatIsInTheAirAtASaveIsFoundInFrontOfIt) {
  play.carry("test_fruit", Point::world(20, 12));
  play.restart();
  // One fruit is on show in the crate and one is out, as the carried one was neither lost nor
  // taken back.
  EXPECT_EQ(play.count("test_fruit"), 2);
  EXPECT_EQ(out(), 1);
}

TEST(PostBox, WhatIsPostedComesOutOfAnotherBoxOnce) {
  Yard play(Yard::east);
  const Point west = Point::world(12, 6.4F);
  const Point east = Point::world(15.5F, 6.4F);
  play.tap(west);
  play.drag("rubber_duck", west);
  play.tap(west);
  // Shutting the box posts the duck, which is then nowhere in the scene until a box is opened.
  EXPECT_EQ(play.count("rubber_duck"), 0);

  play.tap(east);
  EXPECT_EQ(play.count("rubber_duck"), 1);
  EXPECT_NEAR(play.item("rubber_duck")->position().x, 15.5F, 0.01F);
  play.tap(west);  // That shuts the other one, which posts the duck again.
  EXPECT_EQ(play.count("rubber_duck"), 1);
  EXPECT_NEAR(play.item("rubber_duck")->position().x, 12, 0.01F);
}

TEST(Item, OneMadeInPlayIsSavedWithWhatIsPutIntoIt) {
  Yard play(-5);
  Container* ground = play.item("apple")->parentContainer;
  // An unknown name gives null and is noted among the missing things.
  EXPECT_FALSE(makeItemAt(ground, "no_such_thing", Vec3(0)));
  EXPECT_THAT(play.missing(), Contains(testing::HasSubstr("no_such_thing")));
  makeItemAt(ground, "test_pot", {-5, 2, 0});
  replaceItem(makeItemAt(ground, "seashell", {-8, 2, 0}), "starfish");
  play.step();
  play.drag("starfish", "test_pot");
  play.restart();
  EXPECT_EQ(play.holderOf("starfish"), "test_pot");
  EXPECT_FALSE(play.find("seashell"));
  EXPECT_EQ(play.item("starfish")->rootItemBase, play.item("test_pot"));
}

TEST(Item, ItsOrderFollowsItsHeightAndWhatIsUnderWaterGoesBehind) {
  Yard play(Yard::quay);
  play.drag("little_fish", Point::world(72, 4));
  // At the same height of 2.57 the anchor gets -25 and the fish in the water -525, which puts it
  // 500 further back.
  const struct {
    const char* item;
    float y;
    int order;
  } cases[] = {{"anchor", 2.57F, -25}, {"anchor", -1.25F, 13}, {"little_fish", 2.57F, -525}};
  for (const auto& c : cases) {
    play.item(c.item)->CalculateSortingOrder({0, c.y, 0});
    EXPECT_EQ(play.item(c.item)->itemData->sortingOrder, c.order) << c.item;
  }
}

TEST(Item, ItsRootIsTheOutermostThingOnAFloorAndFollowsItDown) {
  Yard play;
  play.put("basket", "cupboard/Holder/Top");
  play.put("apple", "basket");
  ASSERT_EQ(play.holderOf("apple"), "basket");
  const auto rootOf = [](const char* item) { return Play::item(item)->rootItemBase->name(); };
  // The apple lies in the basket and the basket on the cupboard, so all three share the cupboard
  // as their root.
  for (const char* item : {"apple", "basket", "cupboard"}) EXPECT_EQ(rootOf(item), "cupboard") << item;
  EXPECT_EQ(rootOf("pebble"), "pebble");

  play.drag("basket", Point::world(-36, 1.5F));
  ASSERT_EQ(play.holderOf("basket"), "Hallig");
  EXPECT_EQ(rootOf("basket"), "basket");
  // Only the basket was moved, but what lies in it must change its root as well.
  EXPECT_EQ(rootOf("apple"), "basket");
}

TEST(Item, WhatIsStackedKeepsItsPlaceInTheStackAfterARestart) {
  Yard play;
  const std::string stack[] = {"apple", "pebble", "test_tool"};
  for (const std::string& item : stack) play.put(item, "table/Holder/Top");
  play.restart();
  const Container* top = firstContainer("table");
  // Has to hold before the loop below reads the items by index.
  ASSERT_EQ(top->items.size(), std::size(stack));
  for (int i = 0; i < std::ssize(stack); ++i) {
    const ItemBase* item = top->items[i];
    EXPECT_EQ(item->name(), stack[i]);
    // Each place in the stack lies 0.01 nearer than the one before: the third item has z -0.02 and
    // order 2.
    EXPECT_NEAR(item->object()->localPosition().z, -0.01F * static_cast<float>(i), 1e-6F) << stack[i];
    EXPECT_EQ(item->sortingGroup->order, i) << stack[i];
  }
}

TEST(Item, LightsMixButAFixedOneIsNeverDimmedAndContentIsNotTinted) {
  Yard play;
  play.drag("apple", "basket");
  auto* fixed = createObject("Fixed")->add<IlluminateZone>();
  auto* carried = createObject("Carried")->add<IlluminateZone>();
  carried->movable = true;
  ItemBase* basket = play.item("basket");
  basket->AddLight(fixed, {200, 100, 100});
  basket->AddLight(carried, {100, 100, 200});

  const SpriteRenderer* picture = Play::get<SpriteRenderer>("basket/Picture");
  // The lights are averaged, but no channel falls below the fixed one. Red would average 150 and
  // stays at 200, green is 100 in both, and blue becomes 150.
  EXPECT_EQ(Color32::from(picture->material().color), (Color32{200, 100, 150}));
  // The apple lies in the basket but keeps the shared material, so the basket's light does not
  // colour it.
  EXPECT_FALSE(Play::get<SpriteRenderer>("apple/Picture")->hasOwnMaterial());
  basket->RemoveLight(fixed);
  basket->RemoveLight(carried);
  EXPECT_FALSE(picture->hasOwnMaterial() || basket->illuminated);
}

TEST(Item, AToolHangsByItsHandleAndLiesFlatAgainOnTheGround) {
  Yard play;
  const auto extent = [] { return Play::get<Collider>("test_tool/Touch")->bounds(); };
  play.drag("test_tool", "hook");
  play.restart();
  play.step(2);
  // Hanging, the tool is taller than it is wide, and its top is at the hook. On the ground it is
  // the other way round.
  EXPECT_GT(extent().size().y, extent().size().x);
  EXPECT_NEAR(extent().max.y, play.item("hook")->position().y, 0.25F);

  play.drag("test_tool", Point::world(-26.5F, 3.4F));
  EXPECT_THAT(play.sounds(), Contains("removeFromHook"));
  // Hanging shifts the picture within the item, and that shift must be undone when the tool leaves
  // the hook.
  EXPECT_EQ(play.portable("test_tool")->spriteHolder->localPosition(), Vec3(0));
  EXPECT_GT(extent().size().x, extent().size().y);
}

}  // namespace
}  // namespace ringland
