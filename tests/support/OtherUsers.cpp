/*
 * Runs code in forked children under another uid, and checks whether a user can execute a program,
 * copying it into a given folder if not. It also changes a /proc/sys/fs setting for a scope and
 * reads a process's /proc files. Each child reports only through its exit status, and 0 means
 * every step succeeded.
 */
#include "tests/support/OtherUsers.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <sstream>

namespace {

// Whether a child of this process may take on user and run program then.
bool CanRun(uid_t user, const std::string& program) {
  const pid_t pid = fork();
  // setgid comes before setuid, because once the uid is dropped the group can no longer change.
  // _exit skips the parent's exit handlers in the child.
  if (pid == 0) _exit(setgid(user) == 0 && setuid(user) == 0 && access(program.c_str(), X_OK) == 0 ? 0 : 1);
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

bool RunAs(uid_t user, const std::function<bool()>& body) {
  const pid_t pid = fork();
  if (pid < 0) return false;
  // setgroups(0, nullptr) drops the parent's supplementary groups, which would otherwise still
  // grant access.
  if (pid == 0) _exit(setgroups(0, nullptr) == 0 && setgid(user) == 0 && setuid(user) == 0 && body() ? 0 : 1);
  int status = 0;
  // The wait is retried on EINTR so that a signal does not leave status unread.
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

KernelSetting::KernelSetting(const char* name, bool on) : m_path(std::string("/proc/sys/fs/") + name) {
  // An unreadable setting leaves m_saved empty and m_ok false, so nothing is written or put back.
  std::ifstream(m_path) >> m_saved;
  if (m_saved.empty()) return;
  std::ofstream setting(m_path);
  setting << (on ? "1" : "0") << std::flush;
  // The stream state after the flush tells whether the kernel took the value; only then does the
  // destructor restore it.
  m_ok = static_cast<bool>(setting);
}

KernelSetting::~KernelSetting() {
  if (m_ok) std::ofstream(m_path) << m_saved << std::flush;
}

std::string ProgramRunnableBy(uid_t user, const std::string& program, const std::filesystem::path& folder) {
  if (CanRun(user, program)) return program;
  const std::filesystem::path copy = folder / std::filesystem::path(program).filename();
  std::error_code failed;
  std::filesystem::copy_file(program, copy, std::filesystem::copy_options::overwrite_existing, failed);
  // The copy keeps the program's file name under folder, and an existing file of that name is
  // overwritten.
  return !failed && CanRun(user, copy) ? copy.string() : std::string();
}

std::string ProcFile(pid_t pid, const char* name) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/" + name);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

std::string CoreFileLimits(pid_t pid) {
  const std::string name = "Max core file size";
  std::istringstream limits(ProcFile(pid, "limits"));
  for (std::string line; std::getline(limits, line);) {
    // rfind(name, 0) is a prefix test. A line "Max core file size  0  unlimited  bytes" gives "0
    // unlimited".
    if (line.rfind(name, 0) != 0) continue;
    std::istringstream values(line.substr(name.size()));
    std::string soft, hard;
    values >> soft >> hard;
    return soft + " " + hard;
  }
  return "(not listed)";
}
