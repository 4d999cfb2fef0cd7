#include "platform/registry/StoreFiles.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <ctime>
#include <thread>

#include "platform/files/FileErrors.h"

FileIdentity FileIdentity::Of(const struct stat& info) {
  return {true, info.st_dev, info.st_ino, info.st_size, info.st_mtim, info.st_ctim};
}

bool FileIdentity::operator==(const FileIdentity& other) const {
  const auto same = [](const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; };
  if (exists != other.exists) return false;
  return !exists || (device == other.device && inode == other.inode && size == other.size &&
                     same(modified, other.modified) && same(changed, other.changed));
}

bool IdentifyFile(const std::string& path, FileIdentity& identity) {
  struct stat info {};
  identity = {};
  if (::stat(path.c_str(), &info) == 0) {
    identity = FileIdentity::Of(info);
    return true;
  }
  return errno == ENOENT || errno == ENOTDIR;
}

namespace {

int CheckReadable(const struct stat& info, std::size_t limit) {
  if (!S_ISREG(info.st_mode)) return kNotRegularFile;
  return static_cast<std::size_t>(info.st_size) > limit ? EFBIG : 0;
}

}  // namespace

int ReadWholeFile(const std::string& path, std::size_t limit, std::string& text, FileIdentity& identity) {
  text.clear();
  identity = {};
  // Told by its name first, so that a device is never even opened.
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return errno;
  identity = FileIdentity::Of(info);
  if (const int error = CheckReadable(info, limit)) return error;
  FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (!fd.IsOpen()) return errno;
  if (::fstat(fd.Get(), &info) != 0) return errno;
  identity = FileIdentity::Of(info);
  if (const int error = CheckReadable(info, limit)) return error;
  text.reserve(static_cast<std::size_t>(info.st_size));
  constexpr std::size_t kChunk = 1 << 16;
  for (;;) {
    // One byte more than the limit tells a file that grew beyond it.
    const std::size_t used = text.size();
    const std::size_t room = std::min(kChunk, limit + 1 - used);
    text.resize(used + room);
    const ssize_t n = ::read(fd.Get(), text.data() + used, room);
    text.resize(used + (n > 0 ? static_cast<std::size_t>(n) : 0));
    if (text.size() > limit) {
      text.clear();
      return EFBIG;
    }
    if (n == 0) return 0;
    if (n < 0 && errno != EINTR) return errno;
  }
}

int MakeDirectories(const std::string& dir) {
  for (std::size_t slash = dir.find('/', 1);; slash = dir.find('/', slash + 1)) {
    const std::string prefix = dir.substr(0, slash);
    if (::mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST) return errno;
    if (slash == std::string::npos) break;
  }
  struct stat info {};
  if (::stat(dir.c_str(), &info) != 0) return errno;
  return S_ISDIR(info.st_mode) ? 0 : ENOTDIR;
}

namespace {

// Polls rather than waits in flock(): a blocking flock() cannot be given up,
// and a thread left in one stays blocked as long as the other holder lives.
// Polling alone would let a process that takes the lock again and again
// starve the others, who wake between its turns only by chance; so one
// waiter at a time is next in line (it holds turn, an exclusive flock on
// the lock file's folder), and only that one tries the lock. A process
// that has just let go of the lock then finds the turn taken and waits for
// it. Where the folder cannot be locked the waiters go on without turns.
// The sleeps grow from a millisecond, so that a lock let go soon is taken
// soon; the one next in line sleeps at most 2 ms, which is all a handover
// costs, and the others, who cannot have the lock before it, up to 20.
int WaitForLock(int lock, int turn, std::chrono::milliseconds wait) {
  using Clock = std::chrono::steady_clock;
  constexpr std::chrono::milliseconds kLongestSleepInLine{2};
  constexpr std::chrono::milliseconds kLongestSleep{20};
  const Clock::time_point deadline = Clock::now() + wait;
  std::chrono::milliseconds sleep{1};
  bool myTurn = turn < 0;
  for (;;) {
    if (!myTurn) myTurn = ::flock(turn, LOCK_EX | LOCK_NB) == 0 || !LockHeldByAnother(errno);
    if (myTurn) {
      if (::flock(lock, LOCK_EX | LOCK_NB) == 0) return 0;
      if (!LockHeldByAnother(errno)) return errno;
    }
    const Clock::time_point now = Clock::now();
    if (now >= deadline) return ETIMEDOUT;
    std::this_thread::sleep_for(std::min<Clock::duration>(sleep, deadline - now));
    sleep = std::min(sleep * 2, myTurn ? kLongestSleepInLine : kLongestSleep);
  }
}

}  // namespace

int LockFile(const std::string& path, std::chrono::milliseconds wait, FileDescriptor& lock) {
  FileDescriptor fd(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0600));
  if (!fd.IsOpen()) return errno;
  struct stat info {};
  if (::fstat(fd.Get(), &info) != 0) return errno;
  if (!S_ISREG(info.st_mode)) return kNotRegularFile;
  const std::size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  // Closed on return, which gives up the turn.
  const FileDescriptor turn(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (const int error = WaitForLock(fd.Get(), turn.Get(), wait)) return error;
  lock = std::move(fd);
  return 0;
}

std::string CorruptCopyName(int folder, const std::string& name) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  const std::string base = name + ".corrupt-" + stamp;
  std::string copy = base;
  struct stat info {};
  for (int n = 2; ::fstatat(folder, copy.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0; ++n)
    copy = base + "-" + std::to_string(n);
  return copy;
}
