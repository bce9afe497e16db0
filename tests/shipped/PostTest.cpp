#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "play/Play.h"
#include "world/Container.h"
#include "world/Country.h"
#include "world/World.h"

namespace ringland {
namespace {

TEST(Post, MailTravelsThroughEveryCountryAndOutlastsARestart) {
  Play play("Mexico");
  play.look("post_box");
  ItemBase* parcel = World::instance->GetItemInstance("hanging_bag");
  parcel->object()->setPosition(Play::item("post_box")->position() + Vec3(0, -3.6F, 0));
  World::instance->activeCountry->containerList[0]->AddItem(parcel);
  play.tap("post_box/Shut");

  for (const char* next : {"USA", "France", "Hallig", "India", "Fiji"}) {
    SCOPED_TRACE(next);
    play.drag("hanging_bag", Point::world(Play::item("post_box")->position().x, 1));
    const int before = Play::count("hanging_bag");
    play.put("hanging_bag", "post_box");
    ASSERT_EQ(Play::count("hanging_bag"), before - 1);

    play.restart(next);
    play.look("post_box");
    ASSERT_EQ(Play::holderOf("post_box"), next);
    play.tap("post_box/Shut");
    ASSERT_EQ(Play::holderOf("hanging_bag"), "post_box");
  }
}

}  // namespace
}  // namespace ringland
