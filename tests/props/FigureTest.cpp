/*
 * Tests the figures of the playroom, people and animals alike: eyes, mouths, hands, hats, sitting,
 * diving, riding and laying. The small helpers look a figure or item up by name at each call,
 * which keeps them usable after a restart, and give the points to which food and clothes are
 * brought. carry leaves the finger down, so that a reaction can be seen while a thing is held,
 * whereas drag also lets go. Several tests check again after play.restart() that what was worn,
 * held or eaten is kept.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/Engine.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "play/Invariants.h"
#include "play/Play.h"
#include "props/BodyParts.h"

namespace ringland {
namespace {

using Water = PortableItem::WaterBehaviour;

// Matches the exact clip name in the list of sounds. That list does not outlive a restart, on
// which the hat test relies.
bool heard(const char* clip) { return std::ranges::count(Play::sounds(), clip) > 0; }
Character* figure(const char* name) { return Play::get<Character>(name); }
Point mouthOf(const char* name) {
  return Point::world(figure(name)->mouth->position().x, figure(name)->mouth->position().y);
}
Point eyesOf(const char* name) { return figure(name)->eyes; }
// Names the slot that directly holds the item, such as "Head", where Play::holderOf names the
// figure or country around it. The item must lie in a container, since parentContainer is followed
// unchecked.
std::string slotOf(const char* item) { return Play::item(item)->parentContainer->name(); }

TEST(Figure, BlinksAndLooksAfterTheFinger) {
  Play play("playroom");
  const CharacterEyes* eyes = figure("frauke")->eyes;
  // A blink has to start within 2.1 seconds and be over 0.3 seconds later.
  EXPECT_TRUE(play.waitUntil([&] { return eyes->closedEyes->active() && !eyes->openEyes->active(); }, 2.1s));
  EXPECT_TRUE(play.waitUntil([&] { return eyes->openEyes->active(); }, 0.3s));

  play.carry("apple", eyesOf("frauke").shifted(2.5F, 2));
  EXPECT_GT(eyes->sprites->localPosition().x, 0.04F);
  EXPECT_GT(eyes->sprites->localPosition().y, 0.03F);
  // Six units to the side is too far to be looked at, so the eyes return to the middle although
  // the finger is still down.
  play.glide(0, eyesOf("frauke").shifted(6, 2));
  play.wait(1.1s);
  EXPECT_EQ(eyes->sprites->localPosition(), Vec3{0});
}

TEST(Figure, EatsWhatSuitsItAndShutsItsMouthAfterwards) {
  const struct {
    const char *food, *eater;
    bool eaten;
  } cases[] = {
      {"apple", "ole", true}, {"apple", "frauke", true}, {"clover", "sheep", true}, {"clover", "amara", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.food) + " for " + c.eater);
    Play play("playroom");
    play.look(c.eater);
    play.carry(c.food, mouthOf(c.eater));
    // The open mouth is read while the food is still held before it; a figure that will not eat
    // the food keeps its mouth shut.
    EXPECT_EQ(figure(c.eater)->mouth->open->active(), c.eaten);
    play.up();
    play.wait(1.5s);
    EXPECT_FALSE(figure(c.eater)->mouth->open->active());
    EXPECT_EQ(heard("eating"), c.eaten);
    play.restart();
    // Eaten food stays gone after the restart, while the clover that amara refused is still there
    // once.
    EXPECT_EQ(Play::count(c.food), c.eaten ? 0 : 1);
  }
}

TEST(Figure, TurnsRedForAWhileAfterAChiliWithOrWithoutSteam) {
  for (const bool hasSteam : {true, false}) {
    Play play("playroom");
    const Ref<ParticleSystem> steam = Play::get<ParticleSystem>("frauke/steam_pot");
    // The Ref turns false once its object is destroyed, so the checks below read "no steam"
    // instead of following a dead pointer.
    if (!hasSteam) destroy(steam);
    const auto* face = figure("frauke")->face->get<SpriteRenderer>();

    play.drag("pepper", mouthOf("frauke"));
    play.wait(2s);
    EXPECT_NEAR(face->color.g, 0.35F, 0.01F);
    EXPECT_EQ(steam && steam->isPlaying(), hasSteam);
    // Eight seconds after the chili, 2 + 6, the face must be back to the default colour.
    play.wait(6s);
    EXPECT_EQ(face->color, Color{});
    EXPECT_FALSE(steam && steam->isPlaying());
  }
}

TEST(Figure, ReachesSteadilyAndHoldsOneThingInEachHand) {
  Play play("playroom");
  const CharacterHand* left = figure("frauke")->leftHand;
  play.carry("apple", Point(left).shifted(-0.2F, 0.5F));
  play.wait(0.5s);
  // The wait is meant to fail: for a whole second the arm may not stray more than 0.1 degrees from
  // -35. The half second before it gives the arm time to get there.
  EXPECT_FALSE(play.waitUntil([&] { return std::abs(left->armTranform->localAngle() + 35) > 0.1F; }, 1s));
  play.up();
  play.wait(1s);
  EXPECT_NEAR(left->armTranform->localAngle(), 0, 0.1F);

  play.drag("umbrella", "frauke/RightHand");
  play.drag("book", "frauke/LeftHand");
  // Held by the country means lying loose: the apple that was reached for is in neither hand.
  EXPECT_EQ(Play::holderOf("apple"), "Hallig");
  play.restart();
  EXPECT_EQ(slotOf("book"), "LeftHand");
  EXPECT_EQ(slotOf("umbrella"), "RightHand");
  EXPECT_TRUE(Play::find("umbrella/Held"));
  EXPECT_EQ(brokenInvariants(), std::vector<std::string>{});
}

TEST(Figure, OnlyAWideHatHidesTheHair) {
  Play play("playroom");
  play.drag("bobble_hat", mouthOf("ole"));
  EXPECT_EQ(slotOf("bobble_hat"), "Head");
  EXPECT_FALSE(Play::find("ole/Hair"));
  EXPECT_TRUE(heard("pop"));

  play.restart();
  EXPECT_FALSE(Play::find("ole/Hair"));
  // The hat is still on after the restart, but being put back on by loading must not sound like
  // being put on by hand.
  EXPECT_FALSE(heard("pop"));

  play.drag("crown", eyesOf("ole"));
  // Dropped at the same point as the crown, yet it goes to a slot of its own and does not push the
  // crown off, as the crown did the bobble hat.
  play.drag("sunglasses", eyesOf("ole"));
  EXPECT_EQ(slotOf("crown"), "Head");
  EXPECT_EQ(slotOf("sunglasses"), "Spectacles");
  EXPECT_EQ(Play::holderOf("bobble_hat"), "Hallig");
  EXPECT_TRUE(Play::find("ole/Hair"));
}

TEST(Figure, SitsAndSleepsAlsoAfterARestart) {
  Play play("playroom");
  play.drag("frauke", "chair");
  play.drag("ole", "bed");
  // The first run looks at the poses just taken, the second at those restored by the restart.
  for (int run = 0; run < 2; ++run) {
    play.wait(3s);
    EXPECT_EQ(figure("frauke")->positionState, Character::PositionState::sitting);
    EXPECT_NEAR(figure("frauke")->object()->localPosition().y, -0.7F, 0.01F);
    EXPECT_NEAR(figure("ole")->spriteHolder->localAngle(), 90, 0.1F);
    // Three seconds are longer than the 2.1 within which a waking figure blinks, so the eyes are
    // shut in sleep and not by a blink.
    EXPECT_FALSE(play.waitUntil([] { return figure("ole")->eyes->openEyes->active(); }, 3s));
    play.restart();
  }

  play.drag("ole", Point::world(-31, 4));
  play.drag("frauke", Point::world(-27, 4));
  EXPECT_NEAR(figure("ole")->spriteHolder->localAngle(), 0, 0.1F);
  EXPECT_TRUE(play.waitUntil([] { return figure("ole")->eyes->openEyes->active(); }, 0.3s));
  EXPECT_NEAR(figure("frauke")->leftLeg->object()->localAngle(), 0, 0.1F);
}

TEST(Figure, OpensWideAtTheDentist) {
  Play play("playroom");
  play.look(25);
  play.drag("amara", "dentist_seat");
  // No food is near; the seat alone opens the mouth, and leaving it closes it again.
  EXPECT_TRUE(figure("amara")->mouth->open->active());
  play.drag("amara", Point::world(23, 4));
  EXPECT_FALSE(figure("amara")->mouth->open->active());
}

TEST(Figure, DivesAsDeepAsItsGogglesAllow) {
  Play play("playroom");
  play.look(68);
  play.drag("diving_goggles", eyesOf("sera"));
  play.drag("sera", Point::world(74, 4.5F));
  EXPECT_EQ(figure("sera")->waterBehaviour, Water::Hover);
  play.drag("diving_bell", eyesOf("sera"));
  play.wait(3s);
  EXPECT_EQ(figure("sera")->waterBehaviour, Water::Sink);
  play.drag("diving_bell", Point::world(64, 2));
  play.wait(3s);
  // She swims rather than hovers once the bell is off, so the bell must have taken the place of
  // the goggles.
  EXPECT_EQ(figure("sera")->waterBehaviour, Water::Swim);
  EXPECT_GT(figure("sera")->mouth->position().y, figure("sera")->currentWaterline) << "her head is above the water";
}

TEST(Horse, CarriesItsRiderAndLooksWhereItIsLed) {
  Play play("playroom");
  play.look(25);
  play.drag("amara", "horse/Saddle");
  const auto lead = [&](float x) {
    play.carry(Point("horse").shifted(0, -1), Point::world(x, 4));
    // Read before the finger is lifted, as the horse turns while it is being led.
    const float facing = figure("horse")->object()->scale().x;
    play.up();
    play.wait(1s);
    return facing;
  };
  EXPECT_EQ(lead(22), -1);
  // Led on from 22 to 24 the horse keeps -1, and back to 19 it turns to 1, so -1 is the scale for
  // going right.
  EXPECT_EQ(lead(24), -1);
  EXPECT_EQ(lead(19), 1);
  EXPECT_EQ(Play::holderOf("amara"), "horse");
  EXPECT_TRUE(heard("horseNeigh"));
}

TEST(Hen, LaysOnlyWhenLeftInPeaceAndLeavesATakenEggAlone) {
  Play play("playroom");
  play.look(25);
  const Point away = Point::world(17, 3);
  play.drag("hen", "nest");
  // Takes the hen off at once; the 3 seconds that follow would be enough for an egg if she were
  // still laying.
  play.drag(Point("hen").shifted(0, 0.4F), away);
  play.wait(3s);
  EXPECT_EQ(Play::count("egg"), 0);

  play.drag("hen", "nest");
  play.wait(2.5s);
  ASSERT_TRUE(Play::find("egg"));
  play.drag("egg", Point::world(23.5F, 2.4F));
  // The place is noted before the hen is moved, to show that her leaving does not drag along or
  // remove an egg already taken from the nest.
  const Vec3 place = Play::item("egg")->position();
  play.drag(Point("hen").shifted(0, 0.4F), away);
  EXPECT_EQ(Play::item("egg")->position(), place);
  play.restart();
  EXPECT_EQ(Play::count("egg"), 1);
}

}  // namespace
}  // namespace ringland
