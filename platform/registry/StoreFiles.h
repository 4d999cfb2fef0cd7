#pragma once
// The POSIX file operations the settings store is built from.
#include <sys/stat.h>

#include <string>
#include <string_view>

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

enum class ReadResult { kOk, kMissing, kFailed };
// The whole file and the identity of what was read.
ReadResult ReadWholeFile(const std::string& path, std::string& text, FileIdentity& identity);

// Like mkdir -p, but private: every directory it creates is mode 0700.
bool MakeDirectories(const std::string& dir);

// A complete, synced copy of text under path, mode 0600, ready to be renamed.
bool WriteSyncedFile(const std::string& path, std::string_view text);

// An exclusive flock on path (created when missing), held while the result lives.
FileDescriptor LockFile(const std::string& path);

// path.corrupt-YYYYMMDD-HHMMSS, with -2, -3, ... when that is taken.
std::string CorruptCopyName(const std::string& path);
