// A file replaced whole: nobody sees the new version before it is complete,
// a crash leaves nothing readable, and what a crash left goes at the next
// replacement in that folder.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/files/FileReplacement.h"
#include "tests/support/FileSituations.h"

namespace fs = std::filesystem;

namespace {

using Temporary = FileReplacement::Temporary;

const struct Kind {
  const char* name;
  Temporary temporary;
} kKinds[] = {{"invisible", Temporary::kInvisibleWherePossible}, {"named", Temporary::kNamed}};

mode_t ModeOf(const fs::path& path) {
  struct stat info {};
  return lstat(path.c_str(), &info) == 0 ? info.st_mode : 0;
}

// Every name in folder but target.
std::vector<std::string> Others(const fs::path& folder, const std::string& target = "hesla.txt") {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().filename() != target) names.push_back(entry.path().filename().string());
  return names;
}

WriteTarget TargetOf(const fs::path& path) {
  WriteTarget target;
  EXPECT_EQ(FindWriteTarget(path.string(), target), 0);
  return target;
}

}  // namespace

TEST(FileReplacement, NothingShowsBeforeCommitThenTheWholeFileWithItsMode) {
  for (const Kind& kind : kKinds) {
    SCOPED_TRACE(kind.name);
    ScratchFolder folder;
    const fs::path file = folder.Path() / "hesla.txt";
    WriteBytes(file, "earlier");
    fs::permissions(file, fs::perms(0644));
    struct stat before {};
    ASSERT_EQ(stat(file.c_str(), &before), 0);

    FileReplacement replacement;
    ASSERT_EQ(replacement.Begin(TargetOf(file), 0640, kind.temporary), 0);
    ASSERT_EQ(replacement.Write("secret\r\n"), 0);
    const std::vector<std::string> during = Others(folder.Path());
    if (kind.temporary == Temporary::kNamed) {
      ASSERT_EQ(during.size(), 1u);
      EXPECT_TRUE(IsReplacementLeftover(during[0])) << during[0];
      EXPECT_EQ(ModeOf(folder.Path() / during[0]) & 0777, 0600u) << "private until just before the rename";
    } else {
      EXPECT_TRUE(during.empty()) << during[0];
    }
    EXPECT_EQ(ReadBytes(file), "earlier");

    ASSERT_EQ(replacement.Commit(), 0);
    EXPECT_EQ(ReadBytes(file), "secret\r\n");
    EXPECT_EQ(ModeOf(file) & 0777, 0640u);
    EXPECT_TRUE(Others(folder.Path()).empty());
    struct stat after {};
    stat(file.c_str(), &after);
    EXPECT_NE(after.st_ino, before.st_ino) << "a new file, not the old one rewritten";
  }
}

// Killed part way: at most a private temporary, which the next replacement
// in the folder removes.
TEST(FileReplacement, AReplacementKilledPartWayLeavesNothingReadable) {
  for (const Kind& kind : kKinds) {
    SCOPED_TRACE(kind.name);
    ScratchFolder folder;
    const fs::path file = folder.Path() / "hesla.txt";
    WriteBytes(file, "earlier");
    fs::permissions(file, fs::perms(0644));
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      FileReplacement replacement;
      const bool ok = replacement.Begin(TargetOf(file), 0644, kind.temporary) == 0 && replacement.Write("secret") == 0;
      _exit(ok ? 0 : 1);  // as a kill would, with no destructor run
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(ReadBytes(file), "earlier");
    for (const std::string& name : Others(folder.Path())) {
      EXPECT_EQ(ModeOf(folder.Path() / name) & 0077, 0u) << name << " is readable by others";
      BackdateByAnHour(folder.Path() / name);
    }

    FileReplacement next;
    ASSERT_EQ(next.Begin(TargetOf(folder.Path() / "jiný.txt"), 0600), 0);
    ASSERT_EQ(next.Commit(), 0);
    EXPECT_EQ(Others(folder.Path()), std::vector<std::string>{"jiný.txt"});
  }
}

