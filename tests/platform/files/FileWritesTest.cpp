// A rewrite in place keeps what it must put back should it fail; a file that
// cannot be kept so is left as it was.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "platform/files/FileDescriptor.h"
#include "platform/files/FileErrors.h"
#include "platform/files/FileWrites.h"
#include "tests/support/FileSituations.h"

namespace fs = std::filesystem;

TEST(RewriteInPlace, AFileTooLargeToKeepIsLeftAsItWasUnlessNothingCouldBeKept) {
  const struct {
    const char* name;
    int access;
    int error;
  } cases[] = {
      {"readable: kept, so refused", O_RDWR, kTooLargeToRewrite},
      {"write-only: nothing to keep, so rewritten", O_WRONLY, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchFolder folder;
    const fs::path file = folder.Path() / "hesla.txt";
    WriteBytes(file, "earlier\r\n");
    fs::resize_file(file, std::uintmax_t{5} << 30);  // sparse: no space taken
    const FolderState before = StateOf(folder.Path());
    FileDescriptor fd(open(file.c_str(), c.access | O_CLOEXEC));
    ASSERT_TRUE(fd.IsOpen());
    EXPECT_EQ(RewriteInPlace(fd.Get(), "new\r\n"), c.error);
    if (c.error != 0) EXPECT_EQ(StateOf(folder.Path()), before);
    else EXPECT_EQ(ReadBytes(file), "new\r\n");
  }
}

// Memory that runs out while the earlier content is kept is a refusal like
// any other, not an exception that ends the program.
TEST(RewriteInPlace, MemoryRunningOutWhileKeepingTheFileChangesNothing) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer ends a process that runs out of memory before the program can answer";
#endif
  ScratchFolder folder;
  const fs::path file = folder.Path() / "hesla.txt";
  WriteBytes(file, "earlier\r\n");
  fs::resize_file(file, kMostKeptForRewrite);  // sparse, and just within the bound
  const FolderState before = StateOf(folder.Path());
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Room for what runs now, not for a copy of the file.
    rlimit limit{};
    getrlimit(RLIMIT_AS, &limit);
    const std::string status = ReadBytes("/proc/self/status");
    const std::size_t at = status.find("VmSize:");
    if (at == std::string::npos) _exit(2);
    limit.rlim_cur = (std::stoul(status.substr(at + 7)) << 10) + (std::size_t{64} << 20);
    if (setrlimit(RLIMIT_AS, &limit) != 0) _exit(2);
    FileDescriptor fd(open(file.c_str(), O_RDWR | O_CLOEXEC));
    try {
      _exit(fd.IsOpen() && RewriteInPlace(fd.Get(), "new\r\n") == ENOMEM ? 0 : 1);
    } catch (...) {
      _exit(3);  // what would have ended the program
    }
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_EQ(StateOf(folder.Path()), before);
}
