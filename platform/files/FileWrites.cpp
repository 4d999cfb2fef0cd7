#include "platform/files/FileWrites.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string>

#include "platform/text/Wipe.h"

namespace {

// The file's bytes, or nothing when fd was opened for writing only or the
// read fails.
std::optional<std::string> ReadWhole(int fd, off_t size) {
  std::string bytes(static_cast<std::size_t>(size), '\0');
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = pread(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      WipeString(bytes);
      return std::nullopt;
    }
    done += static_cast<std::size_t>(n);
  }
  return bytes;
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

int RewriteInPlace(int fd, std::string_view data) {
  struct stat info {};
  if (fstat(fd, &info) != 0) return errno;
  if (!S_ISREG(info.st_mode)) return WriteAll(fd, data);

  const off_t size = static_cast<off_t>(data.size());
  // Not every file system can reserve; those go on and may fail part way.
  if (size > 0 && fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, size) != 0 && errno != EOPNOTSUPP && errno != ENOSYS)
    return errno;
  std::optional<std::string> earlier = ReadWhole(fd, info.st_size);
  int error = WriteAll(fd, data, 0);
  if (error == 0 && ftruncate(fd, size) != 0) error = errno;
  if (error == 0) error = Sync(fd);
  if (error != 0 && earlier) {
    // Best effort: the rewrite has already failed and says so.
    if (WriteAll(fd, *earlier, 0) == 0 && ftruncate(fd, info.st_size) == 0) Sync(fd);
  }
  // The earlier file may have held passwords too.
  if (earlier) WipeString(*earlier);
  return error;
}
