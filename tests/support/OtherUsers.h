#pragma once
// A program run as another user, and what the kernel shows others of a
// running process: for tests that check what the programs keep to
// themselves.
#include <sys/types.h>

#include <filesystem>
#include <string>

// Root passes every permission check; tests run as root act as this user.
inline constexpr uid_t kNobody = 65534;

// program as it is when user can run it there, else a copy of it in folder
// (which user must be able to reach); empty when user cannot run even that.
std::string ProgramRunnableBy(uid_t user, const std::string& program, const std::filesystem::path& folder);

// The text of /proc/PID/name.
std::string ProcFile(pid_t pid, const char* name);
// "soft hard", as /proc/PID/limits lists the core file size.
std::string CoreFileLimits(pid_t pid);
