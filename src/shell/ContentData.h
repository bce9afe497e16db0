#pragma once

#include <string>

namespace ringland {

class LanguageConverter {
 public:
  /// The code of the labels' section for a language's English name, in any case; "en" for one that we lack.
  static std::string convertLan(std::string_view lanStr);
};

/// The label texts, in the user's language.
class ContentData {
 public:
  static inline std::string lan = "en";

  static bool isLoaded();
  static void loadData();
  /// Labels that cannot be read leave every text empty.
  static void parse(std::string_view xml);
  /// Empty when there is no such label.
  static std::string getLabelText(const std::string& id);
};

}  // namespace ringland
