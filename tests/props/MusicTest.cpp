#include "props/Music.h"

#include "support/PropPlay.h"

namespace ringland {
namespace {

TEST(Bells, RingAtEveryTap) {
  const struct {
    const char *country, *bell, *clip;
  } cases[] = {{"France", "counter_bell", "counterBell"},
               {"Hallig", "door_bell", "doorBell"},
               {"India", "silver_bell", "silverBell"}};
  for (const auto& c : cases) {
    PropPlay play(c.country, c.bell);
    for (int tap = 0; tap < 2; ++tap) {
      play.tap(c.bell);
      EXPECT_TRUE(PropPlay::heard(c.clip)) << c.bell;
    }
  }
}

TEST(MusicBoxes, TapsSwitchThemFromTheStateTheyStartIn) {
  for (auto [country, name, on] : {std::tuple{"India", "music_box", false}, {"France", "barrel_organ", true}}) {
    PropPlay play(country, name);
    for (int tap = 0; tap < 4; ++tap, on = !on) {
      EXPECT_EQ(Play::get<MusicMachine>(name)->musicLoop->isPlaying(), on) << name;
      play.tap(name);
    }
  }
}

TEST(RecordPlayer, PlaysEachRecordsOwnTuneAndGivesItBack) {
  PropPlay play("USA", "record_player");
  const AudioSource& music = *Play::get<Vinylplayer>("record_player")->musicLoop;
  std::set<const Clip*> tunes;
  float place = -9;
  for (const std::string colour : {"yellow", "pink", "blue", "green", "purple", "orange", "yellow"}) {
    const std::string record = "vinylrecord_" + colour;
    play.drag(record, "record_player");
    EXPECT_EQ(Play::count(record), 0);
    EXPECT_TRUE(music.isPlaying()) << colour;
    tunes.insert(music.clip);

    play.tap("record_player");
    EXPECT_FALSE(music.isPlaying());
    play.drag(record, PropPlay::roadside(place += 2));
    EXPECT_EQ(Play::holderOf(record), "USA");
  }
  EXPECT_EQ(tunes.size(), 6U);

  play.restart();
  play.look("record_player");
  EXPECT_EQ(Play::count("vinylrecord_yellow"), 1);
  EXPECT_FALSE(Play::get<Vinylplayer>("record_player")->hasRecord);
}

TEST(RecordPlayer, ARecordLeftPlayingIsNotLost) {
  PropPlay play("USA", "record_player");
  play.drag("vinylrecord_pink", "record_player");
  play.leaveAndReturnTo("record_player");
  play.tap("record_player");
  EXPECT_EQ(Play::count("vinylrecord_pink"), 1);
}

using Names = std::vector<std::string>;

TEST(RecordPlayer, ATapStopsItThoughAnotherRecordLiesWaitingOnIt) {
  PropPlay play("USA", "record_player");
  const auto* player = Play::get<Vinylplayer>("record_player");
  play.drag("vinylrecord_pink", "record_player");
  play.drag("vinylrecord_blue", "record_player");
  ASSERT_EQ(player->playingRecord(), "vinylrecord_pink");

  play.tap("record_player");
  EXPECT_EQ(player->playingRecord(), "");
  EXPECT_FALSE(player->musicLoop->isPlaying());
  EXPECT_EQ(Play::count("vinylrecord_pink") + Play::count("vinylrecord_blue"), 2);

  // The one that waited plays once it is lifted and put back.
  play.drag("vinylrecord_blue", PropPlay::roadside(-4));
  play.drag("vinylrecord_blue", "record_player");
  EXPECT_EQ(player->playingRecord(), "vinylrecord_blue");
}

TEST(RecordPlayer, HoldsWhatIsSeenInItWhenItsCountryIsBuiltAgain) {
  PropPlay play("USA", "record_player");
  const auto expectToHear = [&play](const char* playing, const char* lying) {
    const auto* player = Play::get<Vinylplayer>("record_player");
    EXPECT_EQ(player->playingRecord(), std::string_view(playing));
    EXPECT_EQ(player->musicLoop->isPlaying(), *playing != 0);
    Names inSlot;
    for (const ItemBase* record : player->container->items) inSlot.push_back(record->name());
    EXPECT_EQ(inSlot, *lying ? Names{lying} : Names{});
  };
  play.drag("vinylrecord_pink", "record_player");
  play.tap("record_player");
  play.drag("vinylrecord_blue", "record_player");
  expectToHear("vinylrecord_blue", "vinylrecord_pink");

  play.leaveAndReturnTo("record_player");
  expectToHear("vinylrecord_blue", "vinylrecord_pink");
  play.restart();
  play.look("record_player");
  play.wait(1s);
  expectToHear("vinylrecord_blue", "vinylrecord_pink");

  play.drag("vinylrecord_pink", PropPlay::roadside(-4));
  play.tap("record_player");
  expectToHear("", "vinylrecord_blue");
  play.leaveAndReturnTo("record_player");
  expectToHear("", "vinylrecord_blue");
  EXPECT_EQ(Play::count("vinylrecord_pink") + Play::count("vinylrecord_blue"), 2);

  // Lifted and put back, it plays again.
  play.drag("vinylrecord_blue", "record_player");
  expectToHear("vinylrecord_blue", "");
}

}  // namespace
}  // namespace ringland