// Only what no replacement can still be using goes: a temporary that a
// replacement holds, or that is too young to tell (it may not be locked
// yet), stays.
TEST(FileReplacement, OnlyOldLeftoversOfOurOwnThatNoReplacementHoldsAreRemoved) {
  ScratchFolder folder;
  const fs::path d = folder.Path();
  const auto file = [&](const char* name) {
    WriteBytes(d / name, "x");
    BackdateByAnHour(d / name);
  };
  file(".hesla.txt.saving-Ab3dE9");                 // removed
  file(".jiný.txt.saving-000000");                  // removed: another target's, same folder
  WriteBytes(d / ".hesla.txt.saving-n0vy00", "x");  // kept: just made
  file(".hesla.txt.Ab3dE9");                        // kept: other programs name theirs so
  file("hesla.txt.saving-Ab3dE9");
  file(".hesla.txt.saving-Ab3dE");
  file(".hesla.txt.saving-Ab3d-9");
  file(".hesla.txt.saving-Ab3dE9~");
  fs::create_symlink(".hesla.txt.Ab3dE9", d / ".odkaz.saving-Ab3dE9");
  fs::create_directory(d / ".složka.saving-Ab3dE9");
  file(".cizí.saving-Ab3dE9");
  const bool planted = GiveToAnotherUser(d / ".cizí.saving-Ab3dE9");
  // A replacement under way in the same folder, as another process's.
  FileReplacement underWay;
  ASSERT_EQ(underWay.Begin(TargetOf(d / "jiný.txt"), 0600, Temporary::kNamed), 0);
  ASSERT_EQ(underWay.Write("still being written"), 0);
  const std::vector<std::string> live = Others(d);
  for (const std::string& name : live)
    if (name.starts_with(".jiný.txt.saving-")) BackdateByAnHour(d / name);  // only its lock keeps it

  FileReplacement replacement;
  ASSERT_EQ(replacement.Begin(TargetOf(d / "hesla.txt"), 0600), 0);
  ASSERT_EQ(replacement.Commit(), 0);

  std::vector<std::string> left = Others(d);
  std::sort(left.begin(), left.end());
  std::vector<std::string> expected = {
      ".hesla.txt.saving-n0vy00", ".hesla.txt.Ab3dE9",         "hesla.txt.saving-Ab3dE9", ".hesla.txt.saving-Ab3dE",
      ".hesla.txt.saving-Ab3d-9", ".hesla.txt.saving-Ab3dE9~", ".odkaz.saving-Ab3dE9",    ".složka.saving-Ab3dE9",
  };
  if (planted) expected.push_back(".cizí.saving-Ab3dE9");
  for (const std::string& name : live)
    if (IsReplacementLeftover(name) && name.starts_with(".jiný.txt.saving-") && name != ".jiný.txt.saving-000000")
      expected.push_back(name);
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(left, expected);

  ASSERT_EQ(underWay.Commit(), 0) << "the replacement under way was left alone";
  EXPECT_EQ(ReadBytes(d / "jiný.txt"), "still being written");
}

TEST(FileReplacement, TheLongestNameGetsATemporaryWithinTheLimit) {
  ScratchFolder folder;
  std::string name;
  while (name.size() + 2 <= 254) name += "é";
  name += "x";  // 255 bytes, the most a name may have
  const fs::path file = folder.Path() / name;
  FileReplacement replacement;
  ASSERT_EQ(replacement.Begin(TargetOf(file), 0600, Temporary::kNamed), 0);
  const std::vector<std::string> during = Others(folder.Path(), name);
  ASSERT_EQ(during.size(), 1u);
  EXPECT_LE(during[0].size(), 255u);
  EXPECT_TRUE(IsReplacementLeftover(during[0]));
  EXPECT_NE(during[0].find("é.saving-"), std::string::npos) << "not cut inside a character";
  ASSERT_EQ(replacement.Commit(), 0);
  EXPECT_TRUE(fs::exists(file));
}

// Two saves in one folder at once: the sweep of one never takes the other's
// fresh temporary for a leftover, between its making and its locking.
TEST(FileReplacement, SavesInOneFolderAtOnceNeverRemoveEachOthersTemporaries) {
  ScratchFolder folder;
  constexpr int kSavers = 2;
  constexpr int kSaves = 200;
  pid_t savers[kSavers];
  for (int s = 0; s < kSavers; ++s) {
    savers[s] = fork();
    ASSERT_GE(savers[s], 0);
    if (savers[s] == 0) {
      const fs::path target = folder.Path() / ("hesla-" + std::to_string(s) + ".txt");
      for (int i = 0; i < kSaves; ++i) {
        FileReplacement replacement;
        if (replacement.Begin(TargetOf(target), 0600, Temporary::kNamed) != 0 || replacement.Write("x") != 0 ||
            replacement.Commit() != 0)
          _exit(1);
      }
      _exit(0);
    }
  }
  for (pid_t saver : savers) {
    int status = 0;
    ASSERT_EQ(waitpid(saver, &status, 0), saver);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a save failed";
  }
}
