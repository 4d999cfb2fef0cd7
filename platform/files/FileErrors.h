#pragma once
// Why a file operation failed: errno, or one of the reasons of our own below,
// which lie beyond every errno.
#include <string>

// The file, or a symbolic link on the way to it, belongs to another user:
// what is written could land where they read it.
inline constexpr int kOwnedByAnotherUser = 0x10000;
// Not a regular file (a folder, a pipe, a device): nothing to read settings from.
inline constexpr int kNotRegularFile = 0x10001;

// The reason in a few English words, for standard error.
std::string FileErrorText(int error);
