/*
 * Plays rounds at a shooting gallery by touch, and checks what becomes of its targets and its
 * moving holders. The fixture opens the curtain before it presses play, since the gallery does not
 * start behind closed curtains. A shot then waits for a filled holder to pass the middle. The
 * gallery is looked up afresh at each use, so the checks also work after a restart.
 */
#include "props/ShootingGallery.h"

#include "support/PropPlay.h"

namespace ringland {
namespace {

class ShootingGallery : public testing::Test {
 protected:
  static ShootingBar& stand() { return *Play::get<ShootingBar>("shooting_gallery"); }
  void openAndStart() {
    play.tap("shooting_gallery/Curtain");
    play.tap("shooting_gallery/PlayButton");
  }
  /// Waits for a target to come to the middle, and taps it.
  ItemBase* shoot() {
    const auto inTheMiddle = [](const ShootingBox* box) {
      // The box must still hold a target and be less than 1 from the stand's centre: 0.9 to either
      // side counts, 1 does not.
      return !box->container->items.empty() && std::abs(box->position().x - stand().position().x) < 1;
    };
    const auto& boxes = stand().shootingBoxes;
    EXPECT_TRUE(play.waitUntil([&] { return std::ranges::any_of(boxes, inTheMiddle); }));
    const ShootingBox* box = *std::ranges::find_if(boxes, inTheMiddle);
    // Noted before the shot, because a hit target leaves its box for the main container.
    ItemBase* target = box->container->items.front();
    play.hold(box, 0.05s);
    return target;
  }

  PropPlay play{"France", "shooting_gallery"};
};

TEST_F(ShootingGallery, ShotTargetsBecomePrizes) {
  play.tap("shooting_gallery/PlayButton");
  EXPECT_FALSE(stand().shootingBarON) << "the curtains are closed";

  // The second round proves that closing the curtain leaves the gallery ready to be opened and
  // started again.
  for (int round = 0; round < 2; ++round) {
    openAndStart();
    EXPECT_TRUE(stand().music->isPlaying());
    play.wait(12s);
    for (const ShootingBox* box : stand().shootingBoxes) {
      EXPECT_LT(std::abs(box->position().x - stand().position().x), 5) << "holders come round again";
    }

    const Ref<ItemBase> prize = shoot();
    play.wait(2s);
    EXPECT_EQ(prize->object()->parent(), stand().mainContainer->object());
    play.drag(prize, PropPlay::roadside(round * 3.F));
    EXPECT_TRUE(prize->parentContainer->IsFloor());

    play.tap("shooting_gallery/CurtainOpenTrigger");
    EXPECT_FALSE(stand().music->isPlaying());
    EXPECT_FALSE(stand().container03->running());
  }
}

TEST_F(ShootingGallery, TargetsAreLockedOnlyDuringAGame) {
  openAndStart();
  const Ref<ItemBase> target = stand().container04->items.front();
  EXPECT_EQ(target->state, ItemBase::State::Static);

  // A second press on the same button ends the game, and the target that was Static can then be
  // dragged off and put back.
  play.tap("shooting_gallery/PlayButton");
  play.drag(target, PropPlay::roadside(0));
  ASSERT_TRUE(target->parentContainer->IsFloor());

  play.put(target->name(), "shooting_gallery/Holder4");
  EXPECT_TRUE(stand().container04->Holds(target));
}

TEST_F(ShootingGallery, QuittingInMidFlightKeepsThePrize) {
  openAndStart();
  // The name is kept rather than the pointer, as the prize is looked for again among the objects
  // present after the restart.
  const std::string prize = shoot()->name();
  const int before = Play::count(prize);
  play.restart();
  play.look("shooting_gallery");

  EXPECT_EQ(Play::count(prize), before);
  ASSERT_EQ(stand().mainContainer->items.size(), 1U);
  EXPECT_EQ(stand().mainContainer->items.front()->state, ItemBase::State::Portable);
  EXPECT_EQ(stand().container01->items.size() + stand().container05->items.size(), 2U) << "moved holders are restored";
}

}  // namespace
}  // namespace ringland
