#pragma once

#include <filesystem>
#include <string>

namespace ringland {

/// Keeps a second copy of the game out of a data folder while one plays in it, so that their saves cannot spoil each
/// other's. The system lets go of the lock when the process ends, however it ends.
class FolderLock {
 public:
  /// Makes the folder if it is not there. A folder that cannot be locked at all counts as free.
  explicit FolderLock(const std::filesystem::path& folder);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  /// False when another copy of the game holds the folder.
  explicit operator bool() const { return !busy_; }

  /// What a second copy says before it goes.
  static std::string busy(const std::filesystem::path& folder);

  static constexpr const char* fileName = "Playing.lock";

 private:
  int descriptor_ = -1;
  bool busy_ = false;
};

}  // namespace ringland
