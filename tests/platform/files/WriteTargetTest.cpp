// Where a write to a path lands: the entry it names, past the user's own
// links, wherever they lead. (Another user's files and links are refused;
// CFile's tests plant them.)
#include <gtest/gtest.h>
#include <limits.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "platform/files/WriteTarget.h"
#include "tests/support/FileSituations.h"

namespace fs = std::filesystem;

namespace {

// The path of the folder an O_PATH descriptor holds.
std::string FolderPath(const FileDescriptor& folder) {
  char path[PATH_MAX];
  const std::string proc = "/proc/self/fd/" + std::to_string(folder.Get());
  const ssize_t length = readlink(proc.c_str(), path, sizeof path);
  return length < 0 ? std::string() : std::string(path, static_cast<std::size_t>(length));
}

}  // namespace

TEST(WriteTarget, TheUsersOwnLinksLeadToTheEntryItself) {
  ScratchFolder scratch;
  const fs::path d = fs::canonical(scratch.Path());
  fs::create_directory(d / "sub");
  WriteBytes(d / "file", "");
  WriteBytes(d / "sub" / "inner", "");
  fs::create_symlink(d / "sub" / "inner", d / "absolute");
  fs::create_symlink("sub/inner", d / "relative");
  fs::create_symlink("../file", d / "sub" / "up");
  fs::create_symlink("relative", d / "chain");
  fs::create_symlink("sub/new.txt", d / "dangling");
  fs::create_symlink("sub", d / "to-folder");
  fs::create_symlink("sub/", d / "slash");
  fs::create_symlink(d / "to-folder", d / "chain-to-folder");
  fs::create_symlink("loop2", d / "loop1");
  fs::create_symlink("loop1", d / "loop2");
  fs::create_symlink("/dev/null", d / "device");

  const struct {
    const char* path;
    int error;
    fs::path lands = {};
    bool exists = false;
  } cases[] = {
      {"file", 0, d / "file", true},
      {"new.txt", 0, d / "new.txt", false},
      {"absolute", 0, d / "sub" / "inner", true},
      {"relative", 0, d / "sub" / "inner", true},
      {"sub/up", 0, d / "file", true},
      {"chain", 0, d / "sub" / "inner", true},
      {"dangling", 0, d / "sub" / "new.txt", false},
      {"to-folder/inner", 0, d / "sub" / "inner", true},
      {"to-folder/../file", 0, d / "file", true},  // up from where the link leads, as the kernel goes
      {"slash//new.txt", 0, d / "sub" / "new.txt", false},
      {"chain-to-folder/up", 0, d / "file", true},
      {"device", 0, "/dev/null", true},  // anyone's: a device keeps nothing
      {"to-folder", EISDIR},
      {"slash", EISDIR},
      {"sub", EISDIR},
      {"sub/..", EISDIR},
      {"loop1", ELOOP},
      {"missing/x", ENOENT},
      {"file/x", ENOTDIR},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    WriteTarget target;
    EXPECT_EQ(FindWriteTarget((d / c.path).string(), target), c.error);
    if (c.error != 0) continue;
    EXPECT_EQ(fs::path(FolderPath(target.folder)) / target.name, c.lands);
    EXPECT_EQ(target.exists, c.exists);
    EXPECT_FALSE(S_ISLNK(target.info.st_mode));
  }
}

TEST(WriteTarget, ARelativePathIsTakenFromTheWorkingFolder) {
  ScratchFolder scratch;
  const fs::path before = fs::current_path();
  fs::current_path(scratch.Path());
  WriteTarget target;
  const int error = FindWriteTarget("hesla.txt", target);
  fs::current_path(before);
  ASSERT_EQ(error, 0);
  EXPECT_EQ(fs::path(FolderPath(target.folder)), fs::canonical(scratch.Path()));
  EXPECT_EQ(target.name, "hesla.txt");
}
