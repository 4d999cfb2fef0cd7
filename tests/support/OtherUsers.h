#pragma once
// A program run as another user, and what the kernel shows others of a
// running process: for tests that check what the programs keep to
// themselves.
#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <string>

// Root passes every permission check; tests run as root act as this user.
inline constexpr uid_t kNobody = 65534;

// Runs body in a child process that is user (and of user's group), as that
// user would act; whether it could become user and body answered true.
bool RunAs(uid_t user, const std::function<bool()>& body);

// Sets /proc/sys/fs/NAME (protected_symlinks, protected_hardlinks: the
// kernel's protection of links in shared folders) while it lives, and puts
// back the value it found; Ok() is false where the test may not set it.
class KernelSetting {
 public:
  KernelSetting(const char* name, bool on);
  ~KernelSetting();
  KernelSetting(const KernelSetting&) = delete;
  KernelSetting& operator=(const KernelSetting&) = delete;
  bool Ok() const { return m_ok; }

 private:
  std::string m_path;
  std::string m_saved;
  bool m_ok = false;
};

// program as it is when user can run it there, else a copy of it in folder
// (which user must be able to reach); empty when user cannot run even that.
std::string ProgramRunnableBy(uid_t user, const std::string& program, const std::filesystem::path& folder);

// The text of /proc/PID/name.
std::string ProcFile(pid_t pid, const char* name);
// "soft hard", as /proc/PID/limits lists the core file size.
std::string CoreFileLimits(pid_t pid);
