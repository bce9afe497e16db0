#include <fmt/format.h>
#include <gmock/gmock.h>
#include <unistd.h>

#include <numeric>
#include <utility>

#include "bake/BakeSupport.h"
#include "platform/App.h"
#include "support/Process.h"

namespace ringland {
namespace {

namespace fs = std::filesystem;

/// The share of their bytes in which two pictures of the screen differ.
double difference(const std::string& a, const std::string& b) {
  return std::inner_product(a.begin(), a.end(), b.begin(), 0.0, std::plus<>(), std::not_equal_to<>()) / a.size();
}

class RealWindow : public testing::Test {
 protected:
  RealWindow() { fs::create_directories(folder); }
  ~RealWindow() override { fs::remove_all(folder); }

  std::string game(std::string_view environment) const {
    return fmt::format(
        "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER {} '{}' --country Hallig --data '{}' 2>'{}'", environment,
        (App::programFolder() / "ringland").string(), (folder / "data").string(), (folder / "log").string());
  }
  std::string read(const char* name) const { return fs::exists(folder / name) ? baking::readFile(folder / name) : ""; }
  std::string screen() const { return read("Xvfb_screen0"); }

  const fs::path folder = fs::temp_directory_path() / fmt::format("ringland-window-{}", getpid());
};

TEST_F(RealWindow, ADragWithTheMouseScrollsTheWorldAndTerminatingSavesIt) {
  const VirtualScreen server(folder);
  const std::string display = "DISPLAY=" + server.display();
  const std::string empty = screen();

  Process running(game(display));
  std::string before = empty;
  ASSERT_TRUE(eventually([&] {
    const std::string earlier = std::exchange(before, screen());
    return difference(before, empty) > 0.5 && difference(before, earlier) < 0.03;
  })) << read("log");

  const std::string drag = fmt::format(
      "env {} xdotool mousemove 1000 40 mousedown 1 sleep 0.2 mousemove 900 40 sleep 0.2 mousemove 650 40 sleep 0.2 "
      "mousemove 400 40 sleep 0.3 mouseup 1",
      display);
  ASSERT_EQ(Process(drag).wait(), 0);
  EXPECT_TRUE(eventually([&] { return difference(screen(), before) > 0.1; }));

  fs::remove(folder / "data/World.dat");
  EXPECT_EQ(running.terminate(), 0) << read("log");
  EXPECT_TRUE(fs::exists(folder / "data/World.dat"));
}

TEST_F(RealWindow, WithNoDisplayTheGameSaysSoInOneLine) {
  EXPECT_EQ(Process(game("DISPLAY=:9999 WAYLAND_DISPLAY=none SDL_KMSDRM_DEVICE_INDEX=99")).wait(), 1);
  EXPECT_EQ(read("log"), "Ringland: there is no display to open a window on\n");
}

}  // namespace
}  // namespace ringland
