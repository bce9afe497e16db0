/*
 * Plays through countries by finger and checks that their inhabitants can be fed and that cups
 * fill where they should. Every test makes its own Play, scrolls to the things concerned before
 * touching them and then reads the outcome from the props themselves. Food counts as eaten when
 * the Ref to it has turned false, and a cup is judged by its fillLevel.
 */
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/render/ParticleSystem.h"
#include "play/Play.h"
#include "props/BodyParts.h"
#include "props/Liquids.h"
#include "world/Country.h"
#include "world/ItemActions.h"
#include "world/World.h"

namespace ringland {
namespace {

Point mouthOf(const Character& figure) { return Point::world(figure.mouth->position().x, figure.mouth->position().y); }

/// The figures of the country under the camera.
std::vector<Ref<Character>> inhabitants() {
  // Handed out as Refs, which turn false when their object is gone, rather than as raw pointers,
  // because play goes on while the caller walks the list.
  const auto figures = World::instance->activeCountry->object()->allBelow<Character>();
  return {figures.begin(), figures.end()};
}

TEST(Inhabitants, EveryCountryHasSixPeopleAndEveryoneInItCanBeFed) {
  constexpr float sky = 13;

  for (const char* country : {"Mexico", "USA", "France", "Hallig", "India", "Fiji"}) {
    Play play(country);
    int people = 0;
    for (const Character* figure : inhabitants()) {
      people += figure->characterType == Character::CharacterType::human;
      // Disabled and sleeping figures have already been counted as people above; they are only
      // left out of the feeding.
      if (!figure->enable || figure->sleepingState == Character::SleepingState::sleeping) continue;
      const float x = figure->position().x;
      play.look(x);
      const Ref<ItemBase> apple = makeItemAt(World::instance->activeCountry->containerList[0], "apple", {x, sky, 0});
      play.step();
      play.drag(apple, mouthOf(*figure));
      EXPECT_FALSE(apple) << figure->name() << " in " << country;
    }
    EXPECT_GE(people, 6) << country;
  }
}

TEST(Inhabitants, TheTeaSellerDrinksHisOwnTea) {
  Play play("India");
  play.look("tea_stall");
  const Cup* glass = Play::get<Cup>("tea_stall/tea_glass");
  play.carry("tea_kettle", Point(glass).shifted(0.6F, 1.6F));
  ASSERT_TRUE(play.waitUntil([glass] { return glass->fillLevel == Cup::FillLevel::full; }, 3s));
  EXPECT_TRUE(glass->smokeParticle->isPlaying());
  // The kettle is still on finger 0 after the carry. It is taken 2.3 to the side before it is let
  // go, so that it does not come down at the glass.
  play.glide(0, Point(glass).shifted(2.3F, 0.3F));
  play.up();
  play.wait(1s);
  play.drag(glass, mouthOf(*Play::get<Character>("ravi")));
  EXPECT_EQ(glass->fillLevel, Cup::FillLevel::empty);
}

TEST(Inhabitants, HalligsSinkAndTapFillCups) {
  for (const auto& [source, cupName] : {std::pair{"sink", "cup_red"}, {"water_tap", "cup_green"}}) {
    Play play("Hallig");
    play.look(source);
    const Cup* cup = Play::get<Cup>(cupName);
    play.drag(cup, Play::item(source)->containerList[0]);
    play.tap(source);
    EXPECT_TRUE(play.waitUntil([cup] { return cup->fillLevel == Cup::FillLevel::full; }, 3s)) << source;
  }
}

TEST(Inhabitants, TheHenLaysAnEggThatTheFarmerEats) {
  Play play("Hallig");
  play.look("nest");
  play.drag("hen", "nest");
  play.wait(2.5s);
  const Ref<ItemBase> egg = Play::get<Chicken>("hen")->egg;
  ASSERT_TRUE(egg);
  play.drag(egg, mouthOf(*Play::get<Character>("hinnerk")));
  EXPECT_FALSE(egg);
}

}  // namespace
}  // namespace ringland
