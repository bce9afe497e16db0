#pragma once

#include <fmt/format.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <thread>
#include <utility>

#include "platform/Math.h"

namespace ringland {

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

inline bool eventually(const std::function<bool()>& condition) {
  for (int tries = 0; tries < 300; ++tries) {
    if (condition()) return true;
    std::this_thread::sleep_for(200ms);
  }
  return false;
}

/// An X server with no screen. It keeps its picture in the folder, as "Xvfb_screen0".
class VirtualScreen {
 public:
  explicit VirtualScreen(const std::filesystem::path& folder)
      : server_(fmt::format("Xvfb -displayfd 1 -noreset -screen 0 1280x720x24 -fbdir '{0}' >'{0}/display' 2>/dev/null",
                            folder.string())) {
    if (!eventually([&] { return !!(std::ifstream(folder / "display") >> number_); })) {
      throw std::runtime_error("Xvfb does not start");
    }
  }
  std::string display() const { return fmt::format(":{}", number_); }

 private:
  Process server_;
  int number_ = 0;
};

}  // namespace ringland
