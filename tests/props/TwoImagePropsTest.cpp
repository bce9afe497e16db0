/*
 * Checks props that have one picture for being carried and another for lying, and what happens to
 * things placed on them. The first test takes each prop from its place to a hand, through a
 * restart and back again, and asks at each stage which picture is visible. The second compares a
 * towel with a suitcase while each has a cup on it.
 */
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "play/Play.h"
#include "props/TwoImageProps.h"

namespace ringland {
namespace {

TEST(TwoImageProps, TheyLookTheSameCarriedAndHeldAndOtherwiseWhenPutDown) {
  const struct {
    const char *item, *bearer, *carried, *lying;
  } cases[] = {{"book", "frauke", "Unfolded", "Picture"},
               {"treasure_map", "frauke", "Unfolded", "Picture"},
               {"towel", "amara", "Picture", "Unfolded"},
               {"suitcase", "amara", "Standing", "Picture"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item);
    const auto showsOnly = [&c](const char* shown, const char* hidden) {
      const Object* picture = Play::find(std::string(c.item) + "/" + shown);
      // The shown picture must have its full size of 1, so a change still in progress fails, and
      // the other must not be found.
      return picture && picture->localScale() == Vec2{1} && !Play::find(std::string(c.item) + "/" + hidden);
    };
    Play play("playroom");
    play.look(c.bearer);
    const Vec3 home = Play::item(c.item)->position();
    EXPECT_TRUE(showsOnly(c.lying, c.carried));

    play.carry(c.item, Point(std::string(c.bearer) + "/RightHand").shifted(0.4F, 0.4F));
    play.wait(0.5s);
    EXPECT_TRUE(showsOnly(c.carried, c.lying));
    play.up();
    play.wait(1s);
    play.restart();
    play.wait(0.5s);
    EXPECT_EQ(Play::holderOf(c.item), c.bearer);
    EXPECT_TRUE(showsOnly(c.carried, c.lying));

    play.drag(c.item, Point::world(home.x, home.y + 0.5F));
    EXPECT_TRUE(showsOnly(c.lying, c.carried));
  }
}

TEST(TwoImageProps, ATowelKeepsItsLoadAndASuitcaseShedsIt) {
  Play play("playroom");
  play.look(25);
  play.put("cup_red", "towel");
  play.carry(Point("towel").shifted(1.1F, 0), Point::world(27, 2));
  // An empty towel changes to Picture when carried, but with the cup on it stays unfolded.
  EXPECT_TRUE(Play::find("towel/Unfolded"));
  play.up();
  play.wait(1s);
  EXPECT_EQ(Play::holderOf("cup_red"), "towel");

  play.put("cup_red", "suitcase");
  ASSERT_EQ(Play::holderOf("cup_red"), "suitcase");
  play.drag(Point("suitcase").shifted(0, -0.4F), Point::world(33, 2));
  // Moving the suitcase drops the cup, which then belongs to the country itself.
  EXPECT_EQ(Play::holderOf("cup_red"), "Hallig");
}

}  // namespace
}  // namespace ringland
