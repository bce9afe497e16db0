#include <fcntl.h>
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <random>
#include <set>
#include <thread>

#include "persistence/DataFolder.h"
#include "persistence/WorldCheck.h"
#include "persistence/WorldDataService.h"
#include "play/Play.h"
#include "play/RandomPlay.h"
#include "support/Process.h"
#include "vehicles/Crane.h"
#include "vehicles/Rides.h"
#include "vehicles/WheelWorkshop.h"
#include "world/Container.h"
#include "world/Country.h"
#include "world/PortableItem.h"
#include "world/World.h"

namespace ringland {
namespace {

namespace fs = std::filesystem;

void visitEveryCountry(Play& play) {
  std::vector<float> middles;
  for (const Country* country : World::instance->countries) middles.push_back(country->position().x);
  for (const float x : middles) play.look(x);
  play.look(1);
}

/// One line for each container and item, in order.
void outline(const RecordList<ContainerData>& containers, const std::string& path, std::vector<std::string>& lines) {
  for (const auto& container : containers) {
    lines.push_back(fmt::format("{}/{} {}", path, container->name, container->state));
    for (const auto& item : container->items) {
      lines.push_back(fmt::format("{}/{}/{} {:.2f} {:.2f}", path, container->name, item->name, item->xPos, item->yPos));
      outline(item->container, path + "/" + item->name, lines);
    }
  }
}

std::vector<std::string> outline(const WorldData& world = *WorldDataService::data) {
  std::vector<std::string> lines;
  for (const auto& country : world.countries) outline(country->container, country->countryName, lines);
  return lines;
}

/// Where things were at the last save that ended before a kill: the main file, or the autosave when it is newer and
/// was written well after the start (which wrote the last session's copy, or found it as it should be).
std::vector<std::string> lastFinishedSave(const fs::path& folder) {
  const fs::path main = folder / "World.dat", autosave = folder / "World_autosave.dat";
  const auto written = [&](const char* file) { return fs::last_write_time(folder / file); };
  const bool autosaveNewer = written("World_autosave.dat") > written("World.dat") &&
                             written("World_autosave.dat") - written("World_lastsession.dat") > 10s;
  return outline(*deserialize<WorldData>(Files::read(autosaveNewer ? autosave : main).bytes));
}

TEST(Restart, TheRecordsStayTheSameAndTheFilesDoNotGrow) {
  Play play;
  RandomPlay(play, 4).run(60);
  const auto sizeOnDisk = [&play] {
    return fs::file_size(play.dataFolder() / "World.dat") + fs::file_size(play.dataFolder() / "RenewableContainer.dat");
  };
  visitEveryCountry(play);
  const auto records = outline();
  play.restart("Hallig");
  const auto size = sizeOnDisk();

  for (int round = 0; round < 10; ++round) {
    visitEveryCountry(play);
    ASSERT_EQ(outline(), records) << "in round " << round;
    play.restart("Hallig");
    ASSERT_LE(sizeOnDisk(), size) << "in round " << round;
  }
}

struct Placed {
  std::string name, holder;
  Vec2 at;
  bool kept = true;  ///< Its record says all there is of where it is drawn.
};

/// Whether its record says all there is of where it is drawn.
bool keptWhole(const ItemBase& item, const Object& country) {
  for (const Object* above = item.object(); above && above != &country; above = above->parent()) {
    if (above->localScale().x < 0 || above->get<Cargo>() || above->get<Ferriswheel>() || above->get<USAFerrisWheel>() ||
        above->get<LiftingRamp>())
      return false;
  }
  return true;
}

/// Every thing in a country, with what holds it and where it is.
std::vector<Placed> placesIn(std::string_view countryName) {
  const auto country = std::ranges::find(World::instance->countries, countryName, &Country::countryName);
  std::vector<Placed> places;
  if (country == World::instance->countries.end()) return places;
  for (const ItemBase* item : Play::items()) {
    if (!item->object()->isBelow((*country)->object())) continue;
    // What lies in no container is part of another thing, or a plant's fruit, which grows again at each start.
    if (!item->parentContainer || !item->parentContainer->Holds(item)) continue;
    // Where it is drawn: a thing sunk in the water may be drawn on the bottom from an object at the surface.
    const Object* picture = item->portableItem && item->portableItem->spriteHolder
                                ? item->portableItem->spriteHolder.get()
                                : item->object();
    places.push_back(
        {item->name(), item->Holder()->name(), Vec2(picture->position()), keptWhole(*item, *(*country)->object())});
  }
  return places;
}

/// What is in one list and has no counterpart in the other, with the same name and holder at much the same place.
std::vector<std::string> moved(std::vector<Placed> before, std::vector<Placed> after) {
  constexpr float noise = 0.02F;
  // A record keeps where a thing lies, not which way it faces, nor how far a machine has moved its parts: a thing
  // turned round, or riding a crane's hook, a lift or a wheel, comes back as the machine or the thing was made. Such
  // things, and whatever they hold, are left out on both sides.
  std::set<std::string> notKept;
  for (const Placed& thing : before) {
    if (!thing.kept) notKept.insert(thing.name);
  }
  const auto leftOut = [&notKept](const Placed& thing) {
    return !thing.kept || notKept.contains(thing.name) || notKept.contains(thing.holder);
  };
  std::erase_if(before, leftOut);
  std::erase_if(after, leftOut);
  std::vector<std::string> lines;
  for (const Placed& thing : before) {
    const auto same = std::ranges::find_if(after, [&thing](const Placed& other) {
      return other.name == thing.name && other.holder == thing.holder && std::abs(other.at.x - thing.at.x) <= noise &&
             std::abs(other.at.y - thing.at.y) <= noise;
    });
    if (same != after.end()) {
      after.erase(same);
    } else {
      lines.push_back(
          fmt::format("{} in {} at {:.2f}, {:.2f} before", thing.name, thing.holder, thing.at.x, thing.at.y));
    }
  }
  for (const Placed& thing : after) {
    lines.push_back(fmt::format("{} in {} at {:.2f}, {:.2f} after", thing.name, thing.holder, thing.at.x, thing.at.y));
  }
  return lines;
}

/// Rough play that has the cash point push out a note, raises the workshop's lift and taps a thing still being lifted.
TEST(Restart, EveryThingKeepsItsHolderAndPlace) {
  const std::pair<const char*, std::uint64_t> plays[] = {{"USA", 4}, {"Hallig", 9}, {"France", 9}};
  for (const auto& [country, seed] : plays) {
    SCOPED_TRACE(fmt::format("{}, seed {}", country, seed));
    Play play({.country = country, .seed = seed});
    RandomPlay(play, seed).run(500);
    // Rough play may have travelled away, and only the countries near the camera are built.
    const auto look = [&play, country] {
      play.look((*std::ranges::find(World::instance->countries, country, &Country::countryName))->position().x);
      play.wait(5s);
    };
    look();
    const auto before = placesIn(country);
    play.restart(country);
    look();
    EXPECT_THAT(moved(before, placesIn(country)), testing::IsEmpty());
  }
}

/// Runs ringland-play, which saves as fast as it can, and kills it a while after its start or its first save.
void killWhileItSaves(const fs::path& folder, bool waitForASave, std::chrono::microseconds delay) {
  const std::string program = App::programFolder() / "ringland-play", data = folder, script = folder / "script";
  const char* arguments[] = {program.c_str(), "--country", "Hallig", "--data", data.c_str(), script.c_str(), nullptr};
  posix_spawn_file_actions_t silent;
  posix_spawn_file_actions_init(&silent);
  posix_spawn_file_actions_addopen(&silent, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  const auto lastSave = fs::last_write_time(folder / "World.dat");
  pid_t child = 0;
  ASSERT_EQ(posix_spawn(&child, program.c_str(), &silent, nullptr, const_cast<char**>(arguments), environ), 0);
  posix_spawn_file_actions_destroy(&silent);

  while (waitForASave && fs::last_write_time(folder / "World.dat") == lastSave) {
    ASSERT_EQ(waitpid(child, nullptr, WNOHANG), 0) << "it ended by itself";
    std::this_thread::sleep_for(1ms);
  }
  std::this_thread::sleep_for(delay);
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "it ended by itself";
}

/// RINGLAND_KILLS sets how often.
TEST(Restart, BeingKilledAtAnyMomentKeepsTheWorld) {
  const char* wanted = std::getenv("RINGLAND_KILLS");
  const int kills = wanted ? std::stoi(wanted) : 6;
  Play play;
  play.restart();
  play.quit();
  {
    // The apple goes in and out of the basket, so that each save differs from the one before; the drags' releases
    // write the autosave now and then.
    std::ofstream script(play.dataFolder() / "script");
    for (int i = 0; i < 20'000; ++i) {
      script << "focus off\nfocus on\n"
             << (i % 8 == 0   ? "put apple basket\n"
                 : i % 8 == 4 ? "drag apple 400,500\n"
                              : "");
    }
  }

  std::mt19937 chance(1);
  std::set<std::vector<std::string>> seen;
  for (int round = 0; round < kills; ++round) {
    SCOPED_TRACE(round);
    // Later and later, so that the kills come at different places in the play however busy the machine is.
    const std::chrono::microseconds delay(chance() % 200'000 + round * 100'000);
    ASSERT_NO_FATAL_FAILURE(killWhileItSaves(play.dataFolder(), round % 2 == 0, delay));
    const auto saved = lastFinishedSave(play.dataFolder());
    seen.insert(saved);
    play.restart();
    ASSERT_EQ(outline(), saved);
    play.quit();
  }
  EXPECT_GT(seen.size(), 1U) << "the kills all came at the same place in the play";
}

/// Plays a visit with ringland-play, from its start to its end.
void visit(const fs::path& folder, std::string_view commands) {
  const fs::path script = folder.string() + ".script";
  std::ofstream(script) << commands;
  const auto program = App::programFolder() / "ringland-play";
  ASSERT_EQ(Process(fmt::format("'{}' --country Hallig --data '{}' '{}' >/dev/null 2>&1", program.string(),
                                folder.string(), script.string()))
                .wait(),
            0);
  fs::remove(script);
}

bool holdsAnApple(const ItemData& basket) {
  return std::ranges::any_of(basket.container, [](const auto& container) {
    return std::ranges::any_of(container->items, [](const auto& item) { return item->name == "apple"; });
  });
}

bool anAppleIsInTheBasket(const RecordList<ContainerData>& containers) {
  return std::ranges::any_of(containers, [](const auto& container) {
    return std::ranges::any_of(container->items, [](const auto& item) {
      return (item->name == "basket" && holdsAnApple(*item)) || anAppleIsInTheBasket(item->container);
    });
  });
}

TEST(Restart, ACopiedFolderOrALostWorldFileKeepsWhatTheLastVisitLeft) {
  Play play;
  play.quit();
  const fs::path folder = play.dataFolder();
  ASSERT_NO_FATAL_FAILURE(visit(folder, "put apple basket\nquit\n"));
  ASSERT_NO_FATAL_FAILURE(visit(folder, "quit\n"));

  const std::pair<const char*, std::function<void(const fs::path&)>> damages[] = {
      {"nothing", [](const fs::path&) {}},
      {"World.dat deleted", [](const fs::path& copy) { fs::remove(copy / "World.dat"); }},
      {"World.dat cut in half",
       [](const fs::path& copy) { fs::resize_file(copy / "World.dat", fs::file_size(copy / "World.dat") / 2); }},
  };
  for (const auto& [damage, spoil] : damages) {
    SCOPED_TRACE(damage);
    // As a parent moves the game to another computer, or restores a backup.
    const fs::path copy = folder.string() + "-copy";
    ASSERT_EQ(Process(fmt::format("cp -r '{}' '{}'", folder.string(), copy.string())).wait(), 0);
    spoil(copy);
    {
      const Play again({.dataFolder = copy});
      const auto& content = Play::item("basket")->containerList.at(0)->items;
      EXPECT_TRUE(std::ranges::any_of(content, [](const ItemBase* item) { return item->name() == "apple"; }));
    }
    for (const char* file : {"World.dat", "World_autosave.dat", "World_lastsession.dat"}) {
      const auto world = deserialize<WorldData>(Files::read(copy / file).bytes);
      EXPECT_TRUE(anAppleIsInTheBasket(findCountryData(*world, "Hallig")->container)) << file;
    }
    fs::remove_all(copy);
  }
}

}  // namespace
}  // namespace ringland
