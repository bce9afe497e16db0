/*
 * Moves the camera around a world that closes into a ring and checks that countries are built and
 * taken down on the way without losing their contents. `look` puts the camera at an x directly,
 * while `fling` and the finger calls let the camera controller do the moving over many frames. The
 * tests share the singletons `World::instance` and `CameraController::instance`, which they read
 * after starting a `Play`.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <utility>

#include "interaction/CameraController.h"
#include "platform/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/ParticleSystem.h"
#include "play/Play.h"
#include "vehicles/Driving.h"
#include "world/Country.h"
#include "world/Utils.h"
#include "world/World.h"

namespace ringland {
namespace {

float cameraX() { return CameraController::instance->position().x; }
bool isBuilt(const char* country) { return findObject(country) != nullptr; }

/// Swipes across the sky and lets go in full motion. Positive steps move the camera east.
void fling(Play& play, float pixelsPerFrame) {
  // The finger passes the middle of the swipe, x 640, at frame 4: with 30 pixels per frame it runs
  // from 760 to 520. It lifts without a pause, so the camera keeps its speed.
  const auto at = [=](int frame) { return Point::screen({640 + pixelsPerFrame * static_cast<float>(4 - frame), 690}); };
  play.down(0, at(0));
  for (int frame = 1; frame <= 8; ++frame) play.move(0, at(frame));
  play.up();
}

TEST(Ring, EachCountryOpensAtItsFirstView) {
  const std::pair<const char*, float> views[] = {{"Mexico", -580 + 67}, {"USA", -360 + 88.5F}, {"France", -160 + 47},
                                                 {"Hallig", -25},       {"India", 145},        {"Fiji", 275}};
  for (const auto& [country, x] : views) {
    const Play play(country);
    EXPECT_EQ(cameraX(), x) << country;
    EXPECT_EQ(World::instance->activeCountry->name(), country);
    EXPECT_TRUE(World::instance->activeCountry->IsBuilt());
  }
  // The clouds repeat every 100 units, and would jump at the wrap otherwise.
  EXPECT_EQ(std::fmod(World::rightNoMansLandPosition - World::leftNoMansLandPosition, 100), 0);
}

TEST(Ring, CountriesComeAndGoWithTheCameraAndKeepWhatWasDone) {
  Play play("ring");
  play.put("apple", "basket");
  // The limit itself does not build yet: India is missing at 25 and there at 25.1. Hallig goes
  // much later, between 164 and 165, so both exist for a long stretch.
  play.look(25);
  EXPECT_FALSE(isBuilt("India"));
  play.look(25.1F);
  EXPECT_TRUE(isBuilt("India"));

  play.look(164);
  EXPECT_TRUE(isBuilt("Hallig"));
  play.look(165);
  EXPECT_FALSE(isBuilt("Hallig"));
  EXPECT_EQ(Play::count("basket"), 0);

  play.look(-25);
  EXPECT_EQ(Play::holderOf("apple"), "basket");
  // A rebuilt country has to replace its earlier self; one left behind in the list or in the
  // container would make eight.
  EXPECT_EQ(World::instance->countries.size(), 7U);
  EXPECT_EQ(World::instance->container->children().size(), 7U);
}

TEST(Ring, TheActiveVehicleIsNotLostWhenTheCameraLeavesItBehind) {
  Play play("USA");

  const std::string pilot = seatSomeone(play, "helicopter");
  ASSERT_TRUE(Vehicles::activeVehicle);
  const float parked = cameraX();

  // The active helicopter keeps its country built at this distance. Once the pilot is out, the USA
  // is gone at nearly the same x, 101.
  play.look(100);
  EXPECT_TRUE(isBuilt("USA"));
  fling(play, 30);  // Now the pilot gets out, and both look for the ground.
  play.wait(3s);
  play.look(101);
  EXPECT_FALSE(isBuilt("USA"));

  play.look(parked);
  EXPECT_EQ(Play::holderOf("helicopter"), "USA");
  EXPECT_NE(Play::holderOf(pilot), "");
}

TEST(Ring, TemplatesAreFoundByTheirExactName) {
  Play play("ring");
  EXPECT_EQ(World::instance->GetItemInstance("Apple"), nullptr);
  EXPECT_THAT(Play::missing(), testing::Contains("Apple"));

  World::instance->AddDisposableParticle("close_door_small", {1, 2, 0}, nullptr, 999);
  // A `Ref` turns false once its object is gone, which is how the last check sees that the effect
  // has removed itself.
  const Ref<Object> puff = findObject("close_door_small");
  EXPECT_EQ(puff->get<ParticleSystem>()->order, 999);
  play.wait(3s);
  EXPECT_FALSE(puff);
}

TEST(Camera, TheWorldStaysUnderTheFingerAndAFlingBuildsWhatItReaches) {
  Play play("ring");
  // The finger goes 16 units west, so the camera goes 16 east, from -25 to -9.
  play.drag(Point::world(-17, 14.5F), Point::world(-33, 14.5F));
  EXPECT_NEAR(cameraX(), -9, 0.5F);

  play.look(5);
  fling(play, 90);
  // At the release the camera is still short of India's limit, so the country has to be built
  // while the camera coasts.
  ASSERT_FALSE(isBuilt("India"));
  ASSERT_TRUE(play.waitUntil([] { return !CameraController::instance->enable; }));
  EXPECT_TRUE(isBuilt("India"));
}

TEST(Camera, AFlingWrapsInBothDirectionsWithTheOpenSeaInPlace) {
  Play play("ring");
  for (const float east : {1.F, -1.F}) {
    const float from = east > 0 ? World::rightNoMansLandPosition : World::leftNoMansLandPosition;
    play.look(from - east * 18);
    fling(play, east * 60);
    // Measured from the sea and not from the world's origin, because camera and sea must jump
    // together at the wrap, which leaves this distance smooth.
    float overSea = cameraX() - World::instance->noMansLand->position().x;
    for (int frame = 0; frame < 300; ++frame) {
      play.step();
      const float before = std::exchange(overSea, cameraX() - World::instance->noMansLand->position().x);
      // Allows a step of about 0 to 2 units in the direction of the fling: no jump, and no step
      // back beyond rounding.
      ASSERT_NEAR((overSea - before) * east, 1, 1.001F) << "in frame " << frame;
    }
    EXPECT_GT(overSea * east, 3);
    // The camera is now on the other side of x 0 than the seam it started from, so it has wrapped.
    EXPECT_LT(cameraX() * from, 0);
    EXPECT_TRUE(isBuilt(east > 0 ? "Mexico" : "Fiji"));
  }
}

TEST(Camera, TheWidestViewHasNoHolesAndLooksTheSameOnBothSidesOfTheWrap) {
  // A colour to stand out from the scenery: wherever nothing is drawn, the background shows
  // through and is counted.
  constexpr Color32 hole{255, 0, 255};
  Play play({.size = {630, 270}});
  CameraController::instance->targetCamera->background = hole;
  CameraController::instance->startAutoZoom(-26, 0s);
  const auto viewAt = [&play](float x) {
    play.look(x);
    return Graphics::capture().pixels;
  };
  for (float x = World::leftNoMansLandPosition; x < World::rightNoMansLandPosition; x += 60) {
    EXPECT_EQ(std::ranges::count(viewAt(x), hole), 0) << "at " << x;
  }

  const auto west = viewAt(World::leftNoMansLandPosition), east = viewAt(World::rightNoMansLandPosition);
  int different = 0;
  for (size_t i = 0; i < west.size(); ++i) different += std::abs(west[i].r - east[i].r) > 16;
  EXPECT_LT(different, 20);
}

TEST(Camera, WhatTwoFingersCarryGoesRoundTheWorld) {
  Play play("ring");
  play.down(1, "basket");
  play.glide(1, Point::screen({640, 500}));
  play.carry("apple", Point::screen({1270, 500}));
  // Goes on until the camera has been west of -700, which it reaches from the east by wrapping,
  // and has then come back to -600. The clock check ends the loop if the camera stops moving.
  for (bool wrapped = false; !wrapped || cameraX() < -600; wrapped |= cameraX() < -700) {
    play.step();
    ASSERT_LT(Clock::now(), 150);
    for (const ItemBase* item : World::instance->LooseItems()) ASSERT_NEAR(item->position().x, cameraX(), 16);
  }
  // Brings the finger in from the right edge, where it kept the camera scrolling, before anything
  // is dropped.
  play.glide(0, Point::screen({800, 500}));
  play.up(0);
  play.up(1);
  play.wait(2s);
  EXPECT_EQ(World::instance->LooseItems().size(), 0U);
  EXPECT_EQ(Play::holderOf("basket"), "Mexico");
}

TEST(Camera, ZoomsKeepTheBottomEdgeAndShakesLeaveNoTrace) {
  Play play("ring");
  CameraController& rig = *CameraController::instance;
  rig.startAutoZoom(-26, 2s);
  play.wait(0.5s);
  play.hold("640,20", 0.1s);
  rig.SetScreenShake();
  play.step(2);
  EXPECT_NE(cameraX(), -25);
  EXPECT_NEAR(rig.targetCamera->viewAt().min.y, 0, 1e-3F);
  // Shaken again in the middle of the zoom: the offsets must not add up, so the camera has to end
  // at -25 and at the exact zoom.
  rig.SetScreenShake();
  play.wait(2s);
  EXPECT_FALSE(rig.zoomOut);
  EXPECT_EQ(rig.currentZoom, -26);
  EXPECT_NEAR(CameraController::frustrumSize.y, 30.02F, 0.01F);
  EXPECT_NEAR(cameraX(), -25, 1e-3F);

  rig.Shake(0.3F, 0.3F, 1s);
  play.step(2);
  EXPECT_NE(rig.position().y, rig.zoomPosition);
  play.wait(1.1s);
  EXPECT_NEAR(rig.position().y, rig.zoomPosition, 1e-4F);
}

TEST(Utils, ReadsHexColours) {
  // The last two digits are read past: alpha is 255 and not 0xcc = 204.
  EXPECT_EQ(Utils::HexToColor("FF8000cc"), (Color32{255, 128, 0, 255}));
  EXPECT_THROW(Utils::HexToColor("FF80"), std::invalid_argument);
}

}  // namespace
}  // namespace ringland
