/*
 * Plays the crane, two ferris wheels and a cannon by taps and drags, then checks positions, states
 * and sounds. Each test builds its own PropPlay around one prop and reads the live component by
 * name. A ride's state carries over from one step to the next within a test, so the taps only make
 * sense in the order given.
 */
#include "vehicles/Rides.h"

#include "support/PropPlay.h"
#include "vehicles/Crane.h"
#include "world/World.h"

namespace ringland {
namespace {

TEST(Crane, CarriesALoadBetweenItsLimitsAndLandsWithABump) {
  PropPlay play("Hallig", "crane");
  const Cargo& crane = *Play::get<Cargo>("crane");
  const Ref<ItemBase> load = play.bring("prize_teddy");
  play.put("prize_teddy", "crane/Load");

  // Taps one button and waits until the string box is within 1e-4 of the target, then gives two
  // frames before start must have stopped playing. The result tells whether the bump was heard on
  // this leg.
  const auto run = [&](const char* button, Vec2 to) {
    play.tap(std::string("crane/") + button);
    EXPECT_TRUE(play.waitUntil([&] { return glm::distance(Vec2(crane.stringBox->localPosition()), to) < 1e-4F; }));
    play.step(2);
    EXPECT_FALSE(crane.start->isPlaying()) << button;
    EXPECT_NEAR(crane.carriage->position().x, load->position().x, 1);
    return PropPlay::heard("craneImpact");
  };
  // The second row starts where the first one ends, at 14.8, so the rows can't be swapped. Only
  // lowering to 0 may bump.
  for (const auto& [across, from, to] : {std::tuple{"Right", 5.4F, 14.8F}, {"Left", 14.8F, 5.4F}}) {
    EXPECT_FALSE(run("Up", {from, 9.5F}));
    EXPECT_FALSE(run(across, {to, 9.5F}));
    EXPECT_TRUE(run("Down", {to, 0}));
  }

  play.tap("crane/Up");
  play.tap("crane/Stop");
  EXPECT_NEAR(crane.stringBox->localPosition().y, 1, 0.3F);
  EXPECT_FALSE(crane.start->isPlaying());
}

TEST(FerrisWheel, CarriesItsPassengerLevelAndStopsOnACabin) {
  PropPlay play("France", "ferriswheel");
  const Ferriswheel& wheel = *Play::get<Ferriswheel>("ferriswheel");
  const Ref<ItemBase> passenger = play.bring("ole", 7);
  play.put("ole", "ferriswheel/Cabin1");
  const float boardingY = passenger->position().y;

  // The second round starts from 45 degrees and must stop at 90, wherever the wheel is when the
  // last tap comes.
  for (const float stop : {45.F, 90.F}) {
    play.tap("ferriswheel");
    play.tap("ferriswheel");
    EXPECT_EQ(wheel.rotationState, Ferriswheel::RotationState::rotate) << "a tap during the run-up is ignored";
    play.wait(1s);
    EXPECT_TRUE(wheel.movingLoop->isPlaying() && wheel.pause->active());

    play.tap("ferriswheel");
    play.wait(10s);
    EXPECT_NEAR(wheel.Wheel->angle(), stop, 0.01F);
    EXPECT_TRUE(!wheel.movingLoop->isPlaying() && wheel.play->active());
  }
  EXPECT_GT(passenger->position().y, boardingY + 3);
  EXPECT_EQ(passenger->object()->angle(), 0);

  play.restart();
  play.look("ferriswheel");
  for (const Container* seat : Play::item("ferriswheel")->containerList) {
    EXPECT_EQ(seat->items.size(), seat->object()->isBelow(Play::find("ferriswheel/Cabin1")) ? 1U : 0U);
  }
}

TEST(FerrisWheel, GlowsAtNightEvenWhenItIsBuiltAfterDusk) {
  PropPlay play("France", "ferriswheel");
  World::instance->SetTimeOfDay(World::TimeOfDay::nightTime);
  play.leaveAndReturnTo("ferriswheel");
  EXPECT_TRUE(Play::get<Ferriswheel>("ferriswheel")->glowWheel->active());
  World::instance->SetTimeOfDay(World::TimeOfDay::daytime);
  EXPECT_FALSE(Play::get<Ferriswheel>("ferriswheel")->glowWheel->active());
}

TEST(FerrisWheel, TheOneOnThePierTurnsByItself) {
  PropPlay play("USA", "pier_wheel");
  const Object& cabin = *Play::find("pier_wheel/Cabin1");
  const Vec3 before = cabin.position();
  // After 25 s the cabin is far from its start, and after 50 s it must be back there.
  play.wait(25s);
  EXPECT_GT(glm::distance(cabin.position(), before), 8);
  play.wait(25s);
  EXPECT_LT(glm::distance(cabin.position(), before), 0.1F);
}

TEST(Cannon, FiresAtEveryTapAndTheCameraSettles) {
  PropPlay play("Fiji", "wreck_cannon");
  const Vec3 camera = Camera::main()->position();
  // Fixed as a pixel before the first shot, so the taps stay on one spot of the screen even if the
  // camera moves.
  const Point cannon = Point::screen(Point("wreck_cannon").pixel());
  for (int tap = 0; tap < 20; ++tap) play.hold(cannon, 0.03s);
  EXPECT_THAT(Play::sounds(), testing::Contains("cannon").Times(20));
  play.wait(4s);
  EXPECT_LT(glm::distance(Camera::main()->position(), camera), 0.05F);
  EXPECT_EQ(Play::find("explosion_cannon"), nullptr);
}

}  // namespace
}  // namespace ringland
