#include <gmock/gmock.h>

#include "platform/time/Routine.h"
#include "support/Stage.h"

namespace ringland {
namespace {

struct TimeTest : testing::Test {
  Stage stage;
  Ref<Object> thing = createObject("thing");

  float x() const { return thing->localPosition().x; }
};

TEST_F(TimeTest, ATweenTakesItsStartAfterItsDelayAndRunsWhileInactive) {
  bool done = false;
  tween(thing).moveLocalX(10, 1s).delay(0.5s).then([&] { done = true; });
  stage.wait(0.4s);
  thing->setLocalX(4);
  thing->setActive(false);
  stage.wait(0.6s);
  EXPECT_NEAR(x(), 7, 1e-4);
  stage.steps(29);
  EXPECT_FALSE(done);
  stage.step();
  EXPECT_TRUE(done);

  tween(thing).moveLocalX(1, 0s);
  EXPECT_EQ(x(), 10);
  stage.step();
  EXPECT_EQ(x(), 1);
}

TEST_F(TimeTest, TurningToAnAngleTakesTheShortWayAndTurningByOneDoesNot) {
  thing->setLocalAngle(350);
  tween(thing).rotateTo(30, 1s);
  stage.wait(0.5s);
  EXPECT_NEAR(std::remainder(thing->angle(), 360), 10, 1e-3);
  stage.wait(0.5s);
  tween(thing).rotateBy(720, 1s);
  stage.wait(0.25s);
  EXPECT_NEAR(thing->angle(), 210, 1e-3);
}

TEST_F(TimeTest, ShakesPingPongsAndCurvesComeBackToTheirStart) {
  thing->setLocalX(5);
  const std::function<Tween()> ways[] = {
      [&] { return tween(thing).moveLocalX(1, 0.5s).ease(Ease::shake).loop(2); },
      [&] { return tween(thing).moveLocalX(6, 0.5s).pingPong(1); },
      [&] {
        return tween(thing).moveLocalX(6, 1s).ease(Curve{{{0, 0}, {0.3F, 1}, {1, 0}}});
      }};
  for (const auto& start : ways) {
    const Tween running = start();
    float farthest = 0;
    for (int frame = 0; frame < 60; ++frame) {
      stage.step();
      farthest = std::max(farthest, x());
    }
    EXPECT_NEAR(farthest, 6, 0.01);
    EXPECT_FLOAT_EQ(x(), 5);
    EXPECT_FALSE(running.running());
  }
}

Routine countSlowly(std::string& calls) {
  co_await 0.5s;
  calls += " routine";
  co_await 1s;
  calls += " late routine";
}

TEST_F(TimeTest, CancellingSparesWhatIsNotBoundToTheObjectAndDestructionSparesNothing) {
  std::string calls;
  struct Plain : Component {};
  auto* component = thing->add<Plain>();
  for (const Seconds delay : {0.3s, 1.5s}) {
    after(delay, thing, [&] { calls += " bound"; });
    afterUnbound(delay, thing, [&] { calls += " unbound"; });
    component->invokeAfter(delay, [&] { calls += " invoked"; });
  }
  component->startRoutine(countSlowly(calls));
  after(0.1s, thing, [&] {
    cancelTweens(thing);
    after(0.1s, thing, [&] { calls += " restarted"; });
  });
  after(1s, createObject("other"), [&] { destroy(thing); });
  stage.wait(2s);
  EXPECT_EQ(calls, " restarted unbound invoked routine");
}

}  // namespace
}  // namespace ringland
