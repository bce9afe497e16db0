/*
 * Runs wheels, a hinge and collisions on the track prefab and checks where the bodies are after
 * simulated time. The fixture's members initialise in declaration order, so the stage exists
 * before the track is put on it, and the track before its parts are looked up. Tests then change
 * an object or a body and let the stage run before they measure.
 */
#include "platform/physics/Body.h"

#include <gtest/gtest.h>

#include "platform/physics/Collider.h"
#include "support/Stage.h"

namespace ringland {
namespace {

struct Bodies : testing::Test {
  Stage stage{"bodies"};
  Object* track = instantiate(Resources::load("Bodies/track"));
  Object* cart = findObject("Cart");
  Object* front = findObject("Front");
};

struct Bumps : Component {
  std::string against;
  void onCollision(Collider& other) override { against = other.name(); }
};

TEST_F(Bodies, ACartLandsOnItsSpringsAndAPositiveMotorDrivesItLeft) {
  const Bumps* bumps = front->add<Bumps>();
  stage.wait(2s);
  EXPECT_EQ(bumps->against, "Road");
  EXPECT_NEAR(front->position().y, 0.5, 0.02);
  EXPECT_NEAR(cart->position().y, -0.05, 0.04);

  front->get<WheelJoint>()->setMotorSpeed(360);
  front->get<WheelJoint>()->useMotor(true);
  stage.wait(3s);
  // 360 degrees a second is 2π radians; times the wheel radius of 0.5 that is 3.14, negative
  // because the cart goes left.
  EXPECT_NEAR(cart->get<Body>()->velocity().x, -glm::radians(360.F) * 0.5F, 0.05);
}

TEST_F(Bodies, MovingAndMirroringTheObjectTakesTheWheelsAlong) {
  stage.wait(2s);
  cart->setX(100);
  cart->setLocalScaleX(-1);
  stage.wait(1s);
  EXPECT_NEAR(cart->position().x, 100, 0.1);
  // Mirrored, the front wheel stands to the left of the cart, at 100 - 2.
  EXPECT_NEAR(front->position().x, 98, 0.1);
  EXPECT_NEAR(cart->angle(), 0, 2);
}

TEST_F(Bodies, AHingedBodySwingsAboutItsAnchorWhereverItIsPut) {
  Object* bob = findObject("Bob");
  stage.step();
  track->setX(30);
  bob->get<Body>()->applyImpulse({4, 0});
  stage.wait(0.4s);
  EXPECT_GT(bob->position().x, 30.5);
  // The hinge has moved with the track to (30, 8), and the bob keeps its distance of 2 while it
  // swings.
  EXPECT_NEAR(glm::distance(Vec2(bob->position()), Vec2(30, 8)), 2, 0.02);

  bob->setActive(false);
  bob->setActive(true);
  stage.wait(30s);
  EXPECT_NEAR(bob->position().x, 30, 0.05);
}

TEST_F(Bodies, ACartAtRestGoesOnWhenItIsPushedOrLosesTheRoad) {
  Body* body = cart->get<Body>();
  // Losing the road comes last, because the cart has nothing to rest on afterwards.
  const struct {
    const char* waking;
    std::function<void()> wake;
  } wakings[] = {
      {"an impulse",
       [body] {
         body->applyImpulse({20, 0});
       }},
      {"a speed",
       [body] {
         body->setVelocity({-2, 0});
       }},
      {"no road", [] { findObject("Road")->get<Collider>()->setEnabled(false); }},
  };
  for (const auto& waking : wakings) {
    // The long wait lets the cart settle, so the movement measured below comes from the waking.
    stage.wait(30s);
    const Vec2 before = cart->position();
    waking.wake();
    stage.wait(0.5s);
    EXPECT_GT(glm::distance(Vec2(cart->position()), before), 0.5F) << waking.waking;
  }
}

}  // namespace
}  // namespace ringland
