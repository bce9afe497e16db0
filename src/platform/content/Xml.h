#pragma once

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace ringland {

/// A parsed XML document, asked with XPath.
class XmlDocument {
 public:
  /// An empty one, in which nothing is found.
  XmlDocument() = default;
  /// Nothing, with the parser's complaint in `problem`, when the text is not well formed.
  static std::optional<XmlDocument> parse(std::string_view text, std::string& problem);

  /// The text of what `xpath` finds from the root element, or an empty one. Each `$name` in it is bound to a string,
  /// so a value from outside can never change what the query asks.
  std::string text(const char* xpath, std::initializer_list<std::pair<const char*, std::string_view>> variables) const;

 private:
  struct Tree;
  std::shared_ptr<const Tree> tree;
};

}  // namespace ringland
