#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace ringland {

/// One sprite of a sheet, as pixels.
struct Bitmap {
  std::string id;
  int width = 0;
  int height = 0;
  /// Premultiplied 0xAARRGGBB, top row first.
  std::vector<std::uint32_t> pixels;
  /// Left, bottom, right and top in world units from the pivot: of what is drawn, and of the pixels.
  std::array<float, 4> bounds{}, area{};
};

/// Draws each top-level group of the sheet. Throws "file:line: what".
std::vector<Bitmap> drawSheet(const std::filesystem::path& file, double pixelsPerUnit);

}  // namespace ringland
