#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace ringland {

/// Bakes `.sounds.yaml` files into `out/sounds/`, making only the clips that `cache` lacks. Throws "file:line: what".
void bakeSounds(const std::vector<std::filesystem::path>& recipeFiles, const std::filesystem::path& out,
                const std::filesystem::path& cache);

struct BakedClip {
  std::string name;
  std::size_t samples = 0;
  bool loop = false;
  std::uint64_t hash = 0;
};

/// What the last bake left in `out/sounds/`.
std::vector<BakedClip> bakedClips(const std::filesystem::path& out);

}  // namespace ringland
