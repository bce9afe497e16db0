#pragma once

#include <filesystem>
#include <vector>

#include "platform/Math.h"

namespace ringland {

/// A drawn frame.
struct Screenshot {
  int width = 0;
  int height = 0;
  /// Top row first.
  std::vector<Color32> pixels;

  /// A pixel, counted from the bottom left as touches are.
  Color32 at(Vec2 pixel) const { return pixels.at((height - 1 - int(pixel.y)) * width + int(pixel.x)); }
  /// Writes a PNG.
  void save(const std::filesystem::path& file) const;
};

/// Draws the scene with no window, at `Input::screenSize()`. The graphics library is started by the first call.
/// All throw `std::runtime_error` when it cannot be.
class Graphics {
 public:
  static Screenshot capture();
  static void screenshot(const std::filesystem::path& file) { capture().save(file); }
  /// Draws a frame to the end and gives the number of draw calls that it took.
  static int drawFrame();
};

}  // namespace ringland
