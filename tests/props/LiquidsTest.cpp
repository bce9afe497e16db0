/*
 * Tests how drinks and water pass from jugs, taps and dispensers into cups and pots, and from
 * there into a figure. The fixture opens a fresh playroom for each test and offers the steps they
 * share: hold a vessel over the glass, wait until a cup is full, put the thing in hand away.
 * Checks are often made with the finger still down, because pouring and drinking happen while
 * something is held.
 */
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "play/Play.h"
#include "props/Liquids.h"

namespace ringland {
namespace {

using Fill = Cup::FillLevel;

class Liquids : public testing::Test {
 protected:
  // The member play is set up before this body runs, although it is declared at the end of the
  // class.
  Liquids() { play.look(0); }

  static Cup* glass() { return Play::get<Cup>("drinking_glass"); }
  bool fillsUp(const Cup* cup) {
    return play.waitUntil([cup] { return cup->fillLevel == Fill::full; }, 3s);
  }
  // Leaves the finger down, so the vessel goes on pouring until putAway or play.up() ends the
  // hold.
  void holdOverGlass(const char* vessel) { play.carry(vessel, Point("drinking_glass").shifted(0.6F, 2)); }
  // Needs a finger that is already holding something; it glides to x at a fixed height, lets go
  // and gives the thing a second to settle.
  void putAway(float x) {
    play.glide(0, Point::world(x, 2.5F));
    play.up();
    play.wait(1s);
  }

  Play play{"playroom"};
};

TEST_F(Liquids, AVesselPoursItsColourUntilTheCupIsFullAndAFigureDrinksIt) {
  const struct {
    const char* vessel;
    Color32 color;
    bool steams;
  } cases[] = {{"jug_juice", {0xf5, 0x9e, 0x3b}, false}, {"jug_milk", {}, false}, {"kettle", {0xd9, 0x70, 0x2e}, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.vessel);
    // Noted before the vessel is lifted, so that it returns to its place and is out of the way of
    // the next one.
    const float home = Play::item(c.vessel)->position().x;
    holdOverGlass(c.vessel);
    ASSERT_TRUE(fillsUp(glass()));
    play.wait(0.5s);
    EXPECT_EQ(Color32::from(glass()->contentRenderer->color), c.color);
    EXPECT_EQ(glass()->content->localScale().y, 1);
    EXPECT_EQ(glass()->smokeParticle->isPlaying(), c.steams);
    // The vessel is still held over the glass here, so it has stopped by itself because the cup is
    // full.
    EXPECT_FALSE(Play::get<InteractiveContainer>(c.vessel)->particle->isPlaying());
    putAway(home);

    play.carry("drinking_glass", "ravi/Smile");
    // Drinking happens while the glass is held at the mouth, without letting go. It also leaves
    // the glass empty for the next vessel.
    EXPECT_EQ(glass()->fillLevel, Fill::empty);
    EXPECT_FALSE(glass()->smokeParticle->isPlaying());
    putAway(-8.5F);
  }
}

TEST_F(Liquids, TheSinkPausesAtAFullCupAndTakesTwoTapsToRunAgain) {
  const Sink* sink = Play::get<Sink>("sink");
  play.drag("drinking_glass", "sink/Basin");
  play.tap("sink");
  EXPECT_TRUE(fillsUp(glass()));
  for (const auto state : {Sink::TapState::pause, Sink::TapState::close, Sink::TapState::open}) {
    // The state is checked before each tap: the full cup has caused the pause, the first tap
    // closes the tap and the second opens it. Water runs only in the last of these.
    EXPECT_EQ(sink->tapState, state);
    EXPECT_EQ(sink->particle->isPlaying(), state == Sink::TapState::open);
    play.tap("sink");
  }
}

TEST_F(Liquids, TheTapFillsAPotAndClosesWhenItIsTakenAway) {
  const auto* pot = Play::get<LiquidContainer>("soup_pot");
  play.drag("soup_pot", "water_tap/Grate");
  play.tap("water_tap");
  play.wait(1.5s);
  EXPECT_FLOAT_EQ(pot->content->localPosition().y, 0.7F);
  EXPECT_LT(pot->contentRenderer->color.r, 0.5F);
  EXPECT_TRUE(Play::get<WaterTap>("water_tap")->particle->isPlaying());
  // Nobody taps here; taking the pot off the grate is what must stop the water.
  play.drag("soup_pot", Point::world(-6, 1.5F));
  EXPECT_FALSE(Play::get<WaterTap>("water_tap")->particle->isPlaying());
}

TEST_F(Liquids, APaperCupFromTheDispenserLooksUsedOnceItIsDrunk) {
  play.drag("paper_cup", "lemonade_dispenser/Tray");
  play.tap("lemonade_dispenser");
  EXPECT_TRUE(fillsUp(Play::get<Cup>("paper_cup")));
  EXPECT_FALSE(Play::find("paper_cup/Crumpled"));
  play.drag("paper_cup", "ravi/Smile");
  EXPECT_TRUE(Play::find("paper_cup/Crumpled"));
}

TEST_F(Liquids, AJugThatWasPutDownStaysDownWhenItsCupIsFilledElsewhere) {
  const auto* jug = Play::get<InteractiveContainer>("jug_juice");
  play.down(0, "jug_juice");
  play.wait(0.5s);
  play.move(0, Point("drinking_glass").shifted(0.6F, 2));
  // Makes sure the jug was really at work over the glass before it is let go; without that, the
  // test would prove nothing.
  ASSERT_TRUE(play.waitUntil([jug] { return jug->activity == InteractiveContainer::Activity::active; }, 2s));
  play.up();
  play.wait(1s);
  play.drag(Point("drinking_glass").shifted(0, -0.4F), "sink/Basin");
  play.tap("sink");
  ASSERT_TRUE(fillsUp(glass()));
  play.wait(1s);
  // The drawn jug is still level with its own position, so the filling of its former cup has not
  // lifted it again.
  EXPECT_NEAR(jug->spriteHolder->position().y, jug->position().y, 0.01F);
}

TEST_F(Liquids, TheWateringCanRunsWhileItOrItsBearerIsCarried) {
  const auto* can = Play::get<InteractiveContainer>("watering_can");
  play.carry("watering_can", Point("ravi/RightHand").shifted(0.3F, 0.3F));
  play.wait(0.4s);
  EXPECT_TRUE(can->particle->isPlaying());
  play.up();
  play.wait(1s);
  ASSERT_EQ(Play::holderOf("watering_can"), "ravi");
  EXPECT_FALSE(can->particle->isPlaying());

  // Noted while the can rests in the hand, to show that after the pouring its picture returns to
  // exactly the same hold.
  const Vec3 grip = can->spriteHolder->localPosition();
  play.carry("ravi", Point::world(4, 6));
  play.wait(0.4s);
  EXPECT_TRUE(can->particle->isPlaying());
  play.up();
  play.wait(1s);
  EXPECT_FALSE(can->particle->isPlaying());
  EXPECT_NEAR(glm::distance(can->spriteHolder->localPosition(), grip), 0, 0.01F);
}

}  // namespace
}  // namespace ringland
