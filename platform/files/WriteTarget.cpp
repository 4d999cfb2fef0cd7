#include "platform/files/WriteTarget.h"

#include <fcntl.h>
#include <limits.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

#include "platform/files/FileErrors.h"

namespace {

// As many links as the kernel itself follows for one path.
constexpr int kMaxLinks = 40;

// Opens the folder part of path (relative to base) and keeps its last name.
int Split(int base, std::string_view path, WriteTarget& target) {
  const std::size_t slash = path.rfind('/');
  const std::string folder = slash == std::string_view::npos ? std::string(".")
                             : slash == 0                    ? std::string("/")
                                                             : std::string(path.substr(0, slash));
  target.name = std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
  if (target.name.empty() || target.name == "." || target.name == "..") return EISDIR;
  FileDescriptor fd(::openat(base, folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (!fd.IsOpen()) return errno;
  target.folder = std::move(fd);
  return 0;
}

}  // namespace

int FindWriteTarget(const std::string& path, WriteTarget& target) {
  target = WriteTarget();
  if (path.empty()) return ENOENT;
  if (const int error = Split(AT_FDCWD, path, target)) return error;
  const uid_t me = ::geteuid();
  for (int links = 0; links <= kMaxLinks; ++links) {
    struct stat info {};
    if (::fstatat(target.folder.Get(), target.name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0)
      return errno == ENOENT ? 0 : errno;
    if (!S_ISLNK(info.st_mode)) {
      if (S_ISDIR(info.st_mode)) return EISDIR;
      if (info.st_uid != me && !S_ISCHR(info.st_mode)) return kOwnedByAnotherUser;
      target.exists = true;
      target.info = info;
      return 0;
    }
    // The kernel's own protection of links in shared folders may be off;
    // this holds wherever the link is.
    if (info.st_uid != me) return kOwnedByAnotherUser;
    char next[PATH_MAX];
    const ssize_t length = ::readlinkat(target.folder.Get(), target.name.c_str(), next, sizeof next);
    if (length < 0) return errno;
    if (static_cast<std::size_t>(length) == sizeof next) return ENAMETOOLONG;
    FileDescriptor here = std::move(target.folder);
    if (const int error = Split(here.Get(), std::string_view(next, static_cast<std::size_t>(length)), target))
      return error;
  }
  return ELOOP;
}
