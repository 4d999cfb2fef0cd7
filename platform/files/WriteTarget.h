#pragma once
// Where a write to a path lands: past the user's own symbolic links (and
// root's) to the entry they lead to, never through a link of anyone else's
// anywhere on the path, and never into a file that another user owns. The
// entry is named by an open folder and a name in it, so that what was
// checked is what gets written.
#include <sys/stat.h>

#include <string>

#include "platform/files/FileDescriptor.h"

struct WriteTarget {
  FileDescriptor folder;  // O_PATH
  std::string name;
  bool exists = false;
  struct stat info {};  // of the entry itself, when it exists; never a link
};

// Whether two stats are of the same file: what was checked by name is what
// was opened.
inline bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_ino == b.st_ino && a.st_dev == b.st_dev;
}

// 0, an errno (EISDIR for a folder) or kOwnedByAnotherUser. A character
// device may be anyone's: writing to it leaves nothing behind.
int FindWriteTarget(const std::string& path, WriteTarget& target);

// Whether someone else could have put target's entry where it is, though
// the file is the user's: it has other names (a hard link planted beside
// it), or its folder may be written by other users. Such a file is the
// user's, but not the place they chose: what is written there keeps to
// the user (0600), whatever the file's mode says.
bool MayBeAnotherUsersEntry(const WriteTarget& target);
