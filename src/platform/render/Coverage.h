#pragma once

#include <optional>

#include "platform/Math.h"

namespace ringland {

/// Which pixels of the picture are covered, one bit each. Rectangles run from -1 to 1 across the picture.
class Coverage {
 public:
  void reset(glm::ivec2 pictureSize);
  void cover(const Bounds& rectangle);
  /// The rectangle without the rows at its bottom and top that are covered; nothing when all of them are.
  std::optional<Bounds> uncovered(const Bounds& rectangle) const;

 private:
  /// The first pixel whose centre is not before the point.
  glm::ivec2 pixelAt(Vec2 point) const;
  bool coversRow(int y, int left, int right) const;

  glm::ivec2 size_{0};
  /// Strips 64 pixels wide, each from the bottom up.
  std::vector<std::uint64_t> words_;
};

}  // namespace ringland
