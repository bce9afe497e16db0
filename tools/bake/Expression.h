#pragma once

#include <functional>
#include <string>

#include "platform/content/Value.h"

namespace ringland {

/// A lasting copy of a text, for a `Value` to point to.
std::string_view keepText(std::string_view text);
/// A scalar that counts as written where `place` was.
Value scalarAt(const Value& place, std::string_view text);
/// False for none, "false", 0, an empty text and an empty list.
bool isTrue(const Value& value);

/// Works out a scalar that starts with "=". `lookUp` gives the value of a name, or throws.
Value evaluateExpression(const Value& expression, const std::function<Value(std::string_view)>& lookUp);

}  // namespace ringland
