/*
 * Puts items down with simulated fingers and checks where they come to rest, on land, in
 * containers and in water. A test sets up a scene, drags or releases an item, lets time pass where
 * something has to fall or settle, and then compares holder, container and position. Several tests
 * restart the game and compare again, so a resting place must also survive saving and loading.
 * Cases run from tables; where they share one scene, each case begins with what the one before
 * left behind.
 */
#include "interaction/CameraController.h"
#include "interaction/Drawn.h"
#include "interaction/LifeBelt.h"
#include "interaction/Yard.h"
#include "platform/physics/Collider.h"
#include "platform/render/ParticleSystem.h"
#include "world/DisposableParticle.h"
#include "world/ItemActions.h"
#include "world/ItemBases.h"
#include "world/PortableItem.h"
#include "world/World.h"

namespace ringland {
namespace {

using testing::Contains;

// Each case gets a fresh yard, so an earlier drop cannot fill or block a holder. Hallig, the
// country itself, is the holder expected when the thing under the item refuses it. The place is
// copied before the restart and must be met again within 0.01.
TEST(Drop, AnItemEndsUpInWhatAcceptsIt) {
  const struct {
    const char *item, *over, *holder;
  } cases[] = {
      {"apple", "basket", "basket"},     {"apple", "table", "table"},     {"basket", "table", "table"},
      {"pebble", "shelf", "shelf"},      {"hanging_bag", "hook", "hook"}, {"test_tool", "hook", "hook"},
      {"test_tool", "basket", "basket"},  // It stands on end.
      {"chair", "basket", "Hallig"},      // Too wide.
      {"apple", "chest", "Hallig"},       // Shut.
      {"apple", "hook", "Hallig"},        // Nothing to hang it by.
      {"apple", "bed", "Hallig"},         // For figures.
      {"apple", "chair", "Hallig"},
  };
  for (const auto& c : cases) {
    Yard play;
    play.drag(c.item, c.over);
    EXPECT_EQ(play.holderOf(c.item), c.holder) << c.item << " over " << c.over;
    const Vec3 place = play.item(c.item)->position();
    play.restart();
    EXPECT_EQ(play.holderOf(c.item), c.holder) << c.item << " over " << c.over << ", restored";
    EXPECT_LT(glm::distance(play.item(c.item)->position(), place), 0.01F) << c.item << " over " << c.over;
  }
}

TEST(Drop, OnLandItStaysAndFromTheSkyItFalls) {
  Yard play;
  play.drag("pebble", Point::world(-26.5F, 3.3F));
  const ItemBase* pebble = play.item("pebble");
  // The finger is at 3.3 and the position is expected half the item's height lower: a half height
  // of 0.25 would give 3.05.
  EXPECT_NEAR(pebble->position().y, 3.3F - pebble->halfHeight, 0.05F);
  EXPECT_TRUE(drawnOver(pebble, play.item("table")));
  EXPECT_TRUE(drawnOver(play.item("basket"), pebble));
  EXPECT_THAT(play.sounds(), Contains("dropItemGround"));

  // Let go at 13, the pebble must come down to 7 within the second. Its scale of 1 and its visible
  // shadow show that the carried look has ended.
  play.drag("pebble", Point::world(-26.5F, 13));
  play.wait(1s);
  EXPECT_NEAR(pebble->position().y, 7, 0.01F);
  EXPECT_EQ(pebble->portableItem->spriteHolder->localScale(), Vec2(1));
  EXPECT_TRUE(pebble->portableItem->shadow->active());
}

TEST(Drop, ASmallThingIsNotLostBehindABigOne) {
  Yard play;
  play.drag("pebble", "chest");
  // The pebble must end 0.5 lower than the chest's own position, although it was let go over the
  // chest.
  EXPECT_NEAR(play.item("pebble")->position().y, play.item("chest")->position().y - 0.5F, 0.01F);
}

TEST(Drop, InABoxItLiesWithinTheWallsAndLooksOverThem) {
  Yard play;
  play.drag("pebble", Point("basket").shifted(0.8F, 0.2F));
  const ItemBase* pebble = play.item("pebble");
  ASSERT_EQ(play.holderOf("pebble"), "basket");
  // Let go 0.8 to the right, the pebble is pushed in until its right edge meets the wall. In a
  // container of half width 1, a pebble of half width 0.3 would lie at 0.7. The assertion on the
  // holder comes first because parentContainer is dereferenced here.
  EXPECT_NEAR(pebble->targetPosition.x + pebble->halfWidth, pebble->parentContainer->halfWidth, 0.01F);
  EXPECT_GT(pebble->position().y + pebble->size.y, play.item("basket")->position().y + 1);
}

TEST(Drop, AQuickFlickLandsWhereItWasLetGo) {
  Yard play;
  play.carry("apple", Point::world(-28, 3.4F));
  play.wait(0.5s);
  // No wait separates this jump to the table from the release, so the apple gets no time to settle
  // under the finger. The two seconds after it are for the landing.
  play.move(0, "table");
  play.up();
  play.wait(2s);
  ASSERT_EQ(play.holderOf("apple"), "table");
  EXPECT_NEAR(play.item("apple")->targetPosition.y, 0, 0.01F);
}

TEST(Drop, LetGoBesideItsPlaceItHopsOverAndOnlyAStraightFallIsHeard) {
  // The landing of a hop is listened for while it rises; the bounce down onto the place is silent.
  const struct {
    // `beside` is the sideways distance of the release from the place, and `lookAt` is where the
    // camera starts. An offset of 0.9 calls for a hop, while 0.2 still counts as a straight fall.
    const char *item, *over, *holder;
    float beside, lookAt;
    bool hops;
  } cases[] = {
      {"hanging_bag", "hook", "hook", 0.9F, -25, true},
      {"pebble", "basket", "basket", -0.9F, -25, true},
      {"pebble", "basket", "basket", 0.2F, -25, false},
      {"rubber_duck", "test_trunk/Top", "test_trunk", 0, Yard::east, false},
  };
  for (const auto& c : cases) {
    Yard play(c.lookAt);
    play.carry(c.item, Point(c.over).shifted(c.beside, 0.6F));
    play.wait(0.5s);
    const ItemBase* item = play.item(c.item);
    const Vec3 release = item->position();
    // The result is dropped on purpose: `heard` is to hold what sounds after the release, not the
    // noises of picking up and carrying.
    play.sounds();
    play.up();
    play.wait(1.5s);
    const std::vector<std::string> heard = play.sounds();
    ASSERT_EQ(play.holderOf(c.item), c.holder) << c.item;
    // A sideways move of more than 0.5 counts as a hop. A hop must give no sound that starts with
    // "drop", a straight fall exactly one, so a doubled landing sound fails too.
    EXPECT_EQ(std::abs(item->position().x - release.x) > 0.5F, c.hops) << c.item << " beside " << c.over;
    EXPECT_EQ(std::ranges::count_if(heard, [](const std::string& s) { return s.starts_with("drop"); }), c.hops ? 0 : 1)
        << c.item << " beside " << c.over;
  }
}

TEST(Drop, ACupboardShelfTakesOnlyWhatFitsUnderItsCeiling) {
  Yard play;
  // The cupboard is opened before its shelves are used. The first two checks ask for the
  // container, since the holder would not tell the upper shelf from the lower.
  play.tap("cupboard");
  play.setDown("apple", "cupboard/Upper");
  play.setDown("pebble", "cupboard/Lower");
  play.setDown("basket", "cupboard/Lower");
  EXPECT_EQ(play.containerOf("apple"), "Upper");
  EXPECT_EQ(play.containerOf("pebble"), "Lower");
  EXPECT_EQ(play.holderOf("basket"), "Hallig");
}

TEST(Drop, ABoxWithoutACeilingOfItsOwnTakesWhatItCanHoldWhereverItLies) {
  Yard play;
  play.tap("cupboard");
  play.setDown("test_tray", "cupboard/Lower");
  // If the tray were not on the shelf, the bottle would prove nothing about a box that lies under
  // a ceiling, so the test stops here.
  ASSERT_EQ(play.containerOf("test_tray"), "Lower");
  play.setDown("test_bottle", "test_tray/Inside");
  EXPECT_EQ(play.holderOf("test_bottle"), "test_tray");
}

TEST(Drop, ATapLeavesAThingWhereItLay) {
  // A tool is carried by its foot, wherever the finger took it. The table is put down just in front of the chair,
  // which then stands where anything let go would land on the table top.
  const struct {
    const char *item, *on;
    Vec2 grip;
  } cases[] = {
      {"test_tool", "", {0, 0}},          {"test_tool", "", {-0.9F, 0.2F}}, {"test_tool", "", {0.9F, -0.2F}},
      {"test_tool", "table", {-0.9F, 0}}, {"chair", "", {-0.3F, 0}},
  };
  for (const auto& c : cases) {
    Yard play;
    play.drag("table", Point::world(-23.4F, 1.55F));
    if (*c.on) play.drag(c.item, c.on);
    // Holder and position are recorded after the setup drags, so the comparison below covers the
    // tap alone.
    const std::string holder = play.holderOf(c.item);
    const Vec3 lay = play.item(c.item)->position();
    play.tap(Point(c.item).shifted(c.grip.x, c.grip.y));
    EXPECT_EQ(play.holderOf(c.item), holder) << c.item << " touched at " << c.grip.x << ", " << c.grip.y;
    EXPECT_LT(glm::distance(play.item(c.item)->position(), lay), 0.01F) << c.item << " at " << c.grip.x;
  }
}

TEST(Drop, InAHouseItFallsToTheFloorBelowIt) {
  const struct {
    Vec2 release;
    const char* container;
    // The expected height of rest. At x 25 a release from 8.5 ends on the floor at 5, but one from
    // 12 stops upstairs at 9.4, which is the nearest surface below it.
    float y;
  } cases[] = {
      {{21, 6.5F}, "Floor", 5}, {{25, 8.5F}, "Floor", 5}, {{25, 12}, "Upstairs", 9.4F}, {{29, 6.5F}, "Ground", 6}};
  Yard play(Yard::east);
  // One yard serves all cases, so the duck is picked up each time from where the last case left
  // it.
  for (const auto& c : cases) {
    play.drag("rubber_duck", Point::world(c.release.x, c.release.y));
    EXPECT_EQ(play.containerOf("rubber_duck"), c.container) << c.release.y;
    EXPECT_NEAR(play.item("rubber_duck")->position().y, c.y, 0.1F) << c.release.y;
  }
}

TEST(Drop, ALidThatFitsGoesOnTheRackAndHidesTheContent) {
  // The duck has to go in before the lid. With the lid on the rim it can no longer be found, and
  // taking the lid away brings it back, so it was hidden and not lost.
  Yard play(Yard::east);
  play.drag("rubber_duck", "test_pot");
  EXPECT_EQ(play.containerOf("rubber_duck"), "Inside");
  play.put("test_lid", "test_pot/Rim");
  EXPECT_EQ(play.containerOf("test_lid"), "Rim");
  EXPECT_FALSE(play.find("rubber_duck"));
  play.drag("test_lid", Point::world(21, 2));
  EXPECT_TRUE(play.find("rubber_duck"));
}

TEST(Drop, BinsSwallowAThingWithAllItHoldsForGood) {
  const struct {
    const char *bin, *sound;
  } cases[] = {{"bin", "trashCan"}, {"toilet", "toiletTrash"}, {"frog_bin", "frogGulp"}};
  for (const auto& c : cases) {
    Yard play;
    // The pebble goes into the basket first, so that the bin receives a thing with content. After
    // the restart neither may come back, which also rules out a pebble that was left behind on its
    // own.
    play.drag("pebble", "basket");
    play.drag("basket", c.bin);
    EXPECT_THAT(play.sounds(), Contains(c.sound));
    EXPECT_THAT(play.missing(), testing::IsEmpty());
    play.restart();
    EXPECT_FALSE(play.find("basket") || play.find("pebble")) << c.bin;
  }
}

TEST(Drop, AnyDropInAWiderViewZoomsBackToTheUsualOneInThreeSeconds) {
  Yard play;
  CameraController& rig = *CameraController::instance;
  rig.startAutoZoom(-20, 0s);
  play.step(2);
  play.drag("apple", "basket");
  // Just after the drop the view is still wide, with currentZoom below defaultZoom. It has to be
  // back at the default 2.1 seconds later.
  EXPECT_TRUE(rig.zoomOut);
  EXPECT_LT(rig.currentZoom, rig.defaultZoom);
  play.wait(2.1s);
  EXPECT_FALSE(rig.zoomOut);
  EXPECT_FLOAT_EQ(rig.currentZoom, rig.defaultZoom);
}

TEST(Drop, AVehicleThatFallsFarRaisesDustAndASmallThingOnlySounds) {
  Yard play;
  makeItemAt(floorAt({-21, 1}), "tractor", {-21, 1, 0});
  // The new tractor gets time to settle before it is picked up.
  play.wait(2s);
  const struct {
    const char* item;
    float x;
    bool dust;
  } cases[] = {{"tractor", -21, true}, {"pebble", -26.5F, false}};
  for (const auto& c : cases) {
    const PortableItem* item = play.portable(c.item);
    play.carry(c.item, Point::world(c.x, 13));
    play.up();
    // For the pebble the wait must run out its full 1.5 seconds without dust; a single look after
    // the fall could miss a short puff.
    EXPECT_EQ(play.waitUntil([item] { return static_cast<bool>(item->dropParticle); }, 1.5s), c.dust) << c.item;
    EXPECT_THAT(play.sounds(), Contains(testing::StartsWith("drop"))) << c.item;
  }
}

TEST(Water, ThingsFloatHoverAndSinkAndAreFoundSoAgain) {
  const struct {
    const char* item;
    Vec2 release;
    // Height at which the picture rests: the ball just under the waterline of 7, the anchor on the
    // sea ground at 1, and the fish in between, near where it was let go.
    float seenAt;
  } cases[] = {{"beach_ball", {71, 11}, 6.7F}, {"anchor", {73, 11}, 1}, {"little_fish", {75, 4}, 3.6F}};
  Yard play(Yard::quay);
  // Run before and after the restart, so the loaded things must settle at the same heights as the
  // dropped ones.
  const auto expectAtRest = [&] {
    play.wait(3s);
    for (const auto& c : cases) {
      EXPECT_NEAR(play.portable(c.item)->spriteHolder->position().y, c.seenAt, 0.1F) << c.item;
      EXPECT_EQ(play.item(c.item)->environment, ItemBase::Environment::Water) << c.item;
    }
  };
  for (const auto& c : cases) play.drag(c.item, Point::world(c.release.x, c.release.y));
  EXPECT_THAT(play.sounds(), Contains("dropItemWater"));
  expectAtRest();
  play.restart();
  expectAtRest();

  // Back on land the anchor must lose what the water gave it: its environment changes to Ground
  // and its life belt is gone.
  play.drag("anchor", Point::world(62, 3));
  EXPECT_THAT(play.sounds(), Contains("dragItemWater"));
  EXPECT_EQ(play.containerOf("anchor"), "Ground");
  EXPECT_EQ(play.item("anchor")->environment, ItemBase::Environment::Ground);
  EXPECT_FALSE(play.portable("anchor")->lifeBelt);
}

// A long thing is carried on end; let go in the water it turns back and floats lying, as it comes back after a restart.
TEST(Water, ALongThingLetGoInItFloatsLying) {
  for (const char* name : {"flower_orange", "india_bat", "pinwheel"}) {
    SCOPED_TRACE(name);
    Yard play(Yard::quay);
    ASSERT_TRUE(makeItemAt(floorAt({64, 3}), name, {64, 3, 0}));
    play.wait(1s);
    play.drag(name, Point::world(71, 11));
    play.wait(2s);
    // Without this a thing that missed the water and lay flat on land could pass the angle test.
    ASSERT_TRUE(play.item(name)->parentContainer->Is(Container::ContainerType::water));
    EXPECT_NEAR(play.portable(name)->spriteHolder->localAngle(), 0, 1);
    play.restart();
    play.wait(2s);
    EXPECT_NEAR(play.portable(name)->spriteHolder->localAngle(), 0, 1);
  }
}

TEST(Water, NothingComesToLieOnTheEdgeOfTheQuay) {
  Yard play(Yard::quay);
  for (const float x : {67.7F, 68.4F}) {
    play.drag("beach_ball", Point::world(x, 3));
    play.wait(2s);
    const ItemBase* ball = play.item("beach_ball");
    // The ball's centre must be further from the edge than its half width, so no part of it hangs
    // over. The next line checks that the container matches the side on which it lies.
    EXPECT_GT(std::abs(ball->position().x - Yard::quay), ball->halfWidth) << x;
    EXPECT_EQ(ball->position().x < Yard::quay, play.containerOf("beach_ball") == "Ground") << x;
  }
}

TEST(Water, ByTheShoreTheFoamAndTheRipplesStayOffTheLand) {
  Play play("India");
  play.look("elephant");
  const Ref<ItemBase> elephant = Play::item("elephant");
  // The right edge of the land that holds the elephant serves as the shore line.
  const float shore = elephant->parentContainer->get<Collider>()->bounds().max.x;
  play.look(shore);
  // Just off the beach: foam as wide as the elephant's would reach far over the sand.
  const Vec2 way(shore + elephant->halfWidth + 0.5F - elephant->position().x,
                 World::waterline + 2 - elephant->position().y);
  play.drag(elephant, Point(elephant).shifted(way.x, way.y));
  play.wait(3s);
  ASSERT_TRUE(elephant->parentContainer->Is(Container::ContainerType::water));
  const LifeBelt& belt = *elephant->portableItem->lifeBelt;
  const float foamWidth = belt.spume->localScale().x;
  EXPECT_GE(belt.spume->position().x - foamWidth / 2, shore - 0.01F);
  // Foam shrunk to almost nothing would also stay off the land; it must still be wider than the
  // elephant.
  EXPECT_GT(foamWidth, elephant->size.x);
  EXPECT_GE(belt.waterRingLeft->position().x, shore - 0.01F);
  EXPECT_GT(belt.waterRingRight->position().x, elephant->position().x + elephant->halfWidth / 2);
}

TEST(Water, RipplesRestWellOutOfSightAndComeBackBeforeTheyAreSeen) {
  Yard play(Yard::quay);
  play.drag("beach_ball", Point::world(71, 11));
  play.wait(3s);
  const LifeBelt& belt = *play.portable("beach_ball")->lifeBelt;
  // Counts the rings that play, from 0 to 2. A ring that has stopped must also have no particles
  // left.
  const auto rippling = [&belt] {
    int playing = 0;
    for (const ParticleSystem* ring : {belt.waterRingLeft.get(), belt.waterRingRight.get()}) {
      if (ring->isPlaying()) ++playing;
      if (!ring->isPlaying()) {
        EXPECT_EQ(ring->particleCount(), 0U);
      }
    }
    return playing;
  };
  // Just out of sight on the left it ripples already.
  const float besideView = 71 - CameraController::halfFrustrumSize.x - 2;
  const struct {
    float lookAt;
    int rippling;
  } views[] = {{71, 2}, {0, 0}, {0, 0}, {besideView, 2}, {0, 0}, {71, 2}};
  // The order matters: the second look at 0 shows that the rings stay at rest, and both returns,
  // to the side of the ball and to the ball itself, start from rest.
  for (const auto& view : views) {
    play.look(view.lookAt);
    play.wait(2s);
    EXPECT_EQ(rippling(), view.rippling) << view.lookAt;
  }
}

}  // namespace
}  // namespace ringland
