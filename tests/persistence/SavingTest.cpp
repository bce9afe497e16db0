/*
 * Plays the game on a data folder and checks what is left on disk and what the next start makes of
 * it. A test takes a snapshot of the files with disk(), changes it in memory, puts it back with
 * setDisk() and starts again; the x of one apple then tells which copy of the world was loaded.
 * The end of a Play is the end of a run, so it matters whether a snapshot is taken inside or after
 * its scope. Failures come from a hook in Files that stays until it is taken out. The two mail
 * tests do without the fixture.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "interaction/CameraController.h"
#include "persistence/DataFolder.h"
#include "persistence/PostOffice.h"
#include "persistence/RenewableItemStorage.h"
#include "persistence/WorldCheck.h"
#include "persistence/WorldDataService.h"
#include "platform/Engine.h"
#include "platform/render/Renderer.h"
#include "platform/system/FolderLock.h"
#include "platform/system/Log.h"
#include "play/Play.h"
#include "shell/UI.h"
#include "support/Process.h"
#include "world/Container.h"
#include "world/Country.h"
#include "world/World.h"

namespace ringland {
namespace {

namespace fs = std::filesystem;
using Disk = std::map<std::string, std::string>;

const std::string mainFile = "World.dat", autosave = "World_autosave.dat", lastSession = "World_lastsession.dat";
const std::string version = "Version.dat", factoryFile = "FactorySetting.dat";
/// Stands for a link to a file that is not there.
const std::string danglingLink = "<a link to nowhere>";

/// A data folder that outlasts the runs of one test. Worlds are told apart by where their apple lies.
class Saving : public testing::Test {
 protected:
  // The apple's place in a newly made world. Tests move it to other places, so this value means
  // that no saved copy was used.
  static constexpr float fresh = -30;

  Saving() { Log::setQuiet(true); }
  ~Saving() override {
    // The hook for faults belongs to the process, not to the fixture, and would go on failing the
    // files of the next test.
    Files::injectFaults();
    fs::remove_all(folder);
  }

  Play start() const { return Play({.fixture = "ring", .dataFolder = folder}); }
  static float appleX() { return Play::item("apple")->position().x; }
  static void moveApple(float x) {
    ItemBase* apple = Play::item("apple");
    apple->targetPosition = {x, 2, 0};
    // Puts the new place into the item's record, so that a serialize() of the world right
    // afterwards contains it.
    apple->SetItemData();
  }

  Disk disk() const {
    Disk files;
    for (const auto& entry : fs::directory_iterator(folder)) files[entry.path().filename()] = Files::read(entry).bytes;
    return files;
  }
  /// All files written at the same moment, but `newest` later by `by`.
  void setDisk(const Disk& files, const std::string& newest = "", std::chrono::seconds by = 1s) const {
    fs::remove_all(folder);
    fs::create_directories(folder);
    // One time for all files, since the order in which they happen to be written must not decide
    // which copy looks newest. An empty `newest` matches no name and leaves them all equal.
    const auto now = fs::file_time_type::clock::now();
    for (const auto& [name, bytes] : files) {
      if (bytes == danglingLink) {
        fs::create_symlink(folder / "gone", folder / name);
        continue;
      }
      std::ofstream(folder / name, std::ios::binary) << bytes;
      fs::last_write_time(folder / name, name == newest ? now + by : now);
    }
  }

  /// The apple is at x 1 in the main file, at 2 in the autosave and at 3 in the last session's copy.
  Disk threeWorlds() const {
    // The three copies are only made in memory. The other files stay as the first start wrote
    // them, and whatever this run still saves at its end does not reach the result.
    const Play play = start();
    Disk files = disk();
    for (float x = 1; const std::string& name : {mainFile, autosave, lastSession}) {
      moveApple(x++);
      files[name] = serialize(*WorldDataService::data);
    }
    return files;
  }
  float loadedFrom(const Disk& files, const std::string& newest = "", std::chrono::seconds by = 1s) const {
    setDisk(files, newest, by);
    const Play play = start();
    // The run ends on return, after the place was read, so a disk() that follows shows what the
    // whole run left.
    return appleX();
  }

  const fs::path folder = fs::temp_directory_path() / ("ringland-" + Random::identifier());
};

TEST_F(Saving, AFirstStartWritesEveryFile) {
  const Play play = start();
  // Taken while the game is still running: the files are there from the start and not only after a
  // save at the end.
  Disk files = disk();
  EXPECT_TRUE(files.contains("RenewableContainer.dat") && files.contains("PostOfficeBox.dat"));
  for (const auto& copy : {autosave, lastSession, std::string("FactorySetting.dat")}) {
    EXPECT_EQ(files[copy], files[mainFile]) << copy;
  }
  EXPECT_EQ(deserialize<VersionData>(files[version])->versionNumber, 10);
  const auto world = deserialize<WorldData>(files[mainFile]);
  EXPECT_EQ(findCountryData(*world, "Mexico")->leftNeighbour, "None");
  EXPECT_EQ(findCountryData(*world, "Hallig")->leftNeighbour, "France");
  EXPECT_EQ(findCountryData(*world, "Fiji")->rightNeighbour, "None");
}

/// The same records, written as another program might.
std::string reencoded(std::string bytes) {
  bytes.replace(5, 4, "\0\0\0\0", 4);  // The header's id, which readers ignore.
  return bytes;
}

TEST_F(Saving, TheFirstSoundCopyIsLoadedAndRepairsTheOthers) {
  const Disk good = threeWorlds();
  const std::string factory = good.at(factoryFile);
  const struct {
    Disk changed;
    std::vector<std::string> removed;
    float apple;
    // Files that have to be equal afterwards. The first is the copy that was loaded, and all are
    // compared with its bytes as they were before the start.
    std::vector<std::string> alike;
    std::string newest;
    // How much later `newest` was written can decide between two sound copies. An autosave one
    // second newer is taken for a trace of copying, and the main file at 1 wins; one that is a
    // minute newer holds play that would be lost, and the autosave at 2 wins.
    std::chrono::seconds by = 1s;
  } cases[] = {
      {{}, {}, 1, {mainFile, lastSession}},
      // After a crash a minute into a visit: the autosave is newer than the last final save.
      {{}, {}, 2, {autosave, mainFile, lastSession}, autosave, 1min},
      {{{lastSession, good.at(mainFile)}}, {}, 2, {autosave, mainFile, lastSession}, autosave, 1min},
      // A copied folder: the autosave was copied last.
      {{}, {}, 1, {mainFile, lastSession, autosave}, autosave},
      {{{lastSession, good.at(mainFile)}}, {}, 1, {mainFile, lastSession, autosave}, autosave},
      {{{autosave, "junk"}}, {}, 1, {mainFile, autosave, lastSession}, autosave},
      {{{autosave, "junk"}, {mainFile, ""}}, {}, 3, {lastSession, mainFile, autosave}, autosave},
      {{}, {}, 1, {mainFile, lastSession}, lastSession},
      {{{mainFile, "junk"}}, {}, 2, {autosave, mainFile, lastSession}},
      {{{mainFile, ""}, {autosave, good.at(autosave).substr(0, 900)}}, {}, 3, {lastSession, mainFile, autosave}},
      {{{mainFile, ""}}, {autosave}, 3, {lastSession, mainFile, autosave}},
      {{}, {autosave, lastSession, factoryFile}, 1, {mainFile, autosave, lastSession}},
      {{}, {lastSession}, 1, {mainFile, lastSession}},
      {{{mainFile, ""}, {autosave, ""}, {lastSession, ""}}, {}, fresh},
      {{}, {mainFile}, 2, {autosave, mainFile, lastSession}},
      {{{mainFile, danglingLink}}, {}, 2, {autosave, mainFile, lastSession}},
      {{{autosave, ""}}, {mainFile}, 3, {lastSession, mainFile, autosave}},
      {{{version, serialize(VersionData{9})}}, {mainFile}, fresh},
      // A missing version file says nothing about the world.
      {{}, {version}, 1, {mainFile, lastSession}},
      {{}, {version, factoryFile}, 1, {mainFile, lastSession}},
      {{{version, serialize(VersionData{9})}}, {}, fresh},
      // An autosave that holds no more than the last session's copy, or the fresh world, is older than the main file,
      // however new it looks.
      {{{autosave, good.at(lastSession)}}, {}, 1, {mainFile, lastSession, autosave}, autosave, 1h},
      {{{autosave, reencoded(good.at(lastSession))}}, {}, 1, {mainFile, lastSession, autosave}, autosave, 1h},
      {{{autosave, factory}}, {}, 1, {mainFile, lastSession, autosave}, autosave, 1h},
      // Without a main file, an autosave that is still the fresh world, or well older than the last session's copy,
      // was left by an older game.
      {{{autosave, factory}}, {mainFile}, 3, {lastSession, mainFile, autosave}},
      {{{autosave, factory}, {mainFile, "junk"}}, {}, 3, {lastSession, mainFile, autosave}, autosave},
      {{}, {mainFile}, 3, {lastSession, mainFile, autosave}, lastSession, 1h},
      {{}, {mainFile}, 2, {autosave, mainFile, lastSession}, lastSession},
      {{{version, serialize(VersionData{11})}}, {}, 1},
      {{{version, "junk"}}, {}, 1},
      {{{"RenewableContainer.dat", "junk"}, {"PostOfficeBox.dat", "junk"}}, {}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(&c - cases);
    Disk files = c.changed;
    // insert() leaves names that are there already, so the changed files take precedence over the
    // good ones.
    files.insert(good.begin(), good.end());
    for (const auto& name : c.removed) files.erase(name);
    EXPECT_EQ(loadedFrom(files, c.newest, c.by), c.apple);

    Disk after = disk();
    EXPECT_EQ(after.size(), good.size());
    for (const auto& name : c.alike) EXPECT_TRUE(after[name] == files.at(c.alike.front())) << name;
    // A version of 9 leads to the fresh world and is raised, whereas 11 loads the main file and
    // must not fall below 10.
    EXPECT_GE(deserialize<VersionData>(after[version])->versionNumber, 10);
    if (c.apple != fresh) {
      EXPECT_TRUE(after[factoryFile] == factory);
    }
    for (const auto& [name, bytes] : after) EXPECT_NE(bytes, "junk") << name;
  }
}

TEST_F(Saving, WhicheverCopyLoadsItHoldsWhatTheLastFinalSaveWrote) {
  const auto visit = [this](std::optional<float> apple = {}) {
    Play play = start();
    if (apple) moveApple(*apple);
    // Makes the final save, the one that a later start has to come back to.
    play.quit();
  };
  const struct {
    const char* story;
    std::function<void()> play;
    float apple;
  } stories[] = {
      {"one visit", [&] { visit(2); }, 2},
      {"two visits",
       [&] {
         visit(2);
         visit();
       },
       2},
      {"an autosave on the way",
       [&] {
         Play play = start();
         moveApple(1);
         WorldDataService::AutoSave();
         moveApple(2);
         play.quit();
         visit();
       },
       2},
      {"a reset",
       [&] {
         // Before the reset the saves of this story have held 2 and 1. Either of them coming back
         // after damage to World.dat would undo the reset.
         visit(2);
         Play play = start();
         moveApple(1);
         WorldDataService::AutoSave();
         play.focus(false);
         WorldDataService::RestoreFactoryData();
         UI::state = UI::State::Overview;  // Where nothing is saved.
       },
       fresh},
  };
  const std::pair<const char*, std::function<void(Disk&)>> damages[] = {
      {"nothing", [](Disk&) {}},
      {"World.dat deleted", [](Disk& files) { files.erase(mainFile); }},
      {"World.dat cut in half", [](Disk& files) { files[mainFile].resize(files[mainFile].size() / 2); }},
  };
  // A copied folder gives its files new times, in any order. A clock set back makes the last final save look older.
  const struct {
    const char* story;
    std::string newest;
    std::chrono::seconds by;
  } times[] = {{"the same times", "", 0s},
               {"World.dat copied last", mainFile, 1s},
               {"the autosave copied last", autosave, 1s},
               {"the last session's copy copied last", lastSession, 1s},
               {"the clock set back", lastSession, 1h}};

  // Each story is played once, and its files are spoiled afresh for every mix of damage and times:
  // 3 * 5 less the 2 skipped, so 13 starts for each of the 4 stories.
  for (const auto& [story, play, apple] : stories) {
    fs::remove_all(folder);
    play();
    const Disk saved = disk();
    for (const auto& [damage, spoil] : damages) {
      for (const auto& [when, newest, by] : times) {
        // Then only the file times tell which copy the game left last.
        if (by == 1h && damage != damages[0].first) continue;
        SCOPED_TRACE(fmt::format("{}, {}, {}", story, damage, when));
        Disk files = saved;
        spoil(files);
        setDisk(files, newest, by);
        {
          const Play loaded = start();
          EXPECT_EQ(appleX(), apple);
        }
        const Disk after = disk();
        EXPECT_TRUE(after.at(mainFile) == after.at(autosave) && after.at(mainFile) == after.at(lastSession));
      }
    }
  }
}

TEST_F(Saving, TheLogTellsWhatWasWrongWithEachCopy) {
  const Disk good = threeWorlds();
  const std::string cut = good.at(autosave).substr(0, 900);
  // Takes the wording from the reader itself, so the expected lines follow when its messages
  // change.
  const auto failure = [](const std::string& bytes) -> std::string {
    try {
      deserialize<WorldData>(bytes);
    } catch (const BadRecord& error) {
      return error.what();
    }
    return "none";
  };
  // The number does not belong to a file: junk in the main file is reported as 01 if there is an
  // autosave, but as 02 if the autosave is missing.
  const std::string first = "01. " + failure("junk"), second = "02. " + failure(cut);
  const struct {
    Disk changed;
    std::vector<std::string> removed;
    std::vector<std::string> lines;
  } cases[] = {
      {{{mainFile, "junk"}}, {}, {first}},
      {{{mainFile, "junk"}, {autosave, cut}}, {}, {first, second}},
      {{{mainFile, "junk"}, {autosave, cut}, {lastSession, "junk"}}, {}, {first, second, "***********"}},
      {{{mainFile, "junk"}, {autosave, cut}}, {lastSession}, {first, "No World_lastsession ----> "}},
      {{{mainFile, "junk"}}, {autosave}, {"No World_autosave ----> ", "02. " + failure("junk")}},
      {{}, {mainFile}, {"No World ----> ", "01. the file is missing"}},
  };
  // The fixture has silenced the log, which is what this test reads.
  Log::setQuiet(false);
  for (const auto& c : cases) {
    SCOPED_TRACE(&c - cases);
    Disk files = c.changed;
    files.insert(good.begin(), good.end());
    for (const auto& name : c.removed) files.erase(name);
    setDisk(files);
    testing::internal::CaptureStderr();
    { const Play play = start(); }
    std::istringstream log(testing::internal::GetCapturedStderr());
    std::vector<std::string> lines;
    for (std::string line; std::getline(log, line);) {
      // Cuts off what stands in front of the message, up to the first colon and space. Of the rest
      // only the three kinds of lines about copies are kept, so other messages do not disturb the
      // comparison.
      line.erase(0, line.find(": ") + 2);
      for (const char* start : {"0", "***", "No World"}) {
        if (line.starts_with(start)) lines.push_back(line);
      }
    }
    EXPECT_EQ(lines, c.lines);
  }
}

TEST_F(Saving, RecordsThatCannotMakeAWorldCountAsUnreadable) {
  const Disk good = threeWorlds();
  const auto hallig = [](WorldData& world) { return findCountryData(world, "Hallig"); };
  // The bytes are well formed in each case; what is wrong is the contents. The autosave, at 2,
  // then has to step in for the main file.
  const std::pair<const char*, std::function<void(WorldData&)>> flaws[] = {
      {"a country without a record", [](WorldData& w) { std::erase(w.countries, findCountryData(w, "USA")); }},
      {"too few containers", [&](WorldData& w) { hallig(w)->container.pop_back(); }},
      {"no containers at sea", [](WorldData& w) { findCountryData(w, "NoMansLand")->container.clear(); }},
      {"no main country", [&](WorldData& w) { hallig(w)->isMainCountry = false; }},
      {"endless neighbours", [](WorldData& w) { findCountryData(w, "Fiji")->rightNeighbour = "India"; }},
      {"a country left out", [&](WorldData& w) { hallig(w)->rightNeighbour = "Fiji"; }},
      {"an item nowhere", [&](WorldData& w) { hallig(w)->container[0]->items[0]->yPos = NAN; }},
      {"a camera nowhere", [&](WorldData& w) { hallig(w)->cameraXPos = INFINITY; }},
  };
  const auto loadedWith = [&](const std::function<void(WorldData&)>& flaw) {
    Disk files = good;
    const auto world = deserialize<WorldData>(files[mainFile]);
    flaw(*world);
    files[mainFile] = serialize(*world);
    return loadedFrom(files);
  };
  for (const auto& [name, flaw] : flaws) EXPECT_EQ(loadedWith(flaw), 2) << name;
  // Another number of countries passes over the sound copies too and gives the fresh world. An odd
  // item name, by contrast, does not cost the player the world: the main file is still used.
  EXPECT_EQ(loadedWith([](WorldData& w) { ++w.availableCountries; }), fresh) << "made for another scene";
  EXPECT_EQ(loadedWith([&](WorldData& w) { hallig(w)->container[0]->items.back()->name = "../../etc/passwd"; }), 1);
}

TEST_F(Saving, NoFailingOperationAndNoDeathLosesTheWorld) {
  const Disk good = threeWorlds();
  Disk damaged = good;
  damaged[mainFile] = damaged[autosave] = "junk";
  // The game ended without its final save a minute into a visit: only the autosave holds the last minute.
  Disk crashed = good;
  crashed[lastSession] = good.at(mainFile);
  const struct {
    const char* run;
    Disk before;
    std::vector<float> mayHave;  // The last is what an undisturbed run leaves.
    std::string newest;
  } runs[] = {{"first start", {}, {fresh, 4, 5}},
              {"later start", good, {1, 4, 5}},
              {"repair", damaged, {3, 4, 5}},
              {"start after a crash", crashed, {2, 4, 5}, autosave}};

  for (const auto& [run, before, mayHave, newest] : runs) {
    for (const bool dies : {false, true}) {
      // `calls` holds the number of file operations in the round before. The fault moves from the
      // first to the last of them, and the round with failing == calls meets no fault at all: with
      // 30 operations, the rounds go from 0 to 30.
      for (int failing = 0, calls = 0; failing <= calls; ++failing) {
        SCOPED_TRACE(fmt::format("{}, {} at call {}", run, dies ? "death" : "failure", failing));
        setDisk(before, newest, 1min);
        calls = 0;
        // A failure hits one operation alone. A death is played as the failure of that operation
        // and of all after it, so nothing more reaches the disk.
        Files::injectFaults([&] { return dies ? calls++ >= failing : calls++ == failing; });
        {
          Play play = start();
          moveApple(4);
          WorldDataService::AutoSave();
          moveApple(5);
          // One failure cannot spoil two saves.
          play.focus(false);
          play.quit();
        }
        // Comes after the block, because the end of the Play belongs to the run and may still
        // write.
        Files::injectFaults();
        const Play next = start();
        // After a death any world that was saved by then will do. With a single failure it has to
        // be 5, as the loss of focus and the end each save it.
        ASSERT_THAT(appleX(), testing::AnyOfArray(dies && failing < calls ? mayHave : std::vector{mayHave.back()}));
      }
    }
  }
}

TEST_F(Saving, AFileFarLargerThanAnyWorldIsNotRead) {
  const Disk good = threeWorlds();
  setDisk(good);
  // One byte more than 64 MiB. The file still begins with the good world, so a reader that stopped
  // at its end would find the apple at 1.
  fs::resize_file(folder / mainFile, (64 << 20) + 1);
  const Play play = start();
  EXPECT_EQ(appleX(), 2);
}

TEST_F(Saving, ASaveTooLargeToBeReadBackKeepsTheLastGoodFile) {
  Play play = start();
  moveApple(4);
  play.focus(false);
  play.focus(true);
  moveApple(5);
  // The bundle alone is as large as a file may be, and the rest of the record comes on top. A save
  // from here on has to give up before it replaces the file with the apple at 4, which the loss of
  // focus wrote.
  findCountryData(*WorldDataService::data, "Hallig")->bundle.assign(Files::largestFile, 'x');
  WorldDataService::AutoSave();
  play.restart();
  EXPECT_EQ(appleX(), 4);
}

TEST_F(Saving, AWorldThatCannotBeReadJustNowIsNotOverwritten) {
  const Disk good = threeWorlds();
  setDisk(good);
  // Nothing can be read during the start, although the copies are sound. By quit() the disk works
  // again, and a save of the world made up in the meantime would destroy the good one.
  Files::injectFaults([] { return true; });
  Play play = start();
  Files::injectFaults();
  play.quit();
  EXPECT_TRUE(disk().at(mainFile) == good.at(mainFile));
}

TEST_F(Saving, ASaveNeverWritesThroughALinkNorIntoALeftOverFile) {
  Disk files = threeWorlds();
  // Without it the start has to make the last session's copy, which is compared below with the
  // main file as it was planted.
  files.erase(lastSession);
  setDisk(files);
  const fs::path outside = folder.string() + "-outside";
  std::ofstream(outside) << "not the game's";
  // A save that simply opened the temporary name would follow the link and overwrite the file
  // outside.
  for (const auto& name : {mainFile, autosave, lastSession, std::string("PostOfficeBox.dat")}) {
    fs::create_symlink(outside, folder / (name + ".tmp"));
  }
  std::ofstream(folder / "RenewableContainer.dat.tmp") << "left over from a save that was cut short";

  Play play = start();
  moveApple(7);
  WorldDataService::AutoSave();
  EXPECT_TRUE(disk().at(autosave) == serialize(*WorldDataService::data));
  PostOffice::AddItem("box", "apple");
  play.focus(false);
  const Disk after = disk();
  EXPECT_TRUE(after.at(mainFile) == serialize(*WorldDataService::data));
  EXPECT_TRUE(after.at(lastSession) == files.at(mainFile));
  EXPECT_TRUE(after.at("RenewableContainer.dat") == serialize(*RenewableItemStorage::data));
  EXPECT_THAT(DataFolder::load<PostBoxData>("/PostOfficeBox.dat")->boxContent, testing::ElementsAre("apple"));
  EXPECT_EQ(Files::read(outside).bytes, "not the game's");
  fs::remove(outside);
  for (const auto& [name, bytes] : after) EXPECT_FALSE(name.ends_with(".tmp")) << name;
}

TEST_F(Saving, ASecondCopyOfTheGameOnOneFolderSaysSoAndTouchesNothing) {
  { const Play play = start(); }
  // The log lies outside the folder, as its growth would otherwise count as a change there.
  fs::create_directories(folder.string() + "-log");
  const fs::path log = folder.string() + "-log/log";
  std::ofstream(folder / "script") << "put apple basket\nfocus off\nquit\n";
  const auto everything = [&] {
    std::map<std::string, std::pair<std::string, fs::file_time_type>> files;
    for (const auto& entry : fs::directory_iterator(folder)) {
      // The times are compared too, so that writing the same bytes again is noticed.
      files[entry.path().filename()] = {Files::read(entry).bytes, entry.last_write_time()};
    }
    return files;
  };
  // The test holds the lock itself and so plays the part of the first copy.
  const FolderLock first(folder);
  ASSERT_TRUE(first);
  const auto before = everything();
  const std::string game = (App::programFolder() / "ringland").string();
  const std::string player = (App::programFolder() / "ringland-play").string();
  // The first command has no display to open, so the refusal must come before the game complains
  // about that: a second line of output would fail the count below.
  const std::string commands[] = {
      fmt::format("env -u DISPLAY -u WAYLAND_DISPLAY '{}' --country Hallig --data '{}'", game, folder.string()),
      fmt::format("'{}' --country Hallig --data '{}' '{}'", player, folder.string(), (folder / "script").string()),
  };

  for (const auto& command : commands) {
    SCOPED_TRACE(command);
    EXPECT_EQ(Process(fmt::format("{} 2>'{}'", command, log.string())).wait(), 1);
    const std::string said = Files::read(log).bytes;
    EXPECT_THAT(said, testing::HasSubstr("another copy of the game is playing with the world in " + folder.string()));
    EXPECT_EQ(std::ranges::count(said, '\n'), 1) << said;
    EXPECT_TRUE(everything() == before);
  }
  fs::remove_all(log.parent_path());
}

TEST_F(Saving, TheGamePlaysWithoutADataFolder) {
  // No folder can be made below /dev/null, as it is no directory, so this run has nowhere to save.
  Play play({.fixture = "ring", .dataFolder = "/dev/null/ringland"});
  play.put("apple", "basket");
  play.focus(false);
  EXPECT_EQ(Play::holderOf("apple"), "basket");
}

TEST_F(Saving, EverythingIsWhereItWasAfterARestart) {
  Play play = start();
  play.put("apple", "basket");
  play.drag("basket", Point::world(-33, 5));
  const Container::State lidAtFirst = Play::item("chest")->containerList[0]->state;
  play.tap("chest");
  play.look(-12.5F);
  const Vec3 apple = Play::item("apple")->position();

  play.restart();
  EXPECT_EQ(Play::holderOf("apple"), "basket");
  EXPECT_LT(glm::distance(Play::item("apple")->position(), apple), 0.01F);
  EXPECT_NE(Play::item("chest")->containerList[0]->state, lidAtFirst);
  EXPECT_EQ(CameraController::instance->position().x, -12.5F);

  // Saves everything first, so the reset has a full set of files to win against.
  play.focus(false);
  WorldDataService::RestoreFactoryData();
  UI::state = UI::State::Overview;  // Where nothing is saved.
  play.restart();
  EXPECT_EQ(appleX(), fresh);
}

TEST_F(Saving, ACarriedItemIsSavedWhereItCameFromEvenIfThatCountryIsCleared) {
  Play play = start();
  play.put("apple", "basket");
  const float basketX = Play::item("basket")->position().x;
  play.carry(Point("basket").shifted(0, -0.4F), Point::screen({1279, 500}));
  // Hallig is gone from the scene while the basket is still held, so at the restart its place can
  // only come from the record.
  ASSERT_TRUE(play.waitUntil([] { return !findObject("Hallig"); }, 60s));
  ASSERT_EQ(Play::holderOf("basket"), "");

  play.restart("Hallig");
  play.look(basketX);
  EXPECT_EQ(Play::holderOf("apple"), "basket");
  EXPECT_EQ(Play::item("basket")->position().x, basketX);
}

TEST_F(Saving, AReleaseAutosavesAtMostEveryTwentySeconds) {
  Play play = start();
  const Disk atFirst = disk();
  play.put("apple", "basket");
  // Waiting saves nothing by itself. The release in put() came too early, and the tap is the first
  // one after the twenty seconds.
  play.wait(20s);
  EXPECT_TRUE(disk() == atFirst);
  play.tap("640,50");
  EXPECT_TRUE(disk().at(autosave) != atFirst.at(autosave));
  EXPECT_TRUE(disk().at(mainFile) == atFirst.at(mainFile));
}

TEST_F(Saving, DispenserCountsAndMailOutlastTheRun) {
  Play play = start();
  RenewableItemStorage::RegisterContainer("tray", nullptr);
  EXPECT_EQ(RenewableItemStorage::RemoveItem("tray"), -1);
  // Registering a known name again neither resets its count of -1 nor adds a second entry; both
  // are checked after the restart.
  RenewableItemStorage::RegisterContainer("tray", nullptr);
  EXPECT_EQ(RenewableItemStorage::AddItem("never registered"), 0);
  EXPECT_EQ(RenewableItemStorage::RemoveItem("never registered"), 0);
  PostOffice::AddItem("box", "apple");
  // Read from the file in the middle of the run: mail is saved at once, without waiting for a save
  // of the world.
  EXPECT_EQ(DataFolder::load<PostBoxData>("/PostOfficeBox.dat")->senderID, "box");

  play.restart();
  EXPECT_EQ(RenewableItemStorage::GetStatus("tray"), -1);
  EXPECT_EQ(std::ranges::count(RenewableItemStorage::data->containerList, "tray", &RenewableContainerData::containerID),
            1);
  EXPECT_THAT(PostOffice::data->boxContent, testing::ElementsAre("apple"));
  World::ResetPostBox();
  play.restart();
  EXPECT_TRUE(PostOffice::data->boxContent.empty());
}

TEST(Mail, ABagOfManyThingsArrivesStackedAsIfEachHadBeenPutInAlone) {
  Play play;
  play.look("post_box");
  PostOffice::data->senderID = "elsewhere";
  PostOffice::data->boxContent.assign(40, "cookie");
  play.tap("post_box/Shut");
  Container& box = *Play::item("post_box")->containerList.at(0);
  ASSERT_EQ(box.items.size(), 40U);
  ASSERT_EQ(box.containerData->items.size(), 40U);
  const auto stacking = [&box] {
    std::vector<std::pair<float, int>> places;
    for (const ItemBase* item : box.items)
      places.emplace_back(item->object()->localPosition().z, item->sortingGroup->order);
    return places;
  };
  const auto delivered = stacking();
  // Sorts the stack anew. If the delivery had placed the things differently from the sorting,
  // their depths or orders would change here.
  box.ResortItems(nullptr);
  EXPECT_EQ(stacking(), delivered);
  // Without differing places the comparison above would prove nothing.
  EXPECT_NE(delivered.front(), delivered.back());
}

TEST(Mail, MoreMailThanABoxCouldHoldIsDroppedAsTheFileIsRead) {
  Play play;
  // Ends the run first, so that no save of its own can replace the planted file.
  play.quit();
  const PostBoxData planted{"elsewhere", std::vector<std::string>(10 * PostOffice::mostMail, "apple")};
  ASSERT_TRUE(DataFolder::save("/PostOfficeBox.dat", planted));
  play.restart();
  // The surplus is gone from the file itself as soon as the game has started.
  EXPECT_EQ(DataFolder::load<PostBoxData>("/PostOfficeBox.dat")->boxContent.size(), PostOffice::mostMail);
  play.look("post_box");
  play.tap("post_box/Shut");
  EXPECT_EQ(Play::item("post_box")->containerList.at(0)->items.size(), PostOffice::mostMail);
  play.restart();
  // The things now come from the saved world, and the mail is not delivered a second time.
  EXPECT_EQ(Play::item("post_box")->containerList.at(0)->items.size(), PostOffice::mostMail);
}

}  // namespace
}  // namespace ringland
