/*
 * Plays fingers on a test yard or a real country and checks what they pick, how several of them
 * keep out of each other's way, and how a held item moves. An item counts as held while its
 * raycaster is set. Because items ease in, fall and settle over time, the waits between steps are
 * part of what is tested. The later tests also cover scrolling at the screen edge and what a
 * restart or an autosave keeps.
 */
#include <fmt/format.h>

#include <fstream>

#include "interaction/CameraController.h"
#include "interaction/SwitchBase.h"
#include "interaction/Yard.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/scene/Scene.h"
#include "platform/time/Clock.h"
#include "shell/UI.h"

namespace ringland {
namespace {

using testing::Contains;
using testing::ElementsAre;

float cameraX() { return Camera::main()->position().x; }

TEST(Pick, ContentComesBeforeItsBoxExceptOnTheFrontWall) {
  // Heights are measured from y 1. A finger at 2.1 takes the apple in the basket, one at 1.6 meets
  // the front wall and takes the basket.
  const struct {
    float height;
    const char* picked;
  } cases[] = {{1.1F, "apple"}, {0.6F, "basket"}};
  for (const auto& c : cases) {
    Yard play;
    play.drag("apple", "basket");
    play.down(0, Point::world(-28, 1 + c.height));
    EXPECT_TRUE(play.portable(c.picked)->raycaster) << c.picked;
    play.up();
  }
}

TEST(Pick, ATouchShowsInTheVeryNextFrameDrawn) {
  Yard play;
  Graphics::drawFrame();
  const auto before = Graphics::capture().pixels;
  // The yard holds still, so what changes is the answer to the finger.
  play.step();
  Graphics::drawFrame();
  EXPECT_EQ(Graphics::capture().pixels, before);
  play.down(0, "apple");
  Graphics::drawFrame();
  EXPECT_NE(Graphics::capture().pixels, before);
  play.up();
}

TEST(Pick, OfTwoThingsThatOverlapTheOneInFrontIsTaken) {
  Yard play;
  // Moves the basket so that it overlaps the pebble; the touch below is aimed at the pebble and
  // must still take the basket.
  play.drag("basket", Point::world(-31, 1.3F));
  play.down(0, "pebble");
  EXPECT_TRUE(play.portable("basket")->raycaster);
  EXPECT_FALSE(play.portable("pebble")->raycaster);
  play.up();
}

TEST(Pick, OnlySmallThingsAreLiftedAndFixedOnesScrollTheWorld) {
  Yard play;
  // Two fingers hold both things at once. After 0.3 seconds the apple's picture is raised by 0.5,
  // the chair's not at all.
  play.down(0, "apple");
  play.down(1, "chair");
  play.wait(0.3s);
  EXPECT_NEAR(play.portable("apple")->spriteHolder->localPosition().y, 0.5F, 0.01F);
  EXPECT_EQ(play.portable("chair")->spriteHolder->localPosition().y, 0);
  play.up(0);
  play.up(1);

  const float start = cameraX();
  // Both fingers are up by now, so the bed is pulled by one alone. Pulling it 3 to the left moves
  // the camera to the right, while the bed keeps its place in the world.
  play.drag("bed", Point("bed").shifted(-3, 0));
  EXPECT_GT(cameraX(), start + 2);
  EXPECT_NEAR(play.item("bed")->position().x, -17, 0.001F);
}

TEST(Pick, ADoorThatOpensNothingIsOnlyATap) {
  Yard play;
  const float start = cameraX();
  // The same pull of 3 scrolls the world when it starts on the bed; here the camera may not move
  // at all.
  play.drag("test_wardrobe/Shut", Point("test_wardrobe/Shut").shifted(-3, 0));
  EXPECT_EQ(cameraX(), start);
  EXPECT_TRUE(Play::find("test_wardrobe/Shut"));
}

TEST(Pick, NothingIsTakenWhileAButtonIsHeld) {
  Yard play;
  UI::pressUIElement = true;
  play.down(0, "apple");
  EXPECT_FALSE(play.portable("apple")->raycaster);
  // The flag is static and would outlive this test, so it is cleared before the finger lifts.
  UI::pressUIElement = false;
  play.up();
}

TEST(Pick, ATapShutsAParasolAndAMoveDoesNot) {
  Yard play(Yard::east);
  // Keeps the picture of the open parasol, so that the later checks look at this one even if
  // activeImage changes.
  const Object* open = play.item("parasol")->activeImage;
  play.drag("parasol", Point("parasol").shifted(-0.6F, 0));
  EXPECT_TRUE(open->active());
  play.tap("parasol");
  EXPECT_FALSE(open->active());
  EXPECT_THAT(play.sounds(), Contains("umbrellaClose"));
}

TEST(Pick, EverySwitchUnderTheFingerFiresAsItGoesDownAndNoneAsItLifts) {
  using Event = SwitchBase::EventType;
  Yard play;
  std::vector<std::string> fired;
  // The three switches share one spot. The two that listen for onClick must fire in the order of
  // their creation; the onRelease one in between must stay silent, even when the finger lifts.
  for (const auto& [name, event] :
       {std::pair{"first", Event::onClick}, {"late", Event::onRelease}, {"second", Event::onClick}}) {
    Object* button = createObject(name);
    button->setPosition({-25, 10, 0});
    button->add<Collider>()->box = Bounds::around({0, 0}, {2, 2});
    auto* control = button->add<SwitchBase>();
    control->eventType = event;
    control->callback = [&fired, name] { fired.emplace_back(name); };
  }
  play.down(0, Point::world(-25, 10));
  EXPECT_THAT(fired, ElementsAre("first", "second"));
  play.up();
  // Leaves time for a late call before the list is compared again.
  play.wait(1s);
  EXPECT_THAT(fired, ElementsAre("first", "second"));
}

TEST(Pick, AToolWithoutASoundOfItsNameShowsAsMissing) {
  Yard play;
  // Clears what was noted as missing during the start, so the name found below comes from this
  // drag. The missing sound must not keep the tool from landing on the table.
  play.missing();
  play.drag("test_tool", "table");
  EXPECT_THAT(play.missing(), Contains("test_tool"));
  EXPECT_EQ(play.holderOf("test_tool"), "table");
}

TEST(Fingers, TapsThatEndTogetherEachDropTheirOwnItem) {
  Yard play;
  const char* items[] = {"apple", "pebble", "basket", "chair", "hanging_bag", "test_tool"};
  std::map<std::string, std::pair<std::string, Vec3>> lay;
  // Holder and position are noted before the first touch, since the taps below must leave both
  // unchanged.
  for (const char* item : items) lay[item] = {play.holderOf(item), play.item(item)->position()};
  // Each is let go before it has found a place, so each waits for a drop of its own, and all wait at once.
  for (int finger = 0; finger < std::ssize(items); ++finger) {
    play.down(finger, items[finger]);
    play.up(finger);
  }
  play.wait(1s);
  for (const char* item : items) {
    const PortableItem* portable = play.portable(item);
    EXPECT_FALSE(portable->raycaster) << item << " is still carried";
    EXPECT_EQ(portable->itemState, PortableItem::ItemState::inactive) << item;
    EXPECT_EQ(play.holderOf(item), lay[item].first) << item;
    EXPECT_LT(glm::distance(play.item(item)->position(), lay[item].second), 0.01F) << item;
  }
}

TEST(Fingers, OneThatLiftsDoesNotTakeAwayWhatAnotherHasJustPicked) {
  Yard play;
  // The pebble's touch comes just before the apple is picked, so whatever follows from it falls
  // into the time when finger 1 already holds the apple.
  play.hold("pebble", 0.3s);
  play.down(1, "apple");
  play.wait(0.5s);
  EXPECT_FALSE(play.portable("apple")->isPortable);
  // Finger 0 taps the cupboard while finger 1 carries the apple, and lifts last. Both must
  // succeed: the apple lands on the table and the cupboard opens.
  play.down(0, "cupboard");
  play.glide(1, "table");
  play.up(1);
  play.up(0);
  EXPECT_EQ(play.holderOf("apple"), "table");
  EXPECT_EQ(play.item("cupboard")->containerList[0]->state, Container::State::open);
}

TEST(Fingers, TwoHoldersAreNeverDroppedIntoEachOther) {
  Yard play;
  play.tap("chest");
  play.down(0, "basket");
  play.down(1, "table");
  play.glide(0, Point::world(-26.5F, 3));
  play.glide(1, Point::world(-26.5F, 3));
  // Losing the focus ends both touches together, with no up for either finger. The table accepts
  // the basket in a plain drop, so the danger is that each takes the other as its parent; the
  // table must end on the land.
  play.focus(false);
  play.focus(true);
  play.wait(1s);
  EXPECT_EQ(play.holderOf("table"), "Hallig");
}

TEST(Fingers, ACancelledTouchLetsGoEvenOutsideTheWindow) {
  Yard play;
  play.carry("apple", "basket");
  play.cancel();
  play.wait(1s);
  EXPECT_EQ(play.holderOf("apple"), "basket");

  // The finger is far outside the window here, yet the chair must not come to rest below 0.
  play.carry("chair", Point::screen({640, -500}));
  play.cancel();
  play.wait(1s);
  EXPECT_GE(play.item("chair")->position().y, 0);
}

TEST(Fingers, ALidHeldWhileTheBoxIsCarriedFarAwayLetsTheBoxLandInSight) {
  // The world scrolls a long way under the finger on the lid, or jumps a whole ring at the wrap.
  const struct {
    const char* way;
    bool (*far)();
  } cases[] = {{"along the world", [] { return cameraX() > 300; }},
               {"across the wrap", [] { return cameraX() < -700; }}};
  for (const auto& c : cases) {
    Yard play;
    play.carry("chest/Shut", Point::screen({640, 400}));
    play.down(1, "chest/Shut");
    // Finger 0 holds the chest near the right edge, which scrolls the world until the case's
    // condition is met, while finger 1 stays down on the lid. Scrolling right past the end of the
    // line jumps to its other end, hence the negative limit.
    play.glide(0, Point::screen({1275, 400}));
    ASSERT_TRUE(play.waitUntil(c.far, 120s)) << c.way;
    play.move(0, Point::screen({640, 400}));
    play.wait(0.5s);
    // The box is let go a second before the lid, so it has to land while the lid is still held.
    play.up(0);
    play.wait(1s);
    play.up(1);
    play.wait(1s);
    EXPECT_NE(play.holderOf("chest"), "") << c.way;
    EXPECT_LT(std::abs(play.item("chest")->position().x - cameraX()), CameraController::halfFrustrumSize.x) << c.way;
  }
}

TEST(Carry, AnItemEasesInBehindTheFingerForHalfASecondAndThenSticksToIt) {
  Yard play;
  const float from = play.item("apple")->position().x;
  const auto moved = [from] { return Play::item("apple")->position().x - from; };
  // Fixed as a pixel before the touch, so the grip stays put on the screen while the apple moves.
  const Point grip = Point::screen(Point("apple").pixel());
  play.down(0, grip);
  play.move(0, grip.shifted(3, 0));
  // Right after a move of 3 the apple has come less than 0.5 of the way. Half a second later it
  // has caught up, and the next move to 5 is followed at once.
  EXPECT_GT(moved(), 0);
  EXPECT_LT(moved(), 0.5F);
  play.wait(0.5s);
  EXPECT_NEAR(moved(), 3, 0.05F);
  play.move(0, grip.shifted(5, 0));
  EXPECT_NEAR(moved(), 5, 0.05F);
  play.up();
}

TEST(Carry, AtTheEdgeItScrollsToAnotherCountryAndStaysThere) {
  Yard play;
  play.carry("test_tool", Point::screen({1275, 600}));
  ASSERT_TRUE(play.waitUntil([] { return cameraX() > 120; }, 40s));
  // Back in the middle the finger no longer scrolls, so the tool is dropped in a view that stands
  // still.
  play.move(0, Point::screen({640, 600}));
  play.wait(0.2s);
  play.up();
  play.wait(2s);
  const std::string holder = play.holderOf("test_tool");
  play.restart("India");
  EXPECT_EQ(play.holderOf("test_tool"), holder);
  play.look(-25);
  // The tool must not turn up a second time in the country it was taken from.
  EXPECT_LE(play.count("test_tool"), 1);
}

// A thing that lies by the side of the screen is carried a little way in without the world running off with it, and
// one held right at the side still takes the child along.
TEST(Carry, AShortCarryFromTheEdgeHardlyScrollsAndHoldingAtTheEdgeDoes) {
  const struct {
    const char* country;
    const char* item;
  } cases[] = {{"Hallig", "wheel_star"}, {"USA", "coin"}, {"France", "rollingPin"}, {"Mexico", "bucket_red"}};
  // Slowly straight in, over a second; or up and in at a child's speed, as to a car on the lifting ramp.
  const struct { float side, inset, rise; } ways[] = {{-1, 0.03F, 0}, {1, 0.03F, 0}, {-1, 0.3F, 0}, {-1, 0.03F, 4}};
  for (const auto& c : cases) {
    for (const auto& way : ways) {
      SCOPED_TRACE(
          fmt::format("{} {} from the {} edge, {} up", c.item, way.inset, way.side < 0 ? "left" : "right", way.rise));
      Play play(c.country);
      play.look(c.item);
      const Ref<Object> thing = Play::find(c.item);
      const float half = CameraController::halfFrustrumSize.x;
      // Turns the item's pixel into a world x. With a half view of 10, a pixel at three quarters
      // of the width lies 5 to the right of the camera.
      const float grip = cameraX() + (Point(thing).pixel().x / Input::screenSize().x - 0.5F) * 2 * half;
      // Puts the grip `inset` inside the chosen edge. For the left side, a grip at 50 and a half
      // view of 10, the camera goes to 59.97, whose left edge is 49.97.
      play.look(grip - way.side * (half - way.inset));
      const float before = cameraX();
      const Point from = Point::screen(Point(thing).pixel());
      play.down(0, from);
      ASSERT_TRUE(thing->get<ItemBase>()->portableItem->raycaster);
      if (way.rise > 0) {
        play.glide(0, from.shifted(-2 * way.side, way.rise));
      } else {
        for (int frame = 1; frame <= Clock::stepsPerSecond; ++frame) {
          play.move(0, from.shifted(-2 * way.side * static_cast<float>(frame) / Clock::stepsPerSecond, 0));
        }
        play.wait(0.5s);
      }
      play.up();
      play.wait(1s);
      EXPECT_LE(std::abs(cameraX() - before), 1);
    }
  }
  // The counterpart: a finger that stays at the edge must scroll more than 12 in two seconds, so
  // the loop above cannot pass merely because scrolling is dead.
  Play play("Hallig");
  play.look("wheel_star");
  play.carry("wheel_star", Point::screen({1279, 300}));
  const float before = cameraX();
  play.wait(2s);
  EXPECT_GT(cameraX() - before, 12);
  play.up();
}

TEST(Carry, WhatIsInTheAirIsSavedWhereItCameFrom) {
  Yard play;
  play.drag("apple", "basket");
  play.drag("basket", "table");
  const Vec3 place = play.item("basket")->position();
  play.carry("basket", Point::world(-25, 12));
  // Restarts with the finger still down. The basket must return to its old place on the table,
  // with the apple still in it.
  play.restart();
  EXPECT_EQ(play.holderOf("basket"), "table");
  EXPECT_EQ(play.holderOf("apple"), "basket");
  EXPECT_LT(glm::distance(play.item("basket")->position(), place), 0.01F);
}

TEST(Carry, TheWorldIsSavedAsAFingerLiftsAtMostEveryTwentySeconds) {
  Yard play;
  const auto autosave = [&play] {
    std::ifstream file(play.dataFolder() / "World_autosave.dat", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
  };
  const std::string atStart = autosave();
  // Uses up the twenty seconds first, so that nothing but the missing lift can hold back a save
  // during the carry.
  play.wait(20s);
  play.carry("apple", "basket");
  // Compared inside EXPECT_TRUE, so a failure does not print the binary content of two files.
  EXPECT_TRUE(autosave() == atStart) << "a finger that goes down or moves saves nothing";
  play.up();
  const std::string first = autosave();
  EXPECT_TRUE(first != atStart);
  play.drag("apple", "table");
  EXPECT_TRUE(autosave() == first) << "too soon after the last";
  play.wait(20s);
  // A mere tap is enough: the save depends on a finger lifting after the interval, not on an item
  // changing its holder.
  play.tap("pebble");
  EXPECT_TRUE(autosave() != first);
}

}  // namespace
}  // namespace ringland
