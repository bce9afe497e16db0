#pragma once

#include <functional>
#include <string>

namespace ringland {

class System {
 public:
  /// The English name of the user's language, such as "German"; "Unknown" for one that is not in our list. Chinese
  /// with a region is named with its script, as "ChineseSimplified" or "ChineseTraditional".
  static std::string language();
  /// Hands a link to whichever program the user has for it.
  static void openLink(const std::string& link);
  /// Shows a message in a box of its own, when there is a display to show it on.
  static void showMessage(const std::string& text);
  /// Gives memory that is no longer used back to the system.
  static void releaseUnusedMemory();

  /// For tests: takes the links instead.
  static inline std::function<void(const std::string&)> linkCatcher;
};

}  // namespace ringland
