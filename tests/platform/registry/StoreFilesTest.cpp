// The settings store's lock: taken as soon as another holder lets go, given
// up at the deadline, and nothing left waiting for it after.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/registry/StoreFiles.h"
#include "tests/support/FileSituations.h"

namespace fs = std::filesystem;

namespace {

int ThreadsOfThisProcess() {
  return static_cast<int>(std::distance(fs::directory_iterator("/proc/self/task"), fs::directory_iterator()));
}

// The lock as another process holds it: flock belongs to an open file, so
// a second open of the same file competes as another process would.
FileDescriptor HoldLock(const fs::path& path) {
  FileDescriptor held(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
  EXPECT_TRUE(held.IsOpen());
  EXPECT_EQ(::flock(held.Get(), LOCK_EX | LOCK_NB), 0);
  return held;
}

}  // namespace

TEST(LockFile, GivesUpAtTheDeadlineLeavingNothingWaiting) {
  ScratchFolder folder;
  const fs::path path = folder.Path() / "registry.reg.lock";
  FileDescriptor held = HoldLock(path);
  const int threads = ThreadsOfThisProcess();
  FileDescriptor lock;
  EXPECT_EQ(LockFile(path.string(), std::chrono::milliseconds(100), lock), ETIMEDOUT);
  EXPECT_FALSE(lock.IsOpen());
  EXPECT_EQ(ThreadsOfThisProcess(), threads);

  held.Close();
  EXPECT_EQ(LockFile(path.string(), std::chrono::milliseconds(0), lock), 0) << "nobody took it meanwhile";
  EXPECT_TRUE(lock.IsOpen());
  FileDescriptor other(::open(path.c_str(), O_RDWR | O_CLOEXEC));
  EXPECT_NE(::flock(other.Get(), LOCK_EX | LOCK_NB), 0) << "held while lock lives";
}

TEST(LockFile, IsTakenWhenTheHolderLetsGoDuringTheWait) {
  ScratchFolder folder;
  const fs::path path = folder.Path() / "registry.reg.lock";
  FileDescriptor held = HoldLock(path);
  std::thread holder([&held] {
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    held.Close();
  });
  FileDescriptor lock;
  const int error = LockFile(path.string(), std::chrono::seconds(20), lock);
  holder.join();
  EXPECT_EQ(error, 0);
  EXPECT_TRUE(lock.IsOpen());
}
