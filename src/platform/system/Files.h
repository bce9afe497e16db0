#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace ringland {

/// Whole files. Whenever the process dies or the disk fails, a file holds either its old or its new bytes.
/// Failures are logged and returned, never thrown.
class Files {
 public:
  struct Contents {
    enum class Status { read, missing, failed };
    Status status = Status::failed;
    std::string bytes;

    explicit operator bool() const { return status == Status::read; }
  };

  /// Anything larger is not one of ours: it reads as empty, which no decoder takes, and is never written.
  static constexpr size_t largestFile = 64 << 20;

  static Contents read(const std::filesystem::path& file);
  /// False only when the file is known not to be there.
  static bool exists(const std::filesystem::path& file);
  /// Whether `file` was last written more than `by` after `other`; false when either cannot be looked at.
  static bool isNewer(const std::filesystem::path& file, const std::filesystem::path& other,
                      std::chrono::nanoseconds by = {});
  /// The bytes are on the disk when this returns true. Bytes too large to be read back leave the file as it was.
  static bool write(const std::filesystem::path& file, std::string_view bytes);
  static bool copy(const std::filesystem::path& from, const std::filesystem::path& to);
  static bool remove(const std::filesystem::path& file);

  /// For tests: asked before every system call, which fails when the answer is true. Failing all calls from the n-th
  /// on leaves the disk as a process would that died there. Pass nothing to end it.
  static void injectFaults(std::function<bool()> nextCallFails = {});
};

}  // namespace ringland
