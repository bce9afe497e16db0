/*
 * Tests bells, music boxes and above all the record player. A record dropped on the player stops
 * being an item while it plays: its count is 0 and playingRecord gives its name. A tap ends the
 * tune and gives the record back as an item, which may then lie in either of two places, rest or
 * container, both read by onLid. Records lying there do not start by themselves when the country
 * is built again, and most of the later tests check this bookkeeping after taps, leaving and
 * restarts.
 */
#include "props/Music.h"

#include "persistence/Records.h"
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
    // The state is checked before each tap and the expectation turned over after it, so the first
    // check sees how the machine starts. The pair is copied by the outer loop, which lets on be
    // changed.
    for (int tap = 0; tap < 4; ++tap, on = !on) {
      EXPECT_EQ(Play::get<MusicMachine>(name)->musicLoop->isPlaying(), on) << name;
      play.tap(name);
    }
  }
}

TEST(RecordPlayer, PlaysEachRecordsOwnTuneAndGivesItBack) {
  PropPlay play("USA", "record_player");
  const AudioSource& music = *Play::get<Vinylplayer>("record_player")->musicLoop;
  // Collects the clips by address, so equal tunes count once. Yellow is played first and last:
  // seven rounds must give six clips.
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
    // place starts at -9 and grows before it is used, so the records land at -7, -5 and so on up
    // to 5, each with room of its own.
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
  // The tap has to give back a record that was still playing when its country was left.
  play.tap("record_player");
  EXPECT_EQ(Play::count("vinylrecord_pink"), 1);
}

using Names = std::vector<std::string>;

/// The records lying on the player's lid, laid in its slot or given back, from left to right.
std::vector<const ItemBase*> onLid(const Vinylplayer& player) {
  std::vector<const ItemBase*> records;
  for (const Container* place : {player.rest.get(), player.container.get()}) {
    for (const ItemBase* record : place->items) {
      // A place can have empty entries, which are skipped.
      if (record) records.push_back(record);
    }
  }
  // From left to right, so that comparing each record with the one before it covers all
  // neighbours.
  std::ranges::sort(records, {}, [](const ItemBase* record) { return record->position().x; });
  return records;
}

Names namesOnLid(const Vinylplayer& player) {
  Names names;
  for (const ItemBase* record : onLid(player)) names.push_back(record->name());
  // Sorted by name, so that a comparison does not depend on which record lies to the left.
  std::ranges::sort(names);
  return names;
}

TEST(RecordPlayer, ARecordLaidOnItWhilstAnotherPlaysIsPlayedByTheTapThatStopsThat) {
  PropPlay play("USA", "record_player");
  const auto* player = Play::get<Vinylplayer>("record_player");
  play.drag("vinylrecord_pink", "record_player");
  play.drag("vinylrecord_blue", "record_player");
  // Laying on the second record does not interrupt the first; it just waits.
  ASSERT_EQ(player->playingRecord(), "vinylrecord_pink");

  play.tap("record_player");
  // A single tap does both: pink is given back and the waiting blue starts.
  EXPECT_EQ(player->playingRecord(), "vinylrecord_blue");
  EXPECT_TRUE(player->musicLoop->isPlaying());
  EXPECT_TRUE(PropPlay::heard("recordBlue"));
  EXPECT_EQ(namesOnLid(*player), Names{"vinylrecord_pink"});

  // The one given back plays once it is lifted and put in again.
  play.tap("record_player");
  // Pink still lies on the lid but was given back, not newly laid on, so this tap only stops the
  // music.
  EXPECT_FALSE(player->musicLoop->isPlaying());
  play.drag("vinylrecord_pink", PropPlay::roadside(-4));
  play.drag("vinylrecord_pink", "record_player");
  EXPECT_EQ(player->playingRecord(), "vinylrecord_pink");
  // The one that plays counts 0 and the other 1, so a sum of 1 means that neither was lost nor
  // doubled.
  EXPECT_EQ(Play::count("vinylrecord_pink") + Play::count("vinylrecord_blue"), 1);
}

