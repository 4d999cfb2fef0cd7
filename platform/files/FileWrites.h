#pragma once
// Writing whole buffers to open files and making them last, each call
// reporting errno (0 for success) instead of a short count: for the
// settings store and the program's own saves alike.
#include <sys/types.h>

#include <string_view>

// Writes every byte, at the file's position, or at offset when it is 0 or
// more; a write cut short by a signal goes on.
int WriteAll(int fd, std::string_view data, off_t offset = -1);

// Rewrites the open file fd with data from its start and syncs it. On a
// regular file the space is reserved first, so that a full disk stops the
// rewrite before anything is overwritten; when writing fails part way the
// earlier content is put back if fd could read it. A device is just written.
int RewriteInPlace(int fd, std::string_view data);
