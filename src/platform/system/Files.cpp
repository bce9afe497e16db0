/*
 * Reads and writes whole files through system calls. A write goes to a temporary file beside the
 * target, is synced, and is then renamed over the target, so a reader finds either the old content
 * or the new. Apart from `close`, the system calls go through `call`, which repeats interrupted
 * ones and can be made to fail on purpose. Failures are reported through `errno`, so it must
 * survive until `failed` has logged it.
 */
#include "platform/system/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/system/Log.h"

namespace ringland {
namespace {

namespace fs = std::filesystem;
using Status = Files::Contents::Status;

constexpr mode_t fileMode = 0644;

std::function<bool()> injectedFault;

/// Makes a system call, again if a signal interrupts it.
template <class Result, class... Params, class... Args>
Result call(Result (*function)(Params...), Args... args) {
  // Asked once for each call made through here, before the real function, which is then not run at
  // all.
  if (injectedFault && injectedFault()) {
    errno = EIO;
    return -1;
  }
  Result result;
  do {
    result = function(args...);
  } while (result < 0 && errno == EINTR);
  return result;
}

int openFile(const char* path, int flags) { return ::open(path, flags | O_CLOEXEC, fileMode); }

class Descriptor {
 public:
  Descriptor(const fs::path& path, int flags) : number(call(openFile, path.c_str(), flags)) {}
  explicit Descriptor(int number) : number(number) {}
  Descriptor(const Descriptor&) = delete;
  ~Descriptor() {
    // Closing may change `errno`, which the caller still needs after this object is gone.
    const int error = errno;
    if (isOpen()) ::close(number);
    errno = error;
  }
  bool isOpen() const { return number >= 0; }
  bool sync() const { return isOpen() && call(::fsync, number) == 0; }

  const int number;
};

bool failed(std::string_view action, const fs::path& file) {
  Log::warn("Cannot {} {}: {}", action, file.string(), std::strerror(errno));
  return false;
}

// ENOTDIR means that a part of the path is a plain file, so nothing can lie below it.
bool meansMissing(int error) { return error == ENOENT || error == ENOTDIR; }

Files::Contents readOnce(const fs::path& path) {
  // Without O_NONBLOCK, opening a named pipe would wait for a writer.
  const Descriptor file(path, O_RDONLY | O_NONBLOCK);
  if (!file.isOpen()) return {meansMissing(errno) ? Status::missing : Status::failed};

  struct stat info {};
  if (call(::fstat, file.number, &info) < 0) return {};
  std::string bytes(std::cmp_less_equal(info.st_size, Files::largestFile) ? info.st_size : 0, '\0');
  for (size_t done = 0; done < bytes.size();) {
    const ssize_t count = call(::read, file.number, bytes.data() + done, bytes.size() - done);
    // An end before the expected size means that the file has shrunk since `fstat`.
    if (count <= 0) return {};
    done += count;
  }
  return {Status::read, std::move(bytes)};
}

/// Never through a link, and never into a file that is there already: whatever lies at a temporary name is left over
/// from a save that was cut short, or was put there by someone else, and is removed first.
bool writeAndSync(const fs::path& path, std::string_view bytes) {
  constexpr int newFile = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW;
  int number = call(openFile, path.c_str(), newFile);
  if (number < 0 && errno == EEXIST && call(::unlink, path.c_str()) == 0)
    number = call(openFile, path.c_str(), newFile);
  const Descriptor file(number);
  while (file.isOpen() && !bytes.empty()) {
    const ssize_t count = call(::write, file.number, bytes.data(), bytes.size());
    if (count < 0) return false;
    // A write may take only some of the bytes: if 4 of 10 are taken, the next round offers the
    // other 6.
    bytes.remove_prefix(count);
  }
  return file.sync();
}

bool syncFolderOf(const fs::path& file) {
  // A rename is an entry in the folder, so it takes a sync of the folder to make it last through a
  // power cut.
  return Descriptor(file.has_parent_path() ? file.parent_path() : ".", O_RDONLY | O_DIRECTORY).sync();
}

}  // namespace

Files::Contents Files::read(const fs::path& file) {
  Contents contents = readOnce(file);
  // One hiccup of the disk should not make a good file count as lost.
  if (contents.status == Status::failed) contents = readOnce(file);
  if (contents.status == Status::failed) failed("read", file);
  return contents;
}

// Errors other than a missing path count as existing, such as a folder that may not be searched.
bool Files::exists(const fs::path& file) { return call(::access, file.c_str(), F_OK) == 0 || !meansMissing(errno); }

bool Files::isNewer(const fs::path& file, const fs::path& other, std::chrono::nanoseconds by) {
  struct stat mine {
  }, theirs{};
  if (call(::stat, file.c_str(), &mine) < 0 || call(::stat, other.c_str(), &theirs) < 0) return false;
  const auto time = [](const struct stat& info) {
    return std::chrono::seconds(info.st_mtim.tv_sec) + std::chrono::nanoseconds(info.st_mtim.tv_nsec);
  };
  // A difference of exactly `by` is not enough: with `by` at 2 s, times of 10 s and 8 s give
  // false.
  return time(mine) - time(theirs) > by;
}

bool Files::write(const fs::path& file, std::string_view bytes) {
  if (bytes.size() > largestFile) {
    Log::warn("Not writing {}: its {} bytes could not be read back", file.string(), bytes.size());
    return false;
  }
  const fs::path temporary = file.string() + ".tmp";
  if (!writeAndSync(temporary, bytes) || call(::rename, temporary.c_str(), file.c_str()) < 0) {
    // Logged before the clean-up, whose own call may change `errno`.
    failed("write", file);
    call(::unlink, temporary.c_str());
    return false;
  }
  // The new content is already in place here; false says only that it might not outlast a power
  // cut.
  return syncFolderOf(file) || failed("sync the folder of", file);
}

bool Files::copy(const fs::path& from, const fs::path& to) {
  const Contents contents = read(from);
  return contents && write(to, contents.bytes);
}

bool Files::remove(const fs::path& file) {
  // A file that is already gone counts as removed.
  return call(::unlink, file.c_str()) == 0 || meansMissing(errno) || failed("remove", file);
}

void Files::injectFaults(std::function<bool()> nextCallFails) { injectedFault = std::move(nextCallFails); }

}  // namespace ringland
