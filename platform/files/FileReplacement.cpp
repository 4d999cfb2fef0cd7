#include "platform/files/FileReplacement.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

#include "platform/files/FileErrors.h"
#include "platform/files/FileWrites.h"

namespace {

constexpr std::string_view kMark = ".saving-";
constexpr std::size_t kRandomLength = 6;
// Keeps the temporary's name within the file system's limit whatever the
// target's name.
constexpr std::size_t kStemLength = 200;
constexpr int kNameAttempts = 100;
// A temporary left this long is a leftover whatever its lock says: no save
// takes minutes between writing its temporary and renaming it, while one
// may have made its temporary and not locked it yet.
constexpr time_t kLeftoverAge = 5 * 60;

bool IsNameCharacter(char ch) {
  return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9');
}

std::string TempName(const std::string& target) {
  std::size_t stem = std::min(target.size(), kStemLength);
  // Not in the middle of a UTF-8 character.
  while (stem < target.size() && stem > 1 && (static_cast<unsigned char>(target[stem]) & 0xC0) == 0x80) --stem;
  unsigned char random[kRandomLength];
  if (getrandom(random, sizeof random, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof random)) {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    unsigned long mix = static_cast<unsigned long>(now.tv_nsec) ^ (static_cast<unsigned long>(getpid()) << 20);
    for (unsigned char& byte : random) {
      byte = static_cast<unsigned char>(mix);
      mix = mix * 6364136223846793005UL + 1442695040888963407UL;
    }
  }
  static constexpr char kAlphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::string name = "." + target.substr(0, stem) + std::string(kMark);
  for (unsigned char byte : random) name += kAlphabet[byte % (sizeof kAlphabet - 1)];
  return name;
}

// Tries fresh temporary names for target until make(name) takes one (0), or
// fails for another reason than a name in use; 0 or errno.
template <class Make>
int TakeFreshName(const std::string& target, Make make, std::string& taken) {
  for (int attempt = 0;; ++attempt) {
    std::string name = TempName(target);
    const int error = make(name);
    if (error == 0) {
      taken = std::move(name);
      return 0;
    }
    if (error != EEXIST || attempt == kNameAttempts) return error;
  }
}

// An open file's name under /proc, through which linkat() can give an
// unnamed file a name without privileges.
std::string ProcPath(int fd) { return "/proc/self/fd/" + std::to_string(fd); }

bool CanBeNamed(int fd) {
  struct stat viaProc {
  }, direct{};
  return ::stat(ProcPath(fd).c_str(), &viaProc) == 0 && ::fstat(fd, &direct) == 0 && SameFile(viaProc, direct);
}

// Locks a temporary just made, against the sweeps of other replacements;
// false when one of them holds it already (it is about to remove it).
// Where the file system has no locks the age rule alone keeps sweeps away.
bool LockOwnTemporary(int fd) { return ::flock(fd, LOCK_EX | LOCK_NB) == 0 || !LockHeldByAnother(errno); }

// Removes the temporaries that replacements killed part way left in folder:
// only regular files of this user, named as they name them, not changed for
// minutes, that no living replacement holds.
void RemoveLeftovers(int folder) {
  const int listing = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (listing < 0) return;
  DIR* entries = ::fdopendir(listing);
  if (!entries) {
    ::close(listing);
    return;
  }
  const uid_t me = ::geteuid();
  const time_t now = ::time(nullptr);
  while (const dirent* entry = ::readdir(entries)) {
    const char* name = entry->d_name;
    if (!IsReplacementLeftover(name)) continue;
    struct stat named {};
    if (::fstatat(folder, name, &named, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(named.st_mode) || named.st_uid != me ||
        now - named.st_mtim.tv_sec < kLeftoverAge)
      continue;
    FileDescriptor file(::openat(folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat opened {};
    // A replacement under way holds its lock until its file has the target's name.
    if (!file.IsOpen() || ::fstat(file.Get(), &opened) != 0 || !SameFile(opened, named) ||
        ::flock(file.Get(), LOCK_EX | LOCK_NB) != 0)
      continue;
    ::unlinkat(folder, name, 0);
  }
  ::closedir(entries);
}

// Syncs the folder, so that names just made or renamed in it survive a
// crash; best effort, as the files are in place already.
void SyncFolder(int folder) {
  FileDescriptor fd(::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.IsOpen()) ::fsync(fd.Get());
}

}  // namespace

bool IsReplacementLeftover(std::string_view name) {
  if (name.size() < 1 + 1 + kMark.size() + kRandomLength || name.front() != '.') return false;
  const std::string_view random = name.substr(name.size() - kRandomLength);
  const std::size_t mark = name.size() - kRandomLength - kMark.size();
  if (name.substr(mark, kMark.size()) != kMark || mark - 1 > kStemLength) return false;
  for (char ch : random)
    if (!IsNameCharacter(ch)) return false;
  return true;
}

int FileReplacement::Begin(const WriteTarget& target, mode_t mode, Temporary kind) {
  Abort();
  m_folder = FileDescriptor(::fcntl(target.folder.Get(), F_DUPFD_CLOEXEC, 0));
  if (!m_folder.IsOpen()) return errno;
  m_name = target.name;
  m_mode = mode & 07777;
  RemoveLeftovers(m_folder.Get());
  // Locked before it has a name, so that it is never a leftover to other
  // replacements' sweeps.
  if (kind == Temporary::kInvisibleWherePossible) {
    FileDescriptor unnamed(::openat(m_folder.Get(), ".", O_TMPFILE | O_RDWR | O_CLOEXEC, 0600));
    if (unnamed.IsOpen() && CanBeNamed(unnamed.Get()) && LockOwnTemporary(unnamed.Get())) m_file = std::move(unnamed);
  }
  if (!m_file.IsOpen()) {
    // Between its making and its lock a named temporary is open to sweeps;
    // one that a sweep got hold of first is left to it, under another name.
    const auto create = [&](const std::string& name) {
      m_file = FileDescriptor(
          ::openat(m_folder.Get(), name.c_str(), O_CREAT | O_EXCL | O_RDWR | O_NOFOLLOW | O_CLOEXEC, 0600));
      if (!m_file.IsOpen()) return errno;
      if (LockOwnTemporary(m_file.Get())) return 0;
      m_file.Close();
      return EEXIST;
    };
    if (const int error = TakeFreshName(m_name, create, m_temp)) {
      Abort();
      return error;
    }
  }
  return 0;
}

int FileReplacement::Write(std::string_view data) {
  if (!m_file.IsOpen()) return EBADF;
  return WriteAll(m_file.Get(), data);
}

int FileReplacement::Commit() {
  if (!m_file.IsOpen()) return EBADF;
  int error = ::fsync(m_file.Get()) == 0 ? 0 : errno;
  if (error == 0 && m_temp.empty()) {
    const std::string proc = ProcPath(m_file.Get());
    const auto link = [&](const std::string& name) {
      return ::linkat(AT_FDCWD, proc.c_str(), m_folder.Get(), name.c_str(), AT_SYMLINK_FOLLOW) == 0 ? 0 : errno;
    };
    error = TakeFreshName(m_name, link, m_temp);
  }
  // The final mode only now: until the rename nobody else may read it.
  if (error == 0 && ::fchmod(m_file.Get(), m_mode) != 0) error = errno;
  if (error == 0 && ::renameat(m_folder.Get(), m_temp.c_str(), m_folder.Get(), m_name.c_str()) != 0) error = errno;
  if (error != 0) {
    Abort();
    return error;
  }
  m_temp.clear();
  // Closed only after the rename, so that the lock guards the named file
  // to the end; its data is synced already.
  m_file.Close();
  SyncFolder(m_folder.Get());
  m_folder.Close();
  return 0;
}

void FileReplacement::Abort() {
  if (!m_temp.empty() && m_folder.IsOpen()) ::unlinkat(m_folder.Get(), m_temp.c_str(), 0);
  m_temp.clear();
  m_file.Close();
  m_folder.Close();
}
