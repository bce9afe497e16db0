/*
 * Looks up and converts pieces of content, and reports a wrong one as a `ContentError` with its
 * file and line.
 */
#include "platform/content/Value.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace ringland {

// When a key occurs twice, the first item wins.
const Value* Value::find(std::string_view name) const {
  const auto found = std::ranges::find(items, name, &Value::key);
  return found == items.end() ? nullptr : &*found;
}

std::string_view Value::string() const {
  if (!isScalar()) fail(fmt::format("'{}' must be a single value", key));
  return text;
}

float Value::number() const {
  float result = 0;
  const auto [end, error] = std::from_chars(string().begin(), text.end(), result);
  // The whole text must be used up, so "1.5x" is refused, and so is an empty text. "inf" does
  // parse, and is refused for not being finite.
  if (error != std::errc() || end != text.end() || !std::isfinite(result)) {
    fail(fmt::format("'{}' is not a number", text));
  }
  return result;
}

void Value::fail(std::string_view problem) const { throw ContentError(fmt::format("{}:{}: {}", file, line, problem)); }

}  // namespace ringland
