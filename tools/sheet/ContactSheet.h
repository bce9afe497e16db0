#pragma once

#include <filesystem>

namespace ringland {

/// Writes a PNG with every sprite of an SVG sheet, each with its name, its size in world units and its pivot.
void writeContactSheet(const std::filesystem::path& sheet, const std::filesystem::path& png);

}  // namespace ringland
