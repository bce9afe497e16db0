#pragma once

#include <array>
#include <optional>
#include <span>
#include <string_view>
#include <utility>

// The names of an `enum class`, read from the compiler. Values from 0 to 32 and single bits are found.
namespace ringland {

struct Enumerator {
  std::string_view name;
  int value;
};

namespace detail {

constexpr int enumCandidate(int i) { return i <= 32 ? i : 1 << (i - 27); }

template <auto Value>
constexpr std::string_view enumeratorName() {
  std::string_view text = __PRETTY_FUNCTION__;
  text.remove_prefix(text.find("Value = ") + 8);
  text = text.substr(0, text.find_first_of(";]"));
  return text.front() == '(' ? std::string_view{} : text.substr(text.rfind(':') + 1);
}

template <class E>
inline constexpr auto enumerators = []<int... I>(std::integer_sequence<int, I...>) {
  return std::array{Enumerator{enumeratorName<static_cast<E>(enumCandidate(I))>(), enumCandidate(I)}...};
}
(std::make_integer_sequence<int, 58>{});

}  // namespace detail

template <class E>
std::string_view enumName(E value) {
  for (const Enumerator& e : detail::enumerators<E>) {
    if (e.value == static_cast<int>(value)) return e.name;
  }
  return {};
}

}  // namespace ringland
