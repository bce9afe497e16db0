/*
 * Gives the bakers their file access, a cache keyed by hash, and a parallel loop. `cached` builds
 * on `readFile` and `writeAtomically`, so a result is made once and then read back from disk.
 */
#include "BakeSupport.h"

#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <stdexcept>
#include <thread>
#include <vector>

namespace ringland::baking {

namespace fs = std::filesystem;

std::string readFile(const fs::path& file) {
  std::ifstream stream(file, std::ios::binary);
  if (!stream) throw std::runtime_error(fmt::format("{}: cannot be read", file.string()));
  std::string bytes(fs::file_size(file), '\0');
  stream.read(bytes.data(), std::ssize(bytes));
  return bytes;
}

void writeAtomically(const fs::path& file, std::string_view bytes) {
  if (file.has_parent_path()) fs::create_directories(file.parent_path());
  // The thread id keeps two threads that write the same file from sharing a draft. The draft lies
  // beside its target because a rename can replace a file in one step only within one file system.
  const fs::path draft = fmt::format("{}.{}.draft", file.string(), gettid());
  std::ofstream stream(draft, std::ios::binary);
  stream.write(bytes.data(), std::ssize(bytes));
  stream.close();
  // Checked after `close`, since buffered bytes may fail to reach the disk only then.
  if (!stream) throw std::runtime_error(fmt::format("{}: cannot be written", file.string()));
  fs::rename(draft, file);
}

void keepOnly(const fs::path& folder, const std::set<std::string>& names) {
  fs::create_directories(folder);
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (!names.contains(entry.path().filename().string())) fs::remove(entry.path());
  }
}

std::uint64_t hashOf(std::string_view bytes) { return std::hash<std::string_view>{}(bytes); }

std::string cached(const fs::path& cache, std::uint64_t hash, const std::function<std::string()>& make) {
  const fs::path file = cache / fmt::format("{:016x}", hash);
  if (fs::exists(file)) return readFile(file);
  std::string bytes = make();
  writeAtomically(file, bytes);
  return bytes;
}

void inParallel(std::size_t count, const std::function<void(std::size_t)>& job) {
  std::vector<std::string> errors(count);
  std::atomic<std::size_t> next = 0;
  const auto work = [&] {
    for (std::size_t index = next++; index < count; index = next++) {
      try {
        job(index);
      } catch (const std::exception& error) {
        // An exception that left the thread would end the program. Each job has its own slot, so
        // no lock is needed and the messages stay in job order.
        errors[index] = error.what();
      }
    }
  };
  // The core count may be reported as 0, hence the 1; with no jobs there are no workers.
  std::vector<std::jthread> workers(std::min<std::size_t>(count, std::max(1U, std::thread::hardware_concurrency())));
  for (auto& worker : workers) worker = std::jthread(work);
  // Destroying a `jthread` joins it, so `errors` is complete and no longer written to from here
  // on.
  workers.clear();

  std::erase(errors, "");
  if (!errors.empty()) throw std::runtime_error(fmt::format("{}", fmt::join(errors, "\n")));
}

}  // namespace ringland::baking
