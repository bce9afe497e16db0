/*
 * Works out expressions by recursive descent: `sum` calls `product`, which calls `operand`, and
 * that goes back to `sum` for brackets and arguments. The methods share `rest_`, the text not yet
 * read, and take from its front. Values stay texts throughout and become numbers just for
 * arithmetic and comparison. New texts go through `keepText`, because a `Value` merely points to
 * its text.
 */
#include "Expression.h"

#include <fmt/format.h>

#include <cctype>
#include <charconv>
#include <optional>
#include <unordered_set>

#include "platform/Subsystems.h"

namespace ringland {
namespace {

// The whole text has to be a number: "1.5" is one, while "1.5m" and an empty text are not.
std::optional<float> asNumber(const Value& value) {
  float number = 0;
  const auto [end, error] = std::from_chars(value.text.begin(), value.text.end(), number);
  return error == std::errc() && end == value.text.end() ? std::optional(number) : std::nullopt;
}

class Parser {
 public:
  // Skips the leading "=", so the text must not be empty. Both arguments are held by reference and
  // must outlive the parser.
  Parser(const Value& expression, const std::function<Value(std::string_view)>& lookUp)
      : source_(expression), rest_(expression.text.substr(1)), lookUp_(lookUp) {}

  Value whole() {
    Value result = sum();
    if (!atEnd()) fail(fmt::format("cannot read '{}'", rest_));
    return result;
  }

 private:
  [[noreturn]] void fail(std::string_view problem) const {
    source_.fail(fmt::format("{} in '{}'", problem, source_.text));
  }

  // Also skips spaces, which is why `accept` may stand before any symbol. With nothing but spaces
  // left the search gives `npos`, which `min` cuts to the length.
  bool atEnd() {
    rest_.remove_prefix(std::min(rest_.find_first_not_of(' '), rest_.size()));
    return rest_.empty();
  }
  bool accept(char symbol) {
    if (atEnd() || rest_.front() != symbol) return false;
    rest_.remove_prefix(1);
    return true;
  }
  void expect(char symbol) {
    if (!accept(symbol)) fail(fmt::format("missing '{}' (an expression with a comma needs quotes)", symbol));
  }
  template <class Predicate>
  std::string_view takeWhile(Predicate belongs) {
    const std::string_view taken(rest_.begin(), std::ranges::find_if_not(rest_, belongs));
    rest_.remove_prefix(taken.size());
    return taken;
  }

  // The default format writes the shortest text that reads back as the same float, so passing
  // through text loses nothing.
  Value from(float number) const { return scalarAt(source_, fmt::format("{}", number)); }
  float number(const Value& value) const {
    const auto result = asNumber(value);
    if (!result) fail(fmt::format("'{}' is not a number", value.text));
    return *result;
  }

  Value sum() {
    for (Value left = product();;) {
      if (accept('+')) {
        const Value right = product();
        // Adds two numbers and joins anything else, from left to right: 1 + 2 + 'a' gives "3a",
        // but 'a' + 1 + 2 gives "a12". Quotes do not matter: '1' + '2' is 3.
        left = asNumber(left) && asNumber(right) ? from(number(left) + number(right))
                                                 : scalarAt(source_, fmt::format("{}{}", left.text, right.text));
      } else if (accept('-')) {
        left = from(number(left) - number(product()));
      } else {
        return left;
      }
    }
  }

  Value product() {
    for (Value left = operand();;) {
      if (accept('*')) {
        left = from(number(left) * number(operand()));
      } else if (accept('/')) {
        left = from(number(left) / number(operand()));
      } else {
        return left;
      }
    }
  }

  Value operand() {
    if (accept('-')) return from(-number(operand()));
    if (accept('(')) {
      Value inner = sum();
      expect(')');
      return inner;
    }
    if (accept('\'')) {
      Value text = scalarAt(source_, takeWhile([](char c) { return c != '\''; }));
      expect('\'');
      return text;
    }
    const std::string_view word = takeWhile([](unsigned char c) { return std::isalnum(c) || c == '_' || c == '.'; });
    if (word.empty()) fail("a value is missing");
    // What does not begin with a letter must be a number, so "2x" fails here and is never looked
    // up.
    if (!std::isalpha(static_cast<unsigned char>(word.front()))) return from(number(scalarAt(source_, word)));
    if (!accept('(')) return lookUp_(word);

    std::vector<Value> arguments;
    do {
      // Read before the first comma check, so `call` gets at least one argument and may use
      // `arguments[0]`. Every argument is worked out, also the branch that an `if` does not take,
      // so an unknown name fails there too.
      arguments.push_back(sum());
    } while (accept(','));
    expect(')');
    return call(word, arguments);
  }

  Value call(std::string_view name, const std::vector<Value>& arguments) const {
    if (name == "if" && arguments.size() == 3) return arguments[isTrue(arguments[0]) ? 1 : 2];
    if (name == "not") return scalarAt(source_, isTrue(arguments[0]) ? "false" : "true");
    if (name == "min" || name == "max") {
      // Compares as numbers, so 9 is less than 10, but returns the argument itself with its text
      // unchanged.
      const auto [least, most] = std::ranges::minmax(arguments, {}, [this](const Value& v) { return number(v); });
      return name == "min" ? least : most;
    }
    // No picture measures nothing, so that a template's picture may be optional.
    const auto bounds = isTrue(arguments[0]) ? spriteBounds(arguments[0].text) : Bounds{};
    if (!bounds) arguments[0].fail(fmt::format("unknown sprite '{}'", arguments[0].text));
    if (name == "width") return from(bounds->size().x);
    if (name == "height") return from(bounds->size().y);
    if (name == "left") return from(bounds->min.x);
    if (name == "right") return from(bounds->max.x);
    if (name == "bottom") return from(bounds->min.y);
    if (name == "top") return from(bounds->max.y);
    fail(fmt::format("unknown function '{}'", name));
  }

  const Value& source_;
  std::string_view rest_;
  const std::function<Value(std::string_view)>& lookUp_;
};

}  // namespace

std::string_view keepText(std::string_view text) {
  // A set of nodes: growing it does not move the strings, so views handed out earlier stay valid
  // until the program ends.
  static std::unordered_set<std::string> kept;
  return *kept.emplace(text).first;
}

Value scalarAt(const Value& place, std::string_view text) {
  return {Value::Kind::scalar, place.line, place.file, place.key, keepText(text)};
}

bool isTrue(const Value& value) {
  if (!value.isScalar()) return !value.items.empty();
  // Text that is no number gives an empty optional, which differs from 0 and so counts as true;
  // "0.0" is false.
  return !value.text.empty() && value.text != "false" && asNumber(value) != 0.F;
}

Value evaluateExpression(const Value& expression, const std::function<Value(std::string_view)>& lookUp) {
  Value result = Parser(expression, lookUp).whole();
  // A looked-up value may bring the key it was written under, but the result belongs to the key of
  // the expression.
  result.key = expression.key;
  return result;
}

}  // namespace ringland
