#include <fmt/format.h>
#include <gmock/gmock.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <numeric>
#include <thread>

#include "bake/BakeSupport.h"
#include "platform/App.h"

namespace ringland {
namespace {

namespace fs = std::filesystem;

/// A command line, run beside the test.
class Process {
 public:
  explicit Process(const std::string& command) {
    const std::string line = "exec " + command;
    const char* arguments[] = {"sh", "-c", line.c_str(), nullptr};
    if (posix_spawnp(&id_, "sh", nullptr, nullptr, const_cast<char**>(arguments), environ) != 0) id_ = 0;
  }
  Process(const Process&) = delete;
  ~Process() { terminate(); }

  /// The exit status, or -1 when a signal ended it.
  int wait() {
    int status = -1;
    if (id_) waitpid(std::exchange(id_, 0), &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  int terminate() {
    if (id_) kill(id_, SIGTERM);
    return wait();
  }

 private:
  pid_t id_ = 0;
};

bool eventually(const std::function<bool()>& condition) {
  for (int tries = 0; tries < 300; ++tries) {
    if (condition()) return true;
    std::this_thread::sleep_for(200ms);
  }
  return false;
}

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
  Process server(fmt::format("Xvfb -displayfd 1 -noreset -screen 0 1280x720x24 -fbdir '{0}' >'{0}/display' 2>/dev/null",
                             folder.string()));
  ASSERT_TRUE(eventually([&] { return read("display").ends_with('\n'); }));
  const std::string display = fmt::format("DISPLAY=:{}", std::stoi(read("display")));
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
