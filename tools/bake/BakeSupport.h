#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <string_view>

namespace ringland::baking {

std::string readFile(const std::filesystem::path& file);
/// Another bake that reads the file meanwhile sees the old one or the new one, whole.
void writeAtomically(const std::filesystem::path& file, std::string_view bytes);
/// Removes every file of the folder whose name is not listed.
void keepOnly(const std::filesystem::path& folder, const std::set<std::string>& names);

std::uint64_t hashOf(std::string_view bytes);
/// What `make` gives for this hash; it is called only if the cache folder does not have that yet.
std::string cached(const std::filesystem::path& cache, std::uint64_t hash, const std::function<std::string()>& make);

/// Runs job(0) to job(count - 1) on all cores. Throws one error that lists those of the jobs, in their order.
void inParallel(std::size_t count, const std::function<void(std::size_t)>& job);

template <class T>
void appendBytes(std::string& bytes, const T* values, std::size_t count = 1) {
  if (count > 0) bytes.append(reinterpret_cast<const char*>(values), count * sizeof(T));
}

}  // namespace ringland::baking
