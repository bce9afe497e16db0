#pragma once

#include <fmt/format.h>

#include <string_view>

namespace ringland {

/// The log goes to standard error, one line a message.
class Log {
 public:
  template <class... Args>
  static void info(fmt::format_string<Args...> text, Args&&... args) {
    write(false, fmt::format(text, std::forward<Args>(args)...));
  }
  template <class... Args>
  static void warn(fmt::format_string<Args...> text, Args&&... args) {
    write(true, fmt::format(text, std::forward<Args>(args)...));
  }
  /// Leaves out everything but warnings.
  static void setQuiet(bool quiet);

 private:
  static void write(bool warning, std::string_view line);
};

}  // namespace ringland
