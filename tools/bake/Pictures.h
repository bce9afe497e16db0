#pragma once

#include <filesystem>
#include <vector>

namespace ringland {

/// Bakes SVG sheets into `out/pictures/`, drawing only those that `cache` lacks. Throws "file:line: what".
void bakePictures(const std::vector<std::filesystem::path>& sheets, const std::filesystem::path& out,
                  const std::filesystem::path& cache);

}  // namespace ringland
