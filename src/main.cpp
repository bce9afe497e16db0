/*
 * Turns the command line into options, claims the data folder, then builds app, window and audio
 * and hands control to the window until its loop ends. Standard exceptions thrown on the way reach
 * `main`, which prints them and returns a failing status.
 */
#include <cstdio>
#include <cstdlib>
#include <random>
#include <span>

#include "platform/App.h"
#include "platform/audio/Audio.h"
#include "platform/render/Window.h"
#include "platform/system/FolderLock.h"
#include "platform/system/System.h"
#include "shell/Start.h"

namespace {

using namespace ringland;

struct Arguments {
  AppOptions app{
      .content = App::defaultContent(), .dataFolder = App::defaultDataFolder(), .seed = std::random_device()()};
  // Empty starts the game at the intro.
  std::string country;
};

Arguments parse(std::span<char*> words) {
  Arguments arguments;
  for (std::size_t i = 1; i < words.size(); i += 2) {
    // An option at the end without its value becomes empty text, so `--data` alone is refused like
    // an unknown option.
    const std::string_view option = i + 1 < words.size() ? words[i] : "";
    if (option == "--data") {
      arguments.app.dataFolder = words[i + 1];
    } else if (option == "--country") {
      arguments.country = words[i + 1];
    } else {
      throw std::runtime_error("the options are --data FOLDER and --country NAME");
    }
  }
  return arguments;
}

int play(const Arguments& arguments) {
  // Comes first so that it is released last, after `audio`, `window` and `app` are destroyed.
  const FolderLock lock(arguments.app.dataFolder);
  if (!lock) {
    std::fprintf(stderr, "Ringland: %s\n", FolderLock::busy(arguments.app.dataFolder).c_str());
    System::showMessage("Ringland is open already.");
    return EXIT_FAILURE;
  }
  App app(arguments.app);
  Window window(arguments.app.screenSize);
  Audio audio;
  if (arguments.country.empty()) {
    startAtIntro();
  } else {
    startInWorld(arguments.country);
  }
  window.run(app, audio);
  app.quit();
  return EXIT_SUCCESS;
}

}  // namespace

int main(int count, char** words) try {
  return play(parse(std::span(words, count)));
} catch (const std::exception& error) {
  std::fprintf(stderr, "Ringland: %s\n", error.what());
  return EXIT_FAILURE;
}