TEST(RecordPlayer, ItsLidHoldsNoMoreThanItShowsAndEveryRecordStaysWithinReach) {
  PropPlay play("USA", "record_player");
  const Names records{"vinylrecord_blue", "vinylrecord_pink", "vinylrecord_yellow"};
  const auto expectAllInReach = [&records](const char* when) {
    // Fetched at each call, since the checks also run after a restart.
    const auto& player = *Play::get<Vinylplayer>("record_player");
    const auto lid = onLid(player);
    EXPECT_LE(lid.size(), 2U) << when;
    for (size_t i = 1; i < lid.size(); ++i) {
      // Neighbours need three quarters of a width between them, so that each can still be seen and
      // gripped. With an empty or single lid the loop does not run.
      EXPECT_GE(lid[i]->position().x - lid[i - 1]->position().x, 0.75F * lid[i]->size.x)
          << when << ": one hides another";
    }
    std::vector<const ItemBase*> fallen;
    for (const std::string& record : records) {
      // Gathers only those lying loose in the country; the playing record has no item to ask for.
      if (Play::count(record) == 1 && Play::holderOf(record) == "USA") fallen.push_back(Play::item(record));
    }
    for (size_t i = 0; i < fallen.size(); ++i) {
      for (size_t j = i + 1; j < fallen.size(); ++j) {
        const Vec3 apart = fallen[i]->position() - fallen[j]->position();
        // Two records clash only when they are close in both directions. For a size of 1 by 1, 0.5
        // across and 0.4 up fails, while 0.8 across passes at any height.
        EXPECT_FALSE(std::abs(apart.x) < 0.75F * fallen[i]->size.x && std::abs(apart.y) < 0.5F * fallen[i]->size.y)
            << when << ": " << fallen[i]->name() << " and " << fallen[j]->name() << " lie on one another";
      }
    }
    for (const std::string& record : records) {
      const bool playing = player.playingRecord() == record;
      // Ties the two ways of existing together: a record either plays and has no item, or has
      // exactly one.
      EXPECT_EQ(Play::count(record), playing ? 0 : 1) << when << ' ' << record;
      if (playing) continue;
      EXPECT_THAT(Play::holderOf(record), testing::AnyOf("record_player", "USA", "record_rack"))
          << when << ' ' << record;
      EXPECT_TRUE(Camera::main()->viewAt().contains(Vec2(Play::item(record)->position()))) << when << ' ' << record;
    }
  };
  play.drag("vinylrecord_pink", "record_player");
  play.drag("vinylrecord_blue", "record_player");
  play.tap("record_player");
  expectAllInReach("first tap");
  play.drag("vinylrecord_pink", "record_player");
  play.drag("vinylrecord_yellow", "record_player");
  expectAllInReach("laid on");
  play.tap("record_player");
  expectAllInReach("second tap");
  const auto* player = Play::get<Vinylplayer>("record_player");
  // Of the two laid on while blue played, pink came first and is the one to play.
  EXPECT_EQ(player->playingRecord(), "vinylrecord_pink");
  const Names lid = namesOnLid(*player);

  play.restart();
  play.look("record_player");
  play.wait(1s);
  expectAllInReach("restart");
  // The old pointer belongs to the time before the restart and must not be used any more.
  player = Play::get<Vinylplayer>("record_player");
  EXPECT_EQ(player->playingRecord(), "vinylrecord_pink");
  EXPECT_EQ(namesOnLid(*player), lid);

  // With no room left on the lid, it falls beside the one given back before.
  play.tap("record_player");
  expectAllInReach("third tap");

  // Two laid in at once lie side by side, and neither plays.
  play.drag("vinylrecord_blue", PropPlay::roadside(-6));
  // The lid has to be clear first, or the two put in next would not be the only ones on it.
  EXPECT_THAT(onLid(*player), testing::IsEmpty());
  // Puts both into the slot before any time passes, which dragging one after the other could not
  // do: the first would already be playing.
  for (const char* record : {"vinylrecord_green", "vinylrecord_purple"}) makeItemIn(player->container, record);
  play.wait(1s);
  EXPECT_EQ(player->playingRecord(), "");
  EXPECT_EQ(namesOnLid(*player), (Names{"vinylrecord_green", "vinylrecord_purple"}));
  expectAllInReach("two at once");
}

TEST(RecordPlayer, ARecordGivenBackIntoTheSlotOfAnOlderWorldStaysSilent) {
  PropPlay play("USA", "record_player");
  auto* player = Play::get<Vinylplayer>("record_player");
  // Writes the record into the slot's stored data without going through a drop, and leaving and
  // returning then builds the player from that data. A record found in the slot this way must lie
  // there silent.
  player->container->containerData->items.push_back(
      std::make_shared<ItemData>(ItemData{.container = {}, .name = "vinylrecord_pink"}));
  play.leaveAndReturnTo("record_player");
  player = Play::get<Vinylplayer>("record_player");
  EXPECT_EQ(player->playingRecord(), "");
  EXPECT_EQ(namesOnLid(*player), Names{"vinylrecord_pink"});
  // Lifting it out and dropping it in again is what makes it play.
  play.drag("vinylrecord_pink", PropPlay::roadside(-4));
  play.drag("vinylrecord_pink", "record_player");
  EXPECT_EQ(player->playingRecord(), "vinylrecord_pink");
}

TEST(RecordPlayer, HoldsWhatIsSeenInItWhenItsCountryIsBuiltAgain) {
  PropPlay play("USA", "record_player");
  // Either name may be left empty, for nothing playing or nothing lying there. The name and the
  // sound are checked together, so a player that names a record but stays silent fails.
  const auto expectToHear = [&play](const char* playing, const char* lying) {
    const auto* player = Play::get<Vinylplayer>("record_player");
    EXPECT_EQ(player->playingRecord(), std::string_view(playing));
    EXPECT_EQ(player->musicLoop->isPlaying(), *playing != 0);
    EXPECT_EQ(namesOnLid(*player), *lying ? Names{lying} : Names{});
  };
  play.drag("vinylrecord_pink", "record_player");
  play.tap("record_player");
  play.drag("vinylrecord_blue", "record_player");
  expectToHear("vinylrecord_blue", "vinylrecord_pink");

  // First the country alone is left and built again, then the whole game is restarted; both must
  // bring back the same playing and lying records.
  play.leaveAndReturnTo("record_player");
  expectToHear("vinylrecord_blue", "vinylrecord_pink");
  play.restart();
  play.look("record_player");
  play.wait(1s);
  expectToHear("vinylrecord_blue", "vinylrecord_pink");

  play.drag("vinylrecord_pink", PropPlay::roadside(-4));
  // With pink out of the way nothing waits to follow, so the tap leaves blue lying and the player
  // silent.
  play.tap("record_player");
  expectToHear("", "vinylrecord_blue");
  play.leaveAndReturnTo("record_player");
  // Building the country again must not start the record that was given back.
  expectToHear("", "vinylrecord_blue");
  EXPECT_EQ(Play::count("vinylrecord_pink") + Play::count("vinylrecord_blue"), 2);

  // Lifted and put back, it plays again.
  play.drag("vinylrecord_blue", "record_player");
  expectToHear("vinylrecord_blue", "");
}

}  // namespace
}  // namespace ringland
