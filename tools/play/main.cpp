/*
 * Runs the game without a window and feeds it commands from a script or standard input. The exit
 * code is 0 only when runCommands() reports success; a busy data folder or an exception gives 1.
 */
#include <CLI/CLI.hpp>
#include <fstream>
#include <iostream>
#include <optional>

#include "platform/system/FolderLock.h"
#include "platform/system/Log.h"
#include "play/Commands.h"

int main(int count, char** arguments) {
  using namespace ringland;

  // Overrides the default country, so that without --country the game starts at the intro.
  PlayOptions options{.country = ""};
  std::string data, script;
  std::vector<int> size{1280, 720};
  CLI::App line("Plays Ringland without a window, one command a line.");
  line.add_option("--data", data, "The data folder; otherwise a temporary one");
  line.add_option("--seed", options.seed);
  line.add_option("--size", size, "WxH")
      ->delimiter('x')
      ->expected(2)
      ->allow_extra_args(false)
      ->check(CLI::Range(64, 8192));
  line.add_option("--country", options.country, "Starts there instead of at the intro");
  line.add_option("--fixture", options.fixture, "Adds the templates of tests/content/NAME.yaml");
  line.add_option("script", script, "Otherwise standard input")->check(CLI::ExistingFile);
  CLI11_PARSE(line, count, arguments);
  options.dataFolder = data;
  options.size = {size[0], size[1]};

  // A temporary folder is no other copy's.
  const std::optional<FolderLock> lock = data.empty() ? std::nullopt : std::make_optional<FolderLock>(data);
  // An empty optional means that no folder was given; a lock that tests false was not obtained. It
  // outlives the Play below, so the folder stays locked until the game has shut down.
  if (lock && !*lock) {
    std::cerr << "ringland-play: " << FolderLock::busy(data) << "\n";
    return 1;
  }
  try {
    Log::setQuiet(true);
    Play play(options);
    std::ifstream file(script);
    return runCommands(play, options.seed, script.empty() ? std::cin : file, std::cout) ? 0 : 1;
  } catch (const std::exception& error) {
    Log::warn("{}", error.what());
    return 1;
  }
}
