#pragma once
// The POSIX file operations the settings store is built from. Each answers
// 0 or why not: an errno, or a reason of platform/files/FileErrors.h.
#include <sys/stat.h>

#include <chrono>
#include <cstddef>
#include <string>

#include "platform/files/FileDescriptor.h"

// What tells one version of a file from another without reading it: a
// replacement is a new inode, an edit in place changes the size or the times.
struct FileIdentity {
  bool exists = false;
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  timespec modified{};
  timespec changed{};

  static FileIdentity Of(const struct stat& info);
  bool operator==(const FileIdentity& other) const;
};

// The identity of the file at path now; exists is false when there is none.
// False when it cannot be told (a folder that cannot be searched).
bool IdentifyFile(const std::string& path, FileIdentity& identity);

// The whole of a regular file of at most limit bytes, and the identity of
// what was read; nothing else is opened for reading, and nothing waits (a
// pipe is not a file to read). ENOENT or ENOTDIR when there is none,
// kNotRegularFile, EFBIG beyond limit.
int ReadWholeFile(const std::string& path, std::size_t limit, std::string& text, FileIdentity& identity);

// Like mkdir -p, but private: every directory it creates is mode 0700.
int MakeDirectories(const std::string& dir);

// An exclusive flock on path (a regular file, created when missing), held
// while lock lives; ETIMEDOUT when another holds it for longer than wait.
// Waiters take turns, so that none is starved by a process that takes the
// lock again and again; nothing is left waiting once it returns.
int LockFile(const std::string& path, std::chrono::milliseconds wait, FileDescriptor& lock);

// NAME.corrupt-YYYYMMDD-HHMMSS in folder, with -2, -3, ... when that is taken.
std::string CorruptCopyName(int folder, const std::string& name);
