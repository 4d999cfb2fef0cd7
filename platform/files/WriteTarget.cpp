#include "platform/files/WriteTarget.h"

#include <fcntl.h>
#include <limits.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string_view>

#include "platform/files/FileErrors.h"

namespace {

// As many links as the kernel itself follows for one path.
constexpr int kMaxLinks = 40;

// The user's own links, and root's (system folders have them), lead where
// the user meant; another user's may lead wherever that user chose. The
// kernel's own protection of links in shared folders may be off, and does
// not cover other folders at all: this holds wherever the link is.
bool MayFollow(const struct stat& link, uid_t me) { return link.st_uid == me || link.st_uid == 0; }

FileDescriptor OpenFolder(int at, const char* name) {
  return FileDescriptor(::openat(at, name, O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
}

// What the link name in folder says, with rest (what of the path followed
// it) after it; 0 or errno.
int ReadLink(int folder, const std::string& name, std::string_view rest, std::string& path) {
  char text[PATH_MAX];
  const ssize_t length = ::readlinkat(folder, name.c_str(), text, sizeof text);
  if (length < 0) return errno;
  if (static_cast<std::size_t>(length) == sizeof text) return ENAMETOOLONG;
  path.assign(text, static_cast<std::size_t>(length));
  if (!rest.empty()) path.append("/").append(rest);
  return 0;
}

}  // namespace

// Walks the path name by name from an open folder, each name looked at
// without following it and each folder opened without following a link, so
// that no link is passed that was not checked. A link's text takes its
// place in what is left to walk.
int FindWriteTarget(const std::string& path, WriteTarget& target) {
  target = WriteTarget();
  if (path.empty()) return ENOENT;
  const uid_t me = ::geteuid();
  std::string rest = path;
  FileDescriptor here;
  int links = 0;
  for (;;) {
    // Only the path itself, or a link's text, starts here.
    if (rest.starts_with('/')) here = OpenFolder(AT_FDCWD, "/");
    else if (!here.IsOpen()) here = OpenFolder(AT_FDCWD, ".");
    if (!here.IsOpen()) return errno;
    const auto skipSlashes = [&rest] { rest.erase(0, std::min(rest.find_first_not_of('/'), rest.size())); };
    skipSlashes();
    const std::size_t slash = rest.find('/');
    const std::string name = rest.substr(0, slash);
    const bool last = slash == std::string::npos;
    rest.erase(0, last ? rest.size() : slash);
    skipSlashes();

    if (!last && (name.empty() || name == ".")) continue;
    if (last && (name.empty() || name == "." || name == "..")) return EISDIR;
    if (name == "..") {
      // Up from a real folder: no link on the way.
      here = OpenFolder(here.Get(), "..");
      if (!here.IsOpen()) return errno;
      continue;
    }
    struct stat info {};
    if (::fstatat(here.Get(), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
      if (errno != ENOENT || !last) return errno;
      target.folder = std::move(here);
      target.name = name;
      return 0;
    }
    if (S_ISLNK(info.st_mode)) {
      if (!MayFollow(info, me)) return kOwnedByAnotherUser;
      if (++links > kMaxLinks) return ELOOP;
      std::string next;
      if (const int error = ReadLink(here.Get(), name, rest, next)) return error;
      rest = std::move(next);
      continue;
    }
    if (last) {
      if (S_ISDIR(info.st_mode)) return EISDIR;
      // A character device may be anyone's: writing to it leaves nothing.
      if (info.st_uid != me && !S_ISCHR(info.st_mode)) return kOwnedByAnotherUser;
      target.folder = std::move(here);
      target.name = name;
      target.exists = true;
      target.info = info;
      return 0;
    }
    if (!S_ISDIR(info.st_mode)) return ENOTDIR;
    FileDescriptor next = OpenFolder(here.Get(), name.c_str());
    if (!next.IsOpen()) return errno;
    here = std::move(next);
  }
}

bool MayBeAnotherUsersEntry(const WriteTarget& target) {
  if (!target.exists) return false;
  if (target.info.st_nlink > 1) return true;
  struct stat folder {};
  if (::fstat(target.folder.Get(), &folder) != 0) return true;
  const uid_t owner = folder.st_uid;
  return (folder.st_mode & (S_IWGRP | S_IWOTH)) != 0 || (owner != ::geteuid() && owner != 0);
}
