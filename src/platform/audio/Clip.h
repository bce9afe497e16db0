#pragma once

#include <filesystem>
#include <string>

#include "platform/Math.h"

namespace ringland {

struct Value;

/// A baked sound. Clips outlive every scene, so a plain pointer to one may be kept.
struct Clip {
  std::string name;
  std::filesystem::path file;
  std::size_t samples = 0;
  bool loop = false;

  Seconds length() const;
  /// Null when there is none.
  static const Clip* find(std::string_view name);
};

void decode(const Value& value, const Clip*& out);

}  // namespace ringland
