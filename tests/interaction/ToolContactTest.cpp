/*
 * Carries one seed bag over a garden bed and over another bag, low and high, and checks after each
 * move whether it pours. The steps build on each other: over the other bag the state left by the
 * bed must persist.
 */
#include <gtest/gtest.h>

#include "platform/render/ParticleSystem.h"
#include "play/Play.h"
#include "props/Plants.h"

namespace ringland {
namespace {

TEST(ToolContact, ASeedBagIsStartedAndStoppedByTheFieldBelowItAlone) {
  Play play;
  play.look("garden_bed");
  const Ref<SeedBag> bag = Play::get<SeedBag>("seeds_flower");
  // Heights count from 1.4 above the bed's position: 2 more pours, 6 more does not.
  const float bedTop = Play::find("garden_bed")->position().y + 1.4F;
  // The bag pours from a little to the left of where it is held.
  const auto over = [](const char* name, float height) {
    return Point::world(Play::find(name)->position().x + 0.5F, height);
  };
  const auto pours = [&bag] { return bag->particle->isPlaying(); };

  play.carry(bag, over("garden_bed", bedTop + 2));
  EXPECT_TRUE(pours());
  play.glide(0, over("seeds_vegetable", bedTop + 2));
  EXPECT_TRUE(pours()) << "over something that is not a field";
  play.glide(0, over("garden_bed", bedTop + 6));
  EXPECT_FALSE(pours()) << "too high above the field";
  play.glide(0, over("seeds_vegetable", bedTop + 6));
  EXPECT_FALSE(pours()) << "over something that is not a field";
  play.up();
}

}  // namespace
}  // namespace ringland
