#include "platform/registry/StoreFiles.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

#include "platform/files/FileWrites.h"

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

ReadResult ReadWholeFile(const std::string& path, std::string& text, FileIdentity& identity) {
  text.clear();
  identity = {};
  FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!fd.IsOpen()) return errno == ENOENT || errno == ENOTDIR ? ReadResult::kMissing : ReadResult::kFailed;
  struct stat info {};
  if (::fstat(fd.Get(), &info) != 0) return ReadResult::kFailed;
  identity = FileIdentity::Of(info);
  text.reserve(static_cast<std::size_t>(info.st_size));
  constexpr std::size_t kChunk = 1 << 16;
  for (;;) {
    const std::size_t used = text.size();
    text.resize(used + kChunk);
    const ssize_t n = ::read(fd.Get(), text.data() + used, kChunk);
    text.resize(used + (n > 0 ? static_cast<std::size_t>(n) : 0));
    if (n == 0) return ReadResult::kOk;
    if (n < 0 && errno != EINTR) return ReadResult::kFailed;
  }
}

bool MakeDirectories(const std::string& dir) {
  for (std::size_t slash = dir.find('/', 1);; slash = dir.find('/', slash + 1)) {
    const std::string prefix = dir.substr(0, slash);
    if (::mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST) return false;
    if (slash == std::string::npos) break;
  }
  struct stat info {};
  return ::stat(dir.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool WriteSyncedFile(const std::string& path, std::string_view text) {
  FileDescriptor fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600));
  const bool ok =
      fd.IsOpen() && ::fchmod(fd.Get(), 0600) == 0 && WriteAll(fd.Get(), text) == 0 && ::fsync(fd.Get()) == 0;
  return fd.Close() && ok;
}

FileDescriptor LockFile(const std::string& path) {
  FileDescriptor fd(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
  if (!fd.IsOpen()) return fd;
  while (::flock(fd.Get(), LOCK_EX) != 0)
    if (errno != EINTR) return FileDescriptor();
  return fd;
}

std::string CorruptCopyName(const std::string& path) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  const std::string base = path + ".corrupt-" + stamp;
  std::string name = base;
  struct stat info {};
  for (int n = 2; ::lstat(name.c_str(), &info) == 0; ++n) name = base + "-" + std::to_string(n);
  return name;
}
