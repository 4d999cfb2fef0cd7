#include "platform/registry/StoreFiles.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <ctime>
#include <memory>
#include <mutex>
#include <system_error>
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

// A wait for a lock that can be given up. It waits in the kernel, where the
// waiters are served as the lock comes free, rather than in a polling loop
// that a busy writer would starve; on a thread of its own, since a waiting
// flock() cannot be ended from outside. The lock it takes belongs to the
// open file, so to the caller's descriptor as well.
struct LockWait {
  std::mutex mutex;
  std::condition_variable done;
  bool finished = false;
  bool abandoned = false;
  int error = 0;
};

int WaitForLock(int fd, std::chrono::milliseconds wait) {
  const int shared = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
  if (shared < 0) return errno;
  auto state = std::make_shared<LockWait>();
  std::thread waiter;
  try {
    waiter = std::thread([state, shared] {
      int error = 0;
      while (::flock(shared, LOCK_EX) != 0)
        if (errno != EINTR) {
          error = errno;
          break;
        }
      std::lock_guard<std::mutex> hold(state->mutex);
      state->finished = true;
      state->error = error;
      // Taken after the caller gave up: nobody wants it any more.
      if (state->abandoned && error == 0) ::flock(shared, LOCK_UN);
      ::close(shared);
      state->done.notify_one();
    });
  } catch (const std::system_error& error) {
    ::close(shared);
    return error.code().value();
  }
  waiter.detach();
  std::unique_lock<std::mutex> hold(state->mutex);
  if (!state->done.wait_for(hold, wait, [&] { return state->finished; })) {
    state->abandoned = true;
    return ETIMEDOUT;
  }
  return state->error;
}

}  // namespace

int LockFile(const std::string& path, std::chrono::milliseconds wait, FileDescriptor& lock) {
  FileDescriptor fd(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0600));
  if (!fd.IsOpen()) return errno;
  struct stat info {};
  if (::fstat(fd.Get(), &info) != 0) return errno;
  if (!S_ISREG(info.st_mode)) return kNotRegularFile;
  if (::flock(fd.Get(), LOCK_EX | LOCK_NB) != 0) {
    if (errno != EWOULDBLOCK && errno != EINTR) return errno;
    if (const int error = WaitForLock(fd.Get(), wait)) return error;
  }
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
