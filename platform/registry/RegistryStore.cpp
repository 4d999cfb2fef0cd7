#include "platform/registry/RegistryStore.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <string_view>
#include <vector>

#include "platform/registry/RegFileFormat.h"
#include "platform/registry/Registry.h"

namespace {

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : m_fd(fd) {}
  ~FileDescriptor() { Close(); }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;

  int Get() const { return m_fd; }
  bool IsOpen() const { return m_fd >= 0; }
  bool Close() {
    const bool ok = m_fd < 0 || ::close(m_fd) == 0;
    m_fd = -1;
    return ok;
  }

 private:
  int m_fd;
};

std::string HomeDirectory() {
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') return home;
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
      found->pw_dir && found->pw_dir[0] == '/')
    return found->pw_dir;
  return {};
}

std::string ConfigDirectory() {
  // A relative XDG_CONFIG_HOME is to be ignored, like an unset one.
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  if (xdg && xdg[0] == '/') return xdg;
  const std::string home = HomeDirectory();
  return home.empty() ? std::string() : home + "/.config";
}

std::string DirectoryOf(const std::string& path) { return path.substr(0, path.rfind('/')); }

// Like mkdir -p, but private: every directory it creates is mode 0700.
bool MakeDirectories(const std::string& dir) {
  for (std::size_t slash = dir.find('/', 1);; slash = dir.find('/', slash + 1)) {
    const std::string prefix = dir.substr(0, slash);
    if (::mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST) return false;
    if (slash == std::string::npos) break;
  }
  struct stat info {};
  return ::stat(dir.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

enum class ReadResult { kOk, kMissing, kFailed };

ReadResult ReadWholeFile(const std::string& path, std::string& text) {
  text.clear();
  FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!fd.IsOpen()) return errno == ENOENT ? ReadResult::kMissing : ReadResult::kFailed;
  char buffer[8192];
  for (;;) {
    const ssize_t n = ::read(fd.Get(), buffer, sizeof buffer);
    if (n == 0) return ReadResult::kOk;
    if (n < 0) {
      if (errno == EINTR) continue;
      return ReadResult::kFailed;
    }
    text.append(buffer, static_cast<std::size_t>(n));
  }
}

bool WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// A complete, synced copy of text under tempPath, ready to be renamed. Only
// the lock holder writes it, so a fixed name is safe, and a temporary left
// by a writer that died is simply overwritten.
bool WriteTemporary(const std::string& tempPath, std::string_view text) {
  FileDescriptor fd(
      ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600));
  const bool ok = fd.IsOpen() && ::fchmod(fd.Get(), 0600) == 0 && WriteAll(fd.Get(), text) &&
                  ::fsync(fd.Get()) == 0;
  return fd.Close() && ok;
}

void SyncDirectory(const std::string& dir) {
  FileDescriptor fd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.IsOpen()) ::fsync(fd.Get());
}

// registry.reg.corrupt-YYYYMMDD-HHMMSS, with -2, -3, ... when that is taken.
std::string CorruptCopyName(const std::string& path) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  const std::string base = path + ".corrupt-" + stamp;
  std::string name = base;
  struct stat info {};
  for (int n = 2; ::lstat(name.c_str(), &info) == 0; ++n) name = base + "-" + std::to_string(n);
  return name;
}

bool LockExclusively(const FileDescriptor& fd) {
  if (!fd.IsOpen()) return false;
  while (::flock(fd.Get(), LOCK_EX) != 0)
    if (errno != EINTR) return false;
  return true;
}

}  // namespace

std::string RegistryFilePath() {
  const std::string config = ConfigDirectory();
  return config.empty() ? std::string() : config + "/quilra/registry.reg";
}

LONG LoadRegistry(RegistryTree& tree) {
  tree = RegistryTree();
  const std::string path = RegistryFilePath();
  if (path.empty()) return ERROR_SUCCESS;
  std::string text;
  switch (ReadWholeFile(path, text)) {
    case ReadResult::kMissing:
      return ERROR_SUCCESS;
    case ReadResult::kFailed:
      return ERROR_CANTREAD;
    case ReadResult::kOk:
      break;
  }
  if (!ParseRegFile(text, tree)) tree = RegistryTree();
  return ERROR_SUCCESS;
}

LONG UpdateRegistry(const RegistryChange& change) {
  const std::string path = RegistryFilePath();
  if (path.empty()) return ERROR_CANTWRITE;
  const std::string dir = DirectoryOf(path);
  if (!MakeDirectories(dir)) return ERROR_CANTWRITE;

  // Held until the new file is in place: the descriptor closes last.
  FileDescriptor lock(
      ::open((path + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
  if (!LockExclusively(lock)) return ERROR_CANTWRITE;

  RegistryTree tree;
  std::string text;
  const ReadResult read = ReadWholeFile(path, text);
  if (read == ReadResult::kFailed) return ERROR_CANTREAD;
  const bool corrupt = read == ReadResult::kOk && !ParseRegFile(text, tree);
  if (corrupt) tree = RegistryTree();

  bool changed = false;
  const LONG result = change(tree, changed);
  if (result != ERROR_SUCCESS || !changed) return result;

  const std::string tempPath = path + ".tmp";
  const bool replaced = WriteTemporary(tempPath, FormatRegFile(tree)) &&
                        (!corrupt || ::rename(path.c_str(), CorruptCopyName(path).c_str()) == 0) &&
                        ::rename(tempPath.c_str(), path.c_str()) == 0;
  if (!replaced) {
    ::unlink(tempPath.c_str());
    return ERROR_CANTWRITE;
  }
  SyncDirectory(dir);
  return ERROR_SUCCESS;
}
