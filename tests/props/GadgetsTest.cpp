/*
 * Tests props that answer to a tap, a stroke or a weight, and scenery that moves by itself. Most
 * tests open a PropPlay at one prop in its country, bring what else they need beside it, and read
 * the prop's parts or sounds after each step. Steps are mostly done twice, so that a prop which
 * works once but does not return to its first state is noticed.
 */
#include "props/Gadgets.h"

#include "props/Scenery.h"
#include "support/PropPlay.h"

namespace ringland {
namespace {

TEST(Gadgets, TapsSwitchThemOnAndOff) {
  const struct {
    const char *country, *gadget;
    // Each gadget shows that it is on by a different sign, a visible part or a sound. The lambdas
    // capture nothing and so fit a plain function pointer.
    bool (*isOn)();
  } cases[] = {
      {"India", "diya", [] { return Play::find("diya/Flame") != nullptr; }},
      {"India", "fan", [] { return PropPlay::sounding("fan/Hum"); }},
      {"USA", "globe", [] { return Play::find("globe/OtherSide") != nullptr; }},
      {"USA", "detector", [] { return Play::find("detector/Light") != nullptr; }},
  };
  for (const auto& c : cases) {
    PropPlay play(c.country, c.gadget);
    // Four taps, so that the gadget must also come on again after it was switched off.
    for (const bool on : {true, false, true, false}) {
      play.tap(c.gadget);
      EXPECT_EQ(c.isOn(), on) << c.gadget;
    }
  }
}

TEST(Brushes, FoamOnlyWhereTheyBelongAndStopWhenLetGo) {
  const struct {
    const char *brush, *figure;
    bool foams;
  } cases[] = {{"toothbrush", "ole", true}, {"horse_brush", "horse", true}, {"horse_brush", "ole", false}};
  for (const auto& c : cases) {
    PropPlay play("Hallig", c.brush);
    const Toothbrush& brush = *Play::get<Toothbrush>(c.brush);
    const ItemBase& figure = *play.bring(c.figure, 6);
    const auto mouth = std::ranges::find_if(figure.containerList, [](Container* slot) { return slot->characterMouth; });
    // Has to stop the test here, because the iterator is dereferenced below.
    ASSERT_NE(mouth, figure.containerList.end());

    for (int round = 0; round < 2; ++round) {
      // Four units above the mouth is out of reach, so the brush is held but silent.
      play.carry(&brush, Point(*mouth).shifted(0, 4));
      EXPECT_FALSE(brush.audioSource->isPlaying());
      const Vec2 toBristles = brush.rayTransforms.front()->position() - brush.position();
      // The finger does not hold the brush by its bristles. With a touchOffset of (0, -1) and
      // bristles at (0.5, 0) from the brush, grip is (-0.5, -1), and a finger at the mouth plus
      // grip puts the bristles right on the mouth. Both values are read while the brush is held.
      const Vec2 grip = Vec2(brush.touchOffset) - toBristles;
      play.glide(0, Point(*mouth).shifted(grip.x, grip.y));
      EXPECT_EQ(brush.audioSource->isPlaying(), c.foams) << c.brush << " on " << c.figure;
      // The first round leaves the mouth before letting go, the second lets go right on it; the
      // sound must end either way.
      if (round == 0) play.glide(0, PropPlay::roadside(0));
      play.up();
      play.wait(1.5s);
      EXPECT_FALSE(brush.audioSource->isPlaying());
    }
  }
}

TEST(Scale, ShowsANumberWhileSomethingLiesOnIt) {
  PropPlay play("France", "market_scale");
  const Scale& scale = *Play::get<Scale>("market_scale");
  // The height of the empty pan is taken first, as the later checks are all relative to it.
  const float emptyY = scale.scaleContainerParent->position().y;
  const auto numbersShown = [&] { return std::ranges::count_if(scale.numberObjects, &Object::active); };
  play.bring("prize_duck", -3);
  play.bring("prize_robot", 3);

  for (int round = 0; round < 2; ++round) {
    play.put("prize_duck", "market_scale/OnPan");
    EXPECT_EQ(numbersShown(), 1);
    EXPECT_NEAR(scale.scaleContainerParent->position().y, emptyY - 0.2F, 0.01F);
    play.put("prize_robot", "market_scale/OnPan");
    EXPECT_EQ(numbersShown(), 2);

    play.drag("prize_robot", PropPlay::roadside(3));
    play.drag("prize_duck", PropPlay::roadside(-3));
    EXPECT_EQ(numbersShown(), 0);
    EXPECT_NEAR(scale.scaleContainerParent->position().y, emptyY, 0.01F);
    // An arrow that came back round to 359.995 degrees is as good as at 0; the remainder turns
    // that into -0.005.
    EXPECT_NEAR(std::remainder(scale.scaleArrow->angle(), 360.F), 0, 0.01F);
  }
}

TEST(Scenery, TheTumbleweedRollsAgainAndTheWindmillKeepsTurning) {
  PropPlay play("USA", "windmill");
  const Tumbleweed& weed = *Play::get<Tumbleweed>("Weed");
  // Only the horizontal distance counts, so bouncing does not matter.
  const auto isAt = [&](const Object* end) { return std::abs(weed.position().x - end->position().x) < 0.2F; };
  for (int roll = 0; roll < 2; ++roll) {
    EXPECT_TRUE(play.waitUntil([&] { return isAt(weed.endPositionTumble); }));
    EXPECT_TRUE(play.waitUntil([&] { return isAt(weed.startPositionTumble); }, 4.1s));
  }

  const Object& wheel = *Play::find("windmill/Wheel");
  const float before = wheel.angle();
  play.wait(0.5s);
  // Half a second turns the wheel by -30 degrees. The remainder takes out a wrapped angle: from 10
  // to 340 the difference is 330, and 330 - 4 * 90 = -30.
  EXPECT_NEAR(std::remainder(wheel.angle() - before, 90.F), -30, 1.5F);
}

TEST(Scenery, TheCornerBalloonKeepsToTheEdgeOfAnyScreen) {
  for (const float width : {960.F, 1680.F}) {
    Play play({.country = "", .size = {width, 720}});
    ASSERT_TRUE(play.waitUntil([] { return Play::find("CornerBalloon") != nullptr; }));
    play.step(2);
    // The position is taken as a share of the width: between 816 and 931 pixels on the narrow
    // screen, and between 1428 and 1629 on the wide one.
    EXPECT_THAT(Point("CornerBalloon").pixel().x / width, testing::AllOf(testing::Gt(0.85F), testing::Lt(0.97F)));
  }
}

}  // namespace
}  // namespace ringland
