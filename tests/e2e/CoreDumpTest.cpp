// The real program keeps its memory to itself: no core file if it crashes,
// and its /proc entries closed to the user's other programs.
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/FileSituations.h"
#include "tests/support/OtherUsers.h"

namespace fs = std::filesystem;

namespace {

// Starts program with a home of its own, off screen, as user (or as the
// caller when user is -1).
pid_t Start(const std::string& program, const fs::path& home, uid_t user) {
  std::vector<std::string> env = {"HOME=" + home.string(), "XDG_CONFIG_HOME=" + (home / ".config").string(),
                                  "QT_QPA_PLATFORM=offscreen"};
  for (const char* name : {"PATH", "ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"})
    if (const char* value = getenv(name)) env.push_back(std::string(name) + "=" + value);
  std::vector<char*> envp;
  for (std::string& entry : env) envp.push_back(entry.data());
  envp.push_back(nullptr);
  char* argv[] = {const_cast<char*>(program.c_str()), nullptr};

  const pid_t pid = fork();
  if (pid != 0) return pid;
  if (user != static_cast<uid_t>(-1) && (setgroups(0, nullptr) != 0 || setgid(user) != 0 || setuid(user) != 0))
    _exit(126);
  execve(program.c_str(), argv, envp.data());
  _exit(127);
}

}  // namespace

TEST(QuilraProcess, LeavesNoCoreFileAndClosesItsProcEntries) {
  // The kernel gives the /proc entries of a process that is not dumpable to
  // root; to see that, a test run as root runs the program as nobody.
  const bool root = geteuid() == 0;
  ScratchFolder folder;
  const fs::path home = folder.Path() / "home";
  fs::create_directory(home);
  std::string program = QUILRA_BINARY;
  if (root) {
    ASSERT_EQ(chown(home.c_str(), kNobody, kNobody), 0);
    program = ProgramRunnableBy(kNobody, program, folder.Path());
    ASSERT_FALSE(program.empty()) << "user " << kNobody << " cannot run " << QUILRA_BINARY;
  }

  const pid_t pid = Start(program, home, root ? kNobody : static_cast<uid_t>(-1));
  ASSERT_GT(pid, 0);
  // Core dumps go off first thing; wait until then, or until it gives up.
  std::string limits;
  int status = 0;
  bool exited = false;
  for (int waited = 0; waited < 30000 && !exited; waited += 50) {
    limits = CoreFileLimits(pid);
    if (limits == "0 0") break;
    exited = waitpid(pid, &status, WNOHANG) == pid;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  ASSERT_FALSE(exited) << "the program ended with status " << status;

  EXPECT_EQ(limits, "0 0");
  const std::string uid = std::to_string(root ? kNobody : getuid());
  EXPECT_NE(ProcFile(pid, "status").find("\nUid:\t" + uid + "\t"), std::string::npos) << "not run as " << uid;
  struct stat entry {};
  EXPECT_EQ(stat(("/proc/" + std::to_string(pid) + "/status").c_str(), &entry), 0);
  EXPECT_EQ(entry.st_uid, 0u) << "the process is dumpable";

  kill(pid, SIGTERM);
  waitpid(pid, &status, 0);
}
