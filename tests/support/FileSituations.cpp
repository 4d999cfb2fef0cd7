/*
 * Builds the file-system situations that tests need: a scratch folder under the temp directory
 * that is removed on destruction, a scope in which a root process acts with nobody's user and
 * groups, ownership and time changes on paths, a lowered file-size limit, and a text snapshot of a
 * folder. OrdinaryUser and FileSizeLimit change process-wide state in their constructors and put
 * it back in their destructors, so their lifetimes should nest. Comparing two StateOf snapshots
 * tells whether any entry appeared, vanished or changed.
 */
#include "tests/support/FileSituations.h"

#include <fcntl.h>
#include <grp.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>

#include "tests/support/OtherUsers.h"

namespace fs = std::filesystem;

ScratchFolder::ScratchFolder() {
  // mkdtemp replaces the trailing XXXXXX in place, so the string's own buffer is passed; if it
  // fails, m_path stays empty and the destructor does nothing.
  std::string pattern = (fs::temp_directory_path() / "quilra-files-XXXXXX").string();
  if (mkdtemp(pattern.data())) {
    m_path = pattern;
    // mkdtemp makes the folder 0700; 0755 lets nobody enter it while an OrdinaryUser is alive.
    chmod(m_path.c_str(), 0755);
  }
}

ScratchFolder::~ScratchFolder() {
  if (m_path.empty()) return;
  std::error_code ignored;
  // Tests may leave folders without read or execute bits. Each directory gets 0755 back as the
  // iterator reaches it and before it descends, so remove_all can list and unlink everything.
  chmod(m_path.c_str(), 0755);
  for (const auto& entry : fs::recursive_directory_iterator(m_path, ignored))
    if (entry.is_directory(ignored)) chmod(entry.path().c_str(), 0755);
  fs::remove_all(m_path, ignored);
}

OrdinaryUser::OrdinaryUser() {
  if (geteuid() != 0) return;
  // getgroups(0, nullptr) returns the count; the max with 0 keeps a failure's -1 from becoming a
  // huge size.
  m_groups.resize(static_cast<std::size_t>(std::max(getgroups(0, nullptr), 0)));
  if (getgroups(static_cast<int>(m_groups.size()), m_groups.data()) < 0) m_groups.clear();
  // Groups and the gid change before the euid, because setgroups and setegid need the root
  // privilege that seteuid(nobody) gives up.
  if (setgroups(0, nullptr) != 0 || setegid(kNobody) != 0 || seteuid(kNobody) != 0) {
    m_whyNot = std::string("running as root, which passes every permission check, and unable to act as nobody: ") +
               std::strerror(errno);
    // Puts back the gid and groups after a failed step; the euid is still 0, since seteuid is the
    // last step.
    setegid(0);
    setgroups(m_groups.size(), m_groups.data());
    return;
  }
  m_dropped = true;
}

OrdinaryUser::~OrdinaryUser() {
  if (!m_dropped) return;
  // The reverse order is needed: root must come back before the gid and groups can be set. If the
  // process cannot return to root, it aborts rather than run later tests as nobody.
  if (seteuid(0) != 0 || setegid(0) != 0 || setgroups(m_groups.size(), m_groups.data()) != 0) std::abort();
}

void GiveToOrdinaryUser(const fs::path& path) {
  if (geteuid() != 0) return;
  // lchown changes a link itself, and symlink_status keeps a link to a folder from being walked.
  lchown(path.c_str(), kNobody, kNobody);
  std::error_code ignored;
  if (fs::is_directory(fs::symlink_status(path, ignored)))
    for (const auto& entry : fs::recursive_directory_iterator(path, ignored))
      lchown(entry.path().c_str(), kNobody, kNobody);
}

bool GiveToAnotherUser(const fs::path& path) { return geteuid() == 0 && lchown(path.c_str(), kNobody, kNobody) == 0; }

void BackdateByAnHour(const fs::path& path) {
  timespec times[2] = {};
  clock_gettime(CLOCK_REALTIME, &times[0]);
  // Both the access and the modification time become now minus 3600 seconds.
  times[0].tv_sec -= 3600;
  times[1] = times[0];
  utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW);
}

FileSizeLimit::FileSizeLimit(rlim_t bytes) {
  // With SIGXFSZ ignored, a write past the limit returns EFBIG instead of ending the process.
  m_savedHandler = std::signal(SIGXFSZ, SIG_IGN);
  getrlimit(RLIMIT_FSIZE, &m_saved);
  rlimit limit = m_saved;
  limit.rlim_cur = bytes;
  setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeLimit::~FileSizeLimit() {
  setrlimit(RLIMIT_FSIZE, &m_saved);
  std::signal(SIGXFSZ, m_savedHandler);
}

FolderState StateOf(const fs::path& folder) {
  FolderState state;
  std::error_code ignored;
  for (const auto& entry : fs::recursive_directory_iterator(folder, ignored)) {
    struct stat info {};
    lstat(entry.path().c_str(), &info);
    std::ostringstream line;
    line << std::oct << info.st_mode;
    // A large file (a sparse one of gigabytes) is told by its size, its
    // blocks and when it was last written, rather than read.
    if (S_ISREG(info.st_mode) && info.st_size > (1 << 20))
      line << std::dec << " size " << info.st_size << " blocks " << info.st_blocks << " written " << info.st_mtim.tv_sec
           << '.' << info.st_mtim.tv_nsec;
    else if (S_ISREG(info.st_mode)) line << ' ' << ReadBytes(entry.path());
    // Keys are paths relative to folder, so two folders with the same layout and content give
    // equal maps.
    state[entry.path().lexically_relative(folder).string()] = line.str();
  }
  return state;
}

void WriteBytes(const fs::path& file, const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; }

std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}
