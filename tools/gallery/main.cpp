// Writes every screen of a country, and a panorama of them all, by day and by night.
#include <fmt/format.h>

#include "interaction/CameraController.h"
#include "platform/Engine.h"
#include "platform/render/Graphics.h"
#include "platform/system/Log.h"
#include "play/Play.h"
#include "world/Country.h"
#include "world/World.h"

namespace ringland {
namespace {

/// West to east, in rows that fit a monitor.
Screenshot joined(const std::vector<Screenshot>& screens) {
  // Needs at least one screen, and all of them the size of the first.
  constexpr int columns = 3;
  const int width = screens.front().width, height = screens.front().height, count = static_cast<int>(screens.size());
  // The number of rows is rounded up: 5 screens take (5 + 2) / 3 = 2 rows, and the sixth cell
  // keeps its initial pixels.
  Screenshot all{width * columns, height * ((count + columns - 1) / columns)};
  all.pixels.resize(static_cast<std::size_t>(all.width) * all.height);
  for (int i = 0; i < count; ++i) {
    for (int row = 0; row < height; ++row) {
      std::copy_n(&screens[i].pixels[row * width], width,
                  &all.pixels[(i / columns * height + row) * all.width + i % columns * width]);
    }
  }
  return all;
}

void photograph(const std::filesystem::path& folder, const std::string& name) {
  Play play(name.c_str());
  setActive(findObject("BackButton"), false);
  const float middle = World::instance->activeCountry->position().x;
  const float stride = CameraController::frustrumSize.x;
  // Rounded up so that no strip at the edge is lost: a country 50 wide, seen 20 at a time, takes 3
  // screens.
  const int count = static_cast<int>(std::ceil(World::instance->activeCountry->size.x / stride));

  for (const char* time : {"day", "night"}) {
    std::vector<Screenshot> screens;
    for (int i = 0; i < count; ++i) {
      // Centres the row of screens on the country: 3 screens stand at -1, 0 and 1 strides from the
      // middle, 2 screens at -0.5 and 0.5.
      play.look(middle + stride * (static_cast<float>(2 * i + 1 - count) / 2));
      play.wait(0.5s);
      screens.emplace_back(Graphics::capture()).save(folder / fmt::format("{}-{}-{}.png", name, time, i + 1));
    }
    joined(screens).save(folder / fmt::format("{}-{}.png", name, time));
    // The first pass keeps the light that Play starts with. This darkens the world for the second,
    // after which it affects no picture.
    World::instance->SetTimeOfDay(World::TimeOfDay::nightTime);
  }
}

}  // namespace
}  // namespace ringland

int main(int count, char** arguments) {
  using namespace ringland;
  try {
    // An option such as --help is no folder to fill with pictures.
    if (count < 2 || arguments[1][0] == '-') throw std::runtime_error("usage: ringland-gallery FOLDER [COUNTRY...]");
    // With only a folder given, both ends are equal and the list is empty, so countryNames fills
    // it.
    std::vector<std::string> countries(arguments + 2, arguments + count);
    if (countries.empty()) countries.assign(std::begin(countryNames), std::end(countryNames));
    Log::setQuiet(true);
    std::filesystem::create_directories(arguments[1]);
    // Each country gets a Play of its own. The first exception ends the run with 1, but pictures
    // already saved remain.
    for (const std::string& country : countries) photograph(arguments[1], country);
  } catch (const std::exception& error) {
    Log::warn("{}", error.what());
    return 1;
  }
}
