#pragma once

#include <stdexcept>
#include <string_view>
#include <vector>

namespace ringland {

/// Content that is wrong, missing or damaged. The message is one line.
struct ContentError : std::runtime_error {
  using runtime_error::runtime_error;
};

/// A piece of content, with the place where it was written. It does not own its texts.
struct Value {
  enum class Kind : char { none, scalar, list, map };

  Kind kind = Kind::none;
  int line = 0;
  std::string_view file;
  std::string_view key;  ///< Its name within a map.
  std::string_view text;
  std::vector<Value> items;

  bool isScalar() const { return kind == Kind::scalar; }
  bool isList() const { return kind == Kind::list; }
  bool isMap() const { return kind == Kind::map; }
  const Value* find(std::string_view name) const;

  // These throw a `ContentError` with file and line.
  std::string_view string() const;
  float number() const;
  [[noreturn]] void fail(std::string_view problem) const;
};

}  // namespace ringland
