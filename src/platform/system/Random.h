#pragma once

#include <string>

#include "platform/Math.h"

namespace ringland {

/// The game's one source of chance. The same seed gives the same run.
class Random {
 public:
  static void seed(std::uint64_t seed);

  /// From `low` to `high`.
  static float range(float low, float high);
  /// From `low` up to but not including `end`; `low` when there is nothing between.
  static int integer(int low, int end);
  static Vec3 insideUnitSphere();
  /// A globally unique identifier: 36 characters, lower case, with hyphens. It does not follow the seed.
  static std::string identifier();
};

}  // namespace ringland
