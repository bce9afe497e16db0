#include <gmock/gmock.h>

#include "persistence/PostOffice.h"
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

/// What lies in the post box of the country in view.
std::vector<std::string> postBoxContent() {
  std::vector<std::string> names;
  for (const ItemBase* mail : Play::get<ItemBase>("post_box")->containerList[0]->items) names.push_back(mail->name());
  return names;
}

TEST(Post, MailWaitsForTheNextBoxWhicheverBoxIsOpenWhenTheGameStarts) {
  enum class Open { sender, receiver, receiverWithMail };
  const std::pair<Open, const char*> cases[] = {{Open::sender, "the sending box open"},
                                                {Open::receiver, "another box open"},
                                                {Open::receiverWithMail, "another box open and full"}};
  for (const auto& [open, story] : cases) {
    SCOPED_TRACE(story);
    Play play("France");
    play.look("post_box");
    if (open != Open::sender) play.tap("post_box/Shut");
    if (open == Open::receiverWithMail) {
      ItemBase* letter = World::instance->GetItemInstance("hanging_bag");
      letter->object()->setPosition(Play::item("post_box")->position() + Vec3(0, 1, 0));
      Play::get<ItemBase>("post_box")->containerList[0]->AddItem(letter);
    }
    play.restart("Hallig");
    play.look(-6.2F);
    play.tap("post_box/Shut");
    play.put("cookie", "post_box");
    play.wait(2s);
    // To look whether it has gone.
    if (open == Open::sender) play.tap("post_box/Shut");

    play.restart("France");
    play.look("post_box");
    // A box that was left open opens when it has been shut; one that holds things has taken the mail already.
    if (open == Open::receiver) play.tap("post_box/Open");
    if (open != Open::receiverWithMail) play.tap("post_box/Shut");
    EXPECT_THAT(postBoxContent(), testing::Contains("cookie"));
    EXPECT_THAT(PostOffice::data->boxContent, testing::IsEmpty());
  }
}

TEST(Post, ABoxBuiltOpenLeavesTheOpenOneNearbyAlone) {
  Play play("India");
  play.look("post_box");
  play.tap("post_box/Shut");
  play.restart("Hallig");
  play.look(-6.2F);
  play.tap("post_box/Shut");
  play.put("cookie", "post_box");
  play.wait(2s);
  play.tap("post_box/Shut");

  // Towards India, until it is built with its box open: the box here must not shut by itself, out of the child's hands.
  const float india = (*std::ranges::find(World::instance->countries, "India", &Country::countryName))->position().x;
  play.look(india / 2);
  play.look(-6.2F);
  EXPECT_EQ(Play::get<ItemBase>("post_box")->containerList[0]->state, Container::State::open);
}

}  // namespace
}  // namespace ringland
