#pragma once

#include <fcntl.h>
#include <unistd.h>

namespace ringland {

/// Drops what is written to standard error while it lives. The system's sound and window libraries print a page of
/// complaints where a device is missing; the game says so in one line.
class QuietErrors {
 public:
  QuietErrors() {
    const int nowhere = open("/dev/null", O_WRONLY);
    dup2(nowhere, STDERR_FILENO);
    close(nowhere);
  }
  ~QuietErrors() {
    dup2(errors_, STDERR_FILENO);
    close(errors_);
  }
  QuietErrors(const QuietErrors&) = delete;
  QuietErrors& operator=(const QuietErrors&) = delete;

 private:
  int errors_ = dup(STDERR_FILENO);
};

}  // namespace ringland
