/*
 * Plays through what grows and burns: sown beds, fruit trees, standing crops and the campfire. The
 * tests look at a place and then either work it with a finger, through carry, glide, drag and up,
 * or call a component directly where an exact count of drops or seconds of sawing matters.
 * Watering by hand goes through waterUntilGrown and pour, which take time to play; drip makes its
 * contacts at once. Where a test has looked elsewhere and come back, it fetches its pointers again
 * instead of using the old ones.
 */
#include <gtest/gtest.h>

#include "interaction/Touchmanager.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Scene.h"
#include "play/Play.h"
#include "props/Fire.h"
#include "props/StandingPlants.h"
#include "props/Trees.h"
#include "world/Container.h"
#include "world/IlluminateZone.h"
#include "world/World.h"

namespace ringland {
namespace {

using Phase = GrowingItem::GrowthPhase;

// Offsets are in world units from where the object is at the moment of the call, so beside(x, 0,
// 0) records a place to which something can be brought back later.
Point beside(Target object, float x, float y) {
  return Point::world(object->position().x + x, object->position().y + y);
}

/// Holds a vessel up to the right of something, so that it pours on it, and puts it back when that has worked.
bool pour(Play& play, const char* vessel, Target over, const std::function<bool()>& worked) {
  // Must be read before carry, which moves the vessel; afterwards it would be the place above the
  // target.
  const Point home = beside(Play::find(vessel), 0, 0);
  play.carry(vessel, beside(over, 1, 3));
  // The result is kept rather than returned at once, so that the vessel goes home and the finger
  // is lifted even when the wait fails. Otherwise the next step would start with the finger still
  // down.
  const bool done = play.waitUntil(worked);
  play.glide(0, home);
  play.up();
  play.wait(1.5s);
  return done;
}

// Gives false if the plant is not full grown when the wait runs out. The pointer is used
// throughout the pour, so the plant must not be replaced meanwhile.
bool waterUntilGrown(Play& play, GrowingItem* plant) {
  return pour(play, "watering_can", plant, [plant] { return plant->IsFullGrown(); });
}

// One water_drops object serves for the whole count, and no play time passes between the contacts,
// so a threshold can be tested to the very drop. A count of zero or less makes no contact.
void drip(Component* receiver, int drops) {
  Object* water = createObject("water_drops");
  while (drops-- > 0) receiver->onParticleContact(*water);
  destroy(water);
}

// Searches everything below the object, and one playing source is enough. With no source at all
// the answer is false.
bool isSounding(Target object) { return std::ranges::any_of(object->allBelow<AudioSource>(), &AudioSource::isPlaying); }

TEST(Garden, WhatIsSownAndWateredCanBePicked) {
  Play play;
  play.look("garden_bed");
  auto* trough = Play::get<SeedTrough>("garden_bed/Middle");

  for (const char* bag : {"seeds_vegetable", "seeds_flower", "seeds_carrot"}) {
    SCOPED_TRACE(bag);
    ASSERT_TRUE(pour(play, bag, trough, [&] { return trough->plant != nullptr; }));
    // The tap lands 0.8 above the trough, where the plant is later picked, and must not take it
    // before it has been watered.
    play.tap(beside(trough, 0, 0.8F));
    ASSERT_TRUE(trough->plant) << "picked before it was ripe";
    ASSERT_TRUE(waterUntilGrown(play, trough->plant));

    // Copied now because picking clears trough->plant, after which the name could no longer be
    // reached.
    const std::string produce = trough->plant->prefabName;
    play.carry(beside(trough, 0, 0.8F), beside(trough, 0, -2.2F));
    // Read while the finger is still down, as this is the item in hand. The Ref can still be
    // tested after the release to see whether the item exists.
    const Ref<ItemBase> picked = Touchmanager::currentItemBase;
    play.up();
    play.wait(1s);
    EXPECT_FALSE(trough->plant);
    ASSERT_TRUE(picked);
    EXPECT_EQ(picked->name(), produce);
    EXPECT_TRUE(picked->parentContainer->Holds(picked));
  }
  EXPECT_EQ(Play::missing(), std::vector<std::string>{});
}

TEST(Garden, EveryKindOfTheMixturesRipensOnTheThirtyFourthDrop) {
  Play play;
  play.look("garden_bed");
  auto* trough = Play::get<SeedTrough>("garden_bed/Middle");
  // Something that is no seed must leave the trough empty.
  trough->onParticleContact(*createObject("gravel"));
  EXPECT_FALSE(trough->plant);

  for (const auto& mixture : {trough->vegetable, trough->flower}) {
    for (const std::string& kind : mixture) {
      SCOPED_TRACE(kind);
      trough->onParticleContact(*createObject(kind));
      ASSERT_TRUE(trough->plant);
      // 33 drops leave the plant growing and one more, the 34th, ripens it. Both sides are
      // checked, so a threshold one too low or too high fails.
      drip(trough, 33);
      EXPECT_EQ(trough->plant->growthPhase, Phase::grow);
      drip(trough, 1);
      EXPECT_EQ(trough->plant->growthPhase, Phase::fullGrown);
      EXPECT_TRUE(World::instance->GetItemInstance(trough->plant->prefabName));
      // The trough has to be empty again before the next kind can be sown in it.
      trough->DeletePlant();
    }
  }
}

TEST(Garden, APacketIsUsedUpByFourSecondsOfPouringWithoutABreak) {
  Play play;
  play.look("garden_bed");
  const Object* bed = Play::find("garden_bed");
  // A Ref, because the packet is gone by the end of the test and a plain pointer could not tell.
  const Ref<SeedBag> packet = Play::get<SeedBag>("seeds_carrot");
  const auto over = [&](float height) { return Point::world(bed->position().x, bed->position().y + height); };

  play.carry(packet, over(3));
  play.wait(2s);
  // At height 8 the packet is too far up to pour, which breaks the count. After the return, 2.5
  // seconds leave it whole although 2 + 2.5 is already more than four; only 2.5 + 1.5 = 4 seconds
  // on end use it up.
  play.glide(0, over(8));
  EXPECT_FALSE(packet->particle->isPlaying());
  play.glide(0, over(3));
  play.wait(2.5s);
  ASSERT_TRUE(packet);
  play.wait(1.5s);
  EXPECT_FALSE(packet);

  play.up();
  play.wait(1s);
  EXPECT_FALSE(isSounding(findObject("seedPour")));
  EXPECT_EQ(Play::count("seeds_carrot"), 1) << "its crate has another";
}

TEST(Orchard, ATreeIsFelledIntoThreeLogsAndGrowsAgain) {
  const struct {
    const char *country, *tree, *fruit;
  } cases[] = {{"Hallig", "apple_tree", "apple"}, {"Hallig", "pear_tree", "pear"}, {"Fiji", "coconut_palm", "coconut"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tree);
    Play play(c.country);
    play.look(c.tree);
    auto* tree = Play::get<Tree>(c.tree);
    const int logs = Play::count("firewood");

    for (int round = 1; round <= 2; ++round) {
      const int fruit = Play::count(c.fruit);
      // The path names the fruit below this tree, so the second round does not pick up the loose
      // one left by the first.
      play.drag(std::string(c.tree) + '/' + c.fruit, beside(tree, 2, -1.5F));
      EXPECT_EQ(Play::count(c.fruit), fruit + 1);

      const Point home = beside(Play::find("chainsaw"), 0, 0);
      play.carry("chainsaw", beside(tree, 1, 1.6F));
      ASSERT_TRUE(play.waitUntil([&] { return tree->growthPhase == Phase::crump; }, 3s));
      play.glide(0, home);
      play.up();
      play.wait(2s);
      // Each felling adds three logs and none are cleared away: 3 more than at the start after
      // round one, 6 after round two.
      EXPECT_EQ(Play::count("firewood"), logs + 3 * round);
      EXPECT_FALSE(tree->fruitContaierList.front()->active());
      // The second round needs a full grown tree with fruit on it, so the stump is watered first.
      ASSERT_TRUE(waterUntilGrown(play, tree));
    }
    play.restart();
    EXPECT_EQ(Play::count("firewood"), logs + 6);
  }
}

TEST(Orchard, ASawLetGoInMidCutLeavesAllStillAndTheCutWhereItWas) {
  Play play;
  play.look("apple_tree");
  auto* tree = Play::get<Tree>("apple_tree");
  auto* saw = Play::get<ChainSaw>("chainsaw");

  play.carry(saw, beside(tree, 1, 1.6F));
  // Lets go after 1.2 of the 2 seconds that fell a tree; the tests below fell one directly with
  // SetSawingTime(2).
  play.waitUntil([&] { return tree->sawingTime >= 1.2F; });
  play.up();
  play.wait(5s);
  EXPECT_FALSE(isSounding(saw));
  EXPECT_FALSE(isTweening(tree->image));
  EXPECT_FALSE(tree->leaves->isPlaying());

  play.down(0, saw);
  play.move(0, beside(tree, 1, 1.6F));
  // Waits for the cut itself to begin, so that the 0.7 seconds below are all sawing time.
  ASSERT_TRUE(play.waitUntil([&] { return saw->chainSawState == ChainSaw::ChainSawState::sawing; }));
  // The earlier cut counts on: 1.2 + 0.7 = 1.9 leaves the tree standing, and 0.2 more makes 2.1
  // and fells it. Had the release reset the time, 0.9 seconds would not be enough.
  play.wait(0.7s);
  EXPECT_TRUE(tree->IsFullGrown());
  play.wait(0.2s);
  EXPECT_EQ(tree->growthPhase, Phase::crump);
}

TEST(Orchard, ATreeFelledAndLeftAtOnceLeavesNoLogInTheAirAndStillBearsLater) {
  Play play;
  play.look("apple_tree");
  Play::get<Tree>("apple_tree")->SetSawingTime(2);
  // Looks away with no wait in between, so the view changes while the felling is still under way.
  play.look("dig_site");
  play.wait(2s);
  EXPECT_EQ(World::instance->LooseItems().size(), 0U);

  play.look("apple_tree");
  auto* tree = Play::get<Tree>("apple_tree");
  ASSERT_TRUE(waterUntilGrown(play, tree));
  EXPECT_TRUE(Play::find("apple_tree/apple"));
}

TEST(Orchard, ATreeWithoutFirewoodStaysStanding) {
  Play play;
  play.look("apple_tree");
  auto* tree = Play::get<Tree>("apple_tree");
  // The same sawing time fells the tree in the test before; with this name in place of its own it
  // must stay full grown.
  tree->prefabName = "driftwood";
  tree->SetSawingTime(2);
  EXPECT_TRUE(tree->IsFullGrown());
}

TEST(StandingPlants, TheyFallBackWhenAllIsTakenAndBearAgainWhenWatered) {
  const struct {
    const char *country, *plant, *produce;
    int pieces;
  } cases[] = {{"Mexico", "corn_plant", "corn", 2},
               {"India", "flower_plant", "flower_orange", 1},
               {"Hallig", "hay_plant", "hay", 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.plant);
    Play play(c.country);
    play.look(c.plant);
    play.wait(1s);
    auto* plant = Play::get<CornPlant>(c.plant);
    const std::string produce = std::string(c.plant) + '/' + c.produce;

    for (int round = 0; round < 2; ++round) {
      for (int piece = 0; piece < c.pieces; ++piece) {
        // Checked before each piece, so the corn plant with its two pieces has to stay full grown
        // after the first and fall back only after the second.
        EXPECT_TRUE(plant->IsFullGrown());
        play.drag(produce, beside(plant, -2, -3));
      }
      EXPECT_EQ(plant->growthPhase, Phase::crump);
      ASSERT_TRUE(waterUntilGrown(play, plant));
    }
    play.restart();
    play.look(c.plant);
    play.wait(1s);
    EXPECT_TRUE(Play::find(produce));
  }
}

// Gives the campfire tests a common start: up to 61 seconds of play pass until the fire is out.
// Call it before adding wood, or it waits for that wood to burn down.
Fire* coldFire(Play& play) {
  play.look("campfire");
  auto* fire = Play::get<Fire>("campfire");
  play.waitUntil([fire] { return fire->fireState == Fire::FireState::off; }, 61s);
  return fire;
}

TEST(CampFire, ItBurnsWoodFlaresWithOilAndIsDrowned) {
  for (const char* country : {"USA", "Fiji"}) {
    SCOPED_TRACE(country);
    Play play(country);
    Fire* fire = coldFire(play);
    const int logs = Play::count("firewood");

    // More often than the pile has logs to give: those that burn must come back to it.
    for (int round = 0; round < 7; ++round) {
      play.put("woodpile/firewood", "campfire");
      ASSERT_EQ(fire->fireState, Fire::FireState::on);
      EXPECT_FALSE(fire->ashes->active());
      EXPECT_TRUE(pour(play, "oil_bottle", fire, [&] { return fire->flash->isPlaying(); }));
      EXPECT_EQ(fire->fireState, Fire::FireState::on);
      // The wait ends only once the counter is more than one above waterVolume, so water goes on
      // falling past that mark before the ashes and the silence are checked.
      EXPECT_TRUE(pour(play, "watering_can", fire, [&] { return fire->counter > fire->waterVolume + 1; }));
      EXPECT_TRUE(fire->ashes->active());
      EXPECT_FALSE(isSounding(fire));
    }
    play.restart();
    // Seven logs were burnt, yet the count is that of the start, as burnt logs return to the pile.
    EXPECT_EQ(Play::count("firewood"), logs);
  }
}

TEST(CampFire, EachLogLastsTwentySecondsHoweverSoonItIsLitAgain) {
  Play play("Fiji");
  Fire* fire = coldFire(play);
  // Puts a log straight into the fire's first container, so that no time is spent on a finger's
  // way and the seconds below can be counted exactly.
  const auto feed = [fire] { fire->containerList.front()->AddItem(World::instance->GetItemInstance("firewood")); };

  feed();
  // 31 drops are not enough to put the fire out; the 32nd does it.
  drip(fire, 31);
  EXPECT_EQ(fire->fireState, Fire::FireState::on);
  drip(fire, 1);
  EXPECT_EQ(fire->fireState, Fire::FireState::off);

  feed();
  play.wait(10.5s);
  EXPECT_NEAR(fire->fireParticle->object()->localScale().x, 0.75F, 0.001F);
  // The second log adds its time to the first: 10.5 + 29 = 39.5 seconds still burn, 40.5 do not,
  // which is two logs of twenty. If it merely restarted the time, the fire would be out at 30.5.
  // The log drowned before must add nothing.
  feed();
  play.wait(29s);
  EXPECT_EQ(fire->fireState, Fire::FireState::on);
  play.wait(1s);
  EXPECT_EQ(fire->fireState, Fire::FireState::off);
  EXPECT_FALSE(fire->HasChild());
}

TEST(CampFire, LeftBurningItIsSilentAndOnReturnBurnsNoLongerThanItsWoodLasts) {
  Play play("Fiji");
  coldFire(play);
  play.put("woodpile/firewood", "campfire");
  play.look("garden_bed");
  play.wait(30s);
  // Asks whichever fires the scene holds at this moment, and so also passes when there are none.
  for (const Fire* fire : Scene::all<Fire>()) EXPECT_FALSE(isSounding(fire));

  play.look("coconut_palm");
  play.wait(1s);
  const auto* fire = Play::get<Fire>("campfire");
  // Thirty seconds away are more than the twenty a log lasts, yet the fire still burns on return;
  // it then has at most one log's time left.
  EXPECT_EQ(fire->fireState, Fire::FireState::on);
  play.wait(20s);
  EXPECT_FALSE(fire->HasChild());
}

TEST(CampFire, ItLightsTheNight) {
  Play play("Fiji");
  Fire* fire = coldFire(play);
  play.put("woodpile/firewood", "campfire");
  EXPECT_FALSE(fire->glow->active());

  World::instance->SetTimeOfDay(World::TimeOfDay::nightTime);
  play.wait(1s);
  EXPECT_TRUE(fire->glow->active());
  // Red must be more than 50 above the plain night colour, so the woodpile is really lit and not
  // just tinted like the rest.
  EXPECT_GT(Play::item("woodpile")->currentSpriteColor.r, World::instance->colorNight.r + 50);
  EXPECT_TRUE(Play::item("woodpile")->illuminated);

  World::instance->SetTimeOfDay(World::TimeOfDay::daytime);
  play.wait(1s);
  EXPECT_FALSE(fire->glow->active());
  EXPECT_FALSE(fire->illuminateZone->running());
}

}  // namespace
}  // namespace ringland
