/*
 * Remembers which pixels are covered, one bit each. The picture is cut into upright strips 64
 * pixels wide, and the words of a strip lie together, one for each row. reset() must come first,
 * as it sets the size by which the words are found.
 */
#include "platform/render/Coverage.h"

namespace ringland {
namespace {

constexpr int wordBits = 64;

// Shifting by 64 or more, or by a negative number, is undefined, so both ends are handled apart.
std::uint64_t bitsFrom(int first) { return first >= wordBits ? 0 : ~std::uint64_t{0} << std::max(first, 0); }

/// The bits of a strip that lie from pixel `left` up to `right`.
std::uint64_t bitsOf(int strip, int left, int right) {
  // For strip 1, pixels 70 up to 100 give bits 6 to 35.
  return bitsFrom(left - strip * wordBits) & ~bitsFrom(right - strip * wordBits);
}

}  // namespace

void Coverage::reset(glm::ivec2 pictureSize) {
  size_ = pictureSize;
  // The extra strip takes the remainder: a width of 130 needs 3.
  words_.assign(static_cast<std::size_t>(size_.x / wordBits + 1) * size_.y, 0);
}

glm::ivec2 Coverage::pixelAt(Vec2 point) const {
  const Vec2 within = glm::min(glm::max(Vec2(-1), point), Vec2(1));
  return (within + 1.F) / 2.F * Vec2(size_) + 0.5F;
}

void Coverage::cover(const Bounds& rectangle) {
  const glm::ivec2 from = pixelAt(rectangle.min), to = pixelAt(rectangle.max);
  for (int strip = from.x / wordBits; strip * wordBits < to.x; ++strip) {
    const std::uint64_t bits = bitsOf(strip, from.x, to.x);
    for (int y = from.y; y < to.y; ++y) words_[strip * size_.y + y] |= bits;
  }
}

bool Coverage::coversRow(int y, int left, int right) const {
  for (int strip = left / wordBits; strip * wordBits < right; ++strip) {
    if (bitsOf(strip, left, right) & ~words_[strip * size_.y + y]) return false;
  }
  return true;
}

std::optional<Bounds> Coverage::uncovered(const Bounds& rectangle) const {
  const glm::ivec2 from = pixelAt(rectangle.min), to = pixelAt(rectangle.max);
  int bottom = from.y, top = to.y;
  while (bottom < top && coversRow(bottom, from.x, to.x)) ++bottom;
  while (bottom < top && coversRow(top - 1, from.x, to.x)) --top;
  // A rectangle that rounds to no pixels ends up here too.
  if (bottom >= top) return std::nullopt;
  const auto edge = [this](int y) { return 2.F * static_cast<float>(y) / static_cast<float>(size_.y) - 1; };
  // Only an edge that was moved is worked out from its row; the others keep their exact value.
  return Bounds{{rectangle.min.x, bottom > from.y ? edge(bottom) : rectangle.min.y},
                {rectangle.max.x, top < to.y ? edge(top) : rectangle.max.y}};
}

}  // namespace ringland
