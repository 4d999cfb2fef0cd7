#pragma once
// Writing whole buffers to open files and making them last, each call
// reporting errno (0 for success) instead of a short count: for the
// settings store and the program's own saves alike.
#include <sys/types.h>

#include <string_view>

// Writes every byte, at the file's position, or at offset when it is 0 or
// more; a write cut short by a signal goes on.
int WriteAll(int fd, std::string_view data, off_t offset = -1);

// The most of a file's earlier content that a rewrite in place keeps in
// memory to put back: far beyond any file of passwords, and small enough to
// be had on any machine the program runs on.
inline constexpr off_t kMostKeptForRewrite = off_t{256} << 20;

// Whether a rewrite in place of the open file fd, of that size, can keep
// what it would have to put back: not when fd can be read and the file is
// larger than kMostKeptForRewrite.
bool CanRewriteInPlace(int fd, off_t size);

// Rewrites the open file fd with data from its start and syncs it. On a
// regular file the space is reserved first, so that a full disk stops the
// rewrite before anything is overwritten; when writing fails part way the
// earlier content is put back if fd could read it. A file that cannot be
// kept so (kTooLargeToRewrite), or read (its errno, ENOMEM when memory runs
// out), is left as it was. A device is just written.
int RewriteInPlace(int fd, std::string_view data);
