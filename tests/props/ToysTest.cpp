/*
 * Checks toys by touching them and reading their angles, sprites, animations and contents. Several
 * tests repeat the same moves, because a toy has to come back to its first state and work again.
 * The pinata test goes through the sweets list that the class shares, and eats it empty between
 * hits so that each count starts from zero.
 */
#include "props/Toys.h"

#include "platform/render/Rig.h"
#include "platform/render/SpriteRenderer.h"
#include "support/PropPlay.h"

namespace ringland {
namespace {

TEST(DentistChair, TiltsWithItsPatientAndBack) {
  PropPlay play("USA", "dentist_chair");
  const Object& seat = *Play::get<Chair_Dentist>("dentist_chair")->seat;
  const Ref<ItemBase> patient = play.bring("ole");
  play.put("ole", "DentistContainer");
  ASSERT_EQ(patient->parentContainer->name(), "DentistContainer");

  // One tap tilts the seat and the next brings it back, twice over. The remainder makes an angle
  // of 325 read as -35.
  for (const float angle : {-35.F, 0.F, -35.F, 0.F}) {
    play.tap("dentist_chair");
    EXPECT_NEAR(std::remainder(seat.angle(), 360.F), angle, 0.1F);
    EXPECT_NEAR(std::remainder(patient->object()->angle(), 360.F), angle, 0.1F);
  }
}

TEST(Monkey, DoesItsTricksInTurnAndFinishesEach) {
  PropPlay play("India", "monkey");
  const Rig& rig = *Play::get<Monkey>("monkey")->skeletonAnimation;
  const Point monkey = Point::screen(Point("monkey").pixel());
  for (const char* trick : {"first_animation", "second_animation", "first_animation"}) {
    play.hold(monkey, 0.05s);
    play.wait(0.5s);
    // This touch comes in the middle of the trick and must be ignored. If it counted, the first
    // round would already show second_animation.
    play.tap(monkey);
    EXPECT_EQ(rig.current(), trick);
  }
  play.drag(monkey, PropPlay::roadside(0));
  EXPECT_LT(Play::item("monkey")->position().y, 1);
}

TEST(GreenScreen, GoesRoundItsPictures) {
  PropPlay play("USA", "green_screen");
  const GreenScreen& screen = *Play::get<GreenScreen>("green_screen");
  // Two full rounds and the start of a third: with three pictures, presses runs from 0 to 6, and 6
  // gives picture 0 again.
  for (std::size_t presses = 0; presses <= 2 * screen.Screens.size(); ++presses) {
    EXPECT_EQ(screen.spriteRenderer->sprite, screen.Screens[presses % screen.Screens.size()]);
    play.tap("green_screen");
  }
}

TEST(Pinata, BreaksAtTheThirdHitAndHangsAgainWhenItsSweetsAreGone) {
  PropPlay play("Mexico", "pinata");
  const Pinata& pinata = *Play::get<Pinata>("pinata");
  const auto& sweets = Pinata::pinataSweets;
  const auto eatAll = [&] {
    // Loops over a copy, because eating a sweet takes it out of the shared list.
    for (const Object* sweet : std::vector(sweets)) consumeItem(sweet->get<ItemBase>());
    play.step(2);
  };

  for (int round = 0; round < 2; ++round) {
    play.hold("pinata/Hit", 0.03s);
    // Follows the first hit too closely to count, so there is still just one sweet.
    play.hold("pinata/Hit", 0.03s);
    EXPECT_EQ(sweets.size(), 1U) << "the second hit came too soon";
    EXPECT_GT(std::abs(pinata.pinataObject->angle()), 0.01F) << "it swings";
    play.wait(1s);
    // After a second's pause this one counts as the second hit. The next tap below is the third,
    // which breaks the pinata.
    play.tap("pinata/Hit");
    eatAll();

    play.tap("pinata/Hit");
    // Strikes the pinata once more straight after the third hit, and must not bring out a further
    // sweet.
    play.tap("pinata/Hit");
    EXPECT_TRUE(pinata.isBroken);
    ASSERT_EQ(sweets.size(), 1U);
    play.drag(sweets.front(), PropPlay::roadside(0));
    EXPECT_EQ(Play::holderOf(sweets.front()->name()), "Mexico");

    eatAll();
    // With the last sweet eaten the pinata is back, which the second round depends on.
    EXPECT_TRUE(pinata.pinataSprite->running());
  }
}

TEST(Lid, ComesOffItsBoxAndHidesTheContentAgain) {
  PropPlay play("France", "gift_box");
  const Container& inside = *Play::get<ItemBase>("gift_box")->containerList.front();
  for (int round = 0; round < 2; ++round) {
    EXPECT_FALSE(inside.running());
    play.drag("gift_lid", PropPlay::roadside(3));
    EXPECT_TRUE(inside.running());
    play.put("gift_lid", "gift_box/Rim");
    EXPECT_EQ(Play::holderOf("gift_lid"), "gift_box");
  }
  // Taken off again at once, before the box has hidden what it holds: it stays open.
  play.drag("gift_lid", PropPlay::roadside(3));
  play.carry("gift_lid", "gift_box/Rim");
  play.up();
  ASSERT_EQ(Play::holderOf("gift_lid"), "gift_box");
  play.down(0, "gift_lid");
  play.glide(0, PropPlay::roadside(3));
  play.up();
  // Leaves time for a hiding begun by the brief closing to take effect, had it not been called
  // off.
  play.wait(1s);
  EXPECT_TRUE(inside.running());
}

}  // namespace
}  // namespace ringland
