#include "platform/files/FileWrites.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <new>
#include <string>

#include "platform/files/FileErrors.h"
#include "platform/text/Wipe.h"

namespace {

bool CanRead(int fd) {
  const int flags = fcntl(fd, F_GETFL);
  return flags >= 0 && (flags & O_ACCMODE) != O_WRONLY;
}

// The file's bytes into bytes; 0 or errno.
int ReadWhole(int fd, off_t size, std::string& bytes) {
  try {
    bytes.assign(static_cast<std::size_t>(size), '\0');
  } catch (const std::bad_alloc&) {
    return ENOMEM;
  }
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = pread(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      const int error = n < 0 ? errno : EIO;  // shorter than fstat said: changed meanwhile
      WipeString(bytes);
      return error;
    }
    done += static_cast<std::size_t>(n);
  }
  return 0;
}

int Sync(int fd) { return fsync(fd) == 0 ? 0 : errno; }

}  // namespace

int WriteAll(int fd, std::string_view data, off_t offset) {
  std::size_t done = 0;
  while (done < data.size()) {
    const ssize_t n = offset < 0
                          ? write(fd, data.data() + done, data.size() - done)
                          : pwrite(fd, data.data() + done, data.size() - done, offset + static_cast<off_t>(done));
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    done += static_cast<std::size_t>(n);
  }
  return 0;
}

bool CanRewriteInPlace(int fd, off_t size) { return size <= kMostKeptForRewrite || !CanRead(fd); }

int RewriteInPlace(int fd, std::string_view data) {
  struct stat info {};
  if (fstat(fd, &info) != 0) return errno;
  if (!S_ISREG(info.st_mode)) return WriteAll(fd, data);
  if (!CanRewriteInPlace(fd, info.st_size)) return kTooLargeToRewrite;

  // Kept before anything changes, so that a failure to keep it changes
  // nothing.
  std::string earlier;
  const bool keep = CanRead(fd);
  if (keep)
    if (const int error = ReadWhole(fd, info.st_size, earlier)) return error;
  const off_t size = static_cast<off_t>(data.size());
  int error = 0;
  // Not every file system can reserve; those go on and may fail part way.
  if (size > 0 && fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, size) != 0 && errno != EOPNOTSUPP && errno != ENOSYS) {
    error = errno;
  } else {
    error = WriteAll(fd, data, 0);
    if (error == 0 && ftruncate(fd, size) != 0) error = errno;
    if (error == 0) error = Sync(fd);
    // Best effort: the rewrite has already failed and says so.
    if (error != 0 && keep)
      if (WriteAll(fd, earlier, 0) == 0 && ftruncate(fd, info.st_size) == 0) Sync(fd);
  }
  // The earlier file may have held passwords too.
  WipeString(earlier);
  return error;
}
