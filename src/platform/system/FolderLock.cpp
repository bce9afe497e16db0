/*
 * Takes an exclusive `flock` on a file in the folder without waiting, and keeps the descriptor
 * open, because the lock lasts no longer than the open file does.
 */
#include "platform/system/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace ringland {

FolderLock::FolderLock(const std::filesystem::path& folder) {
  std::error_code ignored;
  std::filesystem::create_directories(folder, ignored);
  // Opening the file that a running copy made changes nothing in it.
  descriptor_ = ::open((folder / fileName).c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (descriptor_ < 0) return;
  int result = 0;
  do {
    result = ::flock(descriptor_, LOCK_EX | LOCK_NB);
  } while (result < 0 && errno == EINTR);
  // Only a lock held elsewhere means busy; a file system that refuses locks leaves `busy_` false.
  busy_ = result < 0 && errno == EWOULDBLOCK;
}

std::string FolderLock::busy(const std::filesystem::path& folder) {
  return "another copy of the game is playing with the world in " + folder.string() + ", so this one stops";
}

FolderLock::~FolderLock() {
  if (descriptor_ >= 0) ::close(descriptor_);
}

}  // namespace ringland
