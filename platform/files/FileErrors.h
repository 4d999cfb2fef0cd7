#pragma once
// Why a file operation failed: errno, or one of the reasons of our own below,
// which lie beyond every errno.
#include <cerrno>
#include <string>

// The file, or a symbolic link on the way to it, belongs to another user:
// what is written could land where they read it.
inline constexpr int kOwnedByAnotherUser = 0x10000;
// Not a regular file (a folder, a pipe, a device): nothing to read settings from.
inline constexpr int kNotRegularFile = 0x10001;
// The file would have to be rewritten in place, and is too large for its
// earlier content to be kept to put back should the rewrite fail.
inline constexpr int kTooLargeToRewrite = 0x10002;

// Whether a flock() with LOCK_NB failed because another holds the lock (or
// a signal cut the try short), as opposed to a file system without locks.
inline bool LockHeldByAnother(int error) { return error == EWOULDBLOCK || error == EINTR; }

// The reason in a few English words, for standard error.
std::string FileErrorText(int error);
