/*
 * Plays scenes with taps, drags and waits, then reads the tint of an item's picture to tell
 * whether a light reaches it. Night is one state of the whole world, while tints depend on where
 * items and lamps stand. The free helpers read whatever the current `Play` has built, so one must
 * exist before they are called. Two further tests check the colour arithmetic by numbers.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/render/SpriteRenderer.h"
#include "play/Play.h"
#include "world/World.h"

namespace ringland {
namespace {

Color32 tintOf(const std::string& item) {
  return Color32::from(Play::get<SpriteRenderer>(item + "/Picture")->material().color);
}
// Meaningful at night only: by day nothing has to carry `colorNight`, so a true result then says
// nothing about a lamp.
bool isLit(const std::string& item) { return tintOf(item) != World::instance->colorNight; }
bool shows(const char* object) { return Play::find(object) != nullptr; }

TEST(Light, ALampBringsTheNightAndLightsWhatIsNearIt) {
  Play play("ring");
  play.tap("street_lamp");
  ASSERT_TRUE(World::isNight());
  EXPECT_THAT(Play::sounds(), testing::Contains("switchLamp").Times(1));
  EXPECT_TRUE(shows("NightSky"));
  EXPECT_TRUE(isLit("pebble"));
  EXPECT_FALSE(isLit("chest") && isLit("lantern"));

  // The pebble leaves the light and the apple enters it while the night goes on, so tints must
  // follow a drop, not just the switch.
  play.drag("pebble", Point::world(-27.5F, 6.5F));
  play.drag("apple", Point::world(-35, 5));
  EXPECT_TRUE(isLit("apple"));
  EXPECT_FALSE(isLit("pebble"));

  play.tap("street_lamp");
  EXPECT_FALSE(World::isNight() || shows("NightSky"));
  for (const char* item : {"apple", "pebble", "basket", "table_lamp"}) EXPECT_EQ(tintOf(item), Color32{}) << item;
}

TEST(Light, ATableLampSwitchesTheNightAndDarkensNothingByDay) {
  Play play("ring");
  play.tap("table_lamp");
  ASSERT_TRUE(World::isNight());
  play.drag("table_lamp", Point::world(-28, 3));
  EXPECT_TRUE(World::isNight() && isLit("apple"));

  play.tap("table_lamp");
  ASSERT_FALSE(World::isNight());
  play.drag("pebble", Point::world(-24, 5));
  EXPECT_EQ(tintOf("pebble"), Color32{});
  EXPECT_EQ(tintOf("apple"), Color32{});
}

TEST(Light, ALampIsSwitchedByATapNotByAMoveAndThenLandsSilently) {
  Play play("ring");
  Play::sounds();
  // A drag of 0.3 units counts as a move and one of 0.2 still as a tap, so the limit must stay
  // between them.
  play.drag("table_lamp", Point("table_lamp").shifted(0.3F, 0));
  EXPECT_FALSE(World::isNight());
  EXPECT_THAT(Play::sounds(), testing::Contains("dropItemGround"));

  play.drag("table_lamp", Point("table_lamp").shifted(0.2F, 0));
  EXPECT_TRUE(World::isNight());
  // Reading the sounds has to empty the list, or the landing of the first drag would still be
  // found here.
  EXPECT_THAT(Play::sounds(), testing::Not(testing::Contains("dropItemGround")));
}

TEST(Light, ALanternShinesOnlyAtNightAndOnlyWhileItIsOn) {
  Play play("ring");
  play.drag("table_lamp", Point::world(-33, 1.5F));
  play.tap("lantern");
  EXPECT_FALSE(World::isNight() || shows("lantern/Glow"));

  // Round 0 goes from day to night; round 1 taps twice, through a day into a second night. The
  // lantern must stay switched on through that day.
  for (int night = 0; night < 2; ++night) {
    if (night > 0) play.tap("street_lamp");
    play.tap("street_lamp");
    EXPECT_TRUE(shows("lantern/Glow") && isLit("chest"));
  }
  play.tap("lantern");
  play.look(-24);
  EXPECT_TRUE(World::isNight());
  EXPECT_FALSE(isLit("chest"));
}

TEST(Light, ACountryBuiltAtNightHasItsLightsOnNearTheView) {
  Play play("ring");
  play.tap("street_lamp");
  play.look(300);
  play.look(-40);
  EXPECT_TRUE(isLit("pebble"));
  EXPECT_FALSE(isLit("seashell"));
  play.look(-10);
  EXPECT_TRUE(isLit("seashell"));
}

TEST(Light, FadesToTheColourOfTheNight) {
  const Play play("ring");
  constexpr Color32 night{100, 100, 100, 128}, light{200, 200, 200, 255};
  World::instance->colorNight = night;
  // Half the time is gone, so the colour is halfway: 200 + (100 - 200) * 2 / 4 = 150. Alpha does
  // not fade but is the night's 128 at once.
  EXPECT_EQ(World::instance->GetCurrenColor(4, 2, light), (Color32{150, 150, 150, 128}));
  EXPECT_EQ(World::instance->GetCurrenColor(0, 0, light), (Color32{200, 200, 200, 128}));
  EXPECT_EQ(World::instance->GetCurrenColor(4, 5, light), night);
  // Green starts at 50, already below the night's 100; that gives the whole night colour, though
  // just 1 of 4 has passed.
  EXPECT_EQ(World::instance->GetCurrenColor(4, 1, {200, 50, 200}), night);
}

TEST(Light, AFloatColourIsClampedAndCutToWholeSteps) {
  // Cut, not rounded: 0.5 * 255 = 127.5 gives 127, and 0.999 * 255 = 254.7 gives 254.
  EXPECT_EQ(Color32::from({0.5F, 1.5F, -1, 0.999F}), (Color32{127, 255, 0, 254}));
  for (int step = 0; step < 256; ++step) {
    const Color32 grey{std::uint8_t(step), std::uint8_t(step), std::uint8_t(step), 255};
    EXPECT_EQ(Color32::from(grey), grey) << step;
  }
}

TEST(Light, TheTrafficLightRunsThroughItsCycleOnceHoweverOftenItIsTappedAndSilently) {
  Play play("ring");
  play.tap("street_lamp");
  play.look(20);
  Play::sounds();
  // Counted from the first tap, with 0.05 s for every hold, the checks come at 0.15, 0.6, 4.05 and
  // 4.4 s, and green is due at 5.45 s. Had the tap at 4.4 s begun the cycle anew, red would show
  // then.
  const std::pair<Seconds, const char*> phases[] = {{0.1s, "Yellow"}, {0.4s, "Red"}, {3.4s, "Red"}, {0.3s, "Yellow"}};
  for (const auto& [wait, light] : phases) {
    play.hold("traffic_light", 0.05s);
    play.wait(wait);
    EXPECT_TRUE(Play::find(std::string("traffic_light/") + light)) << light << " at " << Clock::now();
  }
  EXPECT_GT(tintOf("beach_ball").r, tintOf("beach_ball").g);
  play.hold("traffic_light", 0.05s);
  play.wait(1s);
  EXPECT_TRUE(shows("traffic_light/Green"));
  EXPECT_GT(tintOf("beach_ball").g, tintOf("beach_ball").r);
  EXPECT_THAT(Play::sounds(), testing::Not(testing::Contains("signalChange")));
}

TEST(Light, TheSignalsOfTheUSAAnswerATap) {
  Play play("USA");
  const std::pair<const char*, const char*> signals[] = {{"traffic_light", "traffic_light/Red"},
                                                         {"pedestrian_light", "pedestrian_light/Walk"},
                                                         {"spotlight", "spotlight/Light"}};
  for (const auto& [signal, light] : signals) {
    play.look(signal);
    EXPECT_FALSE(shows(light));
    play.tap(signal);
    EXPECT_TRUE(shows(light)) << light;
  }
}

}  // namespace
}  // namespace ringland
