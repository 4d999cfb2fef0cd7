// The program's files: written whole to a temporary that nobody else can
// read, put in place only when complete, never into a file or through a
// link of another user's.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/files/FileErrors.h"
#include "platform/files/StdioFile.h"
#include "tests/support/FileSituations.h"
#include "tests/support/OtherUsers.h"

namespace fs = std::filesystem;

namespace {

class StdioFileTest : public ::testing::Test {
 protected:
  int FilesIn() { return static_cast<int>(std::distance(fs::directory_iterator(dir), fs::directory_iterator())); }

  ScratchFolder scratch;
  const fs::path dir = scratch.Path();
};

}  // namespace

TEST_F(StdioFileTest, WritesBytesAsTheyAreAndKeepsAnExistingFilesPermissions) {
  const fs::path existing = dir / "hesla.txt";
  WriteBytes(existing, "old text that is longer");
  chmod(existing.c_str(), 0640);
  const fs::path fresh = dir / "nový.txt";
  for (const fs::path& target : {existing, fresh}) {
    CStdioFile file;
    ASSERT_TRUE(file.Open(CString::FromUtf8(target.string()), CFile::modeCreate | CFile::modeWrite));
    const CString text = "abc\r\ndéf\r\n"_cp;
    file.Write(text.GetString(), static_cast<UINT>(text.GetLength()));
    file.Close();
    EXPECT_EQ(ReadBytes(target), std::string("abc\r\nd\xE9"
                                             "f\r\n"));
  }
  struct stat st {};
  ASSERT_EQ(stat(existing.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  ASSERT_EQ(stat(fresh.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(FilesIn(), 2);  // no temporary file left behind
}

TEST_F(StdioFileTest, AWritableFileInAFolderThatTakesNoNewFileIsRewrittenInPlace) {
  ScratchFolder folder;
  const fs::path target = folder.Path() / "hesla.txt";
  WriteBytes(target, "a longer earlier text\r\n");
  chmod(target.c_str(), 0666);
  GiveToOrdinaryUser(target);
  chmod(folder.Path().c_str(), 0555);
  struct stat before {};
  ASSERT_EQ(stat(target.c_str(), &before), 0);
  {
    OrdinaryUser user;
    if (!user.Ok()) GTEST_SKIP() << user.WhyNot();
    CStdioFile file;
    CFileException error;
    ASSERT_TRUE(file.Open(CString::FromUtf8(target.string()), CFile::modeCreate | CFile::modeWrite, &error))
        << error.m_lOsError;
    file.WriteString("new\r\n");
    EXPECT_EQ(ReadBytes(target), "a longer earlier text\r\n") << "nothing reaches the file before Close";
    file.Close();
  }
  EXPECT_EQ(ReadBytes(target), "new\r\n");
  struct stat after {};
  ASSERT_EQ(stat(target.c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_mode & 0777, 0666u);
  EXPECT_EQ(StateOf(folder.Path()).size(), 1u);
}

TEST_F(StdioFileTest, UnclosedFileLeavesTheTargetAlone) {
  const fs::path target = dir / "hesla.txt";
  WriteBytes(target, "earlier");
  {
    CStdioFile file;
    ASSERT_TRUE(file.Open(CString::FromUtf8(target.string()), CFile::modeCreate | CFile::modeWrite));
    file.WriteString("half");
  }
  EXPECT_EQ(ReadBytes(target), "earlier");
  EXPECT_EQ(FilesIn(), 1);
}

// Another local user plants a name in a shared folder (sticky, like /tmp):
// whatever it leads to, nothing is written and nothing changes.
TEST_F(StdioFileTest, AFileOrLinkOfAnotherUsersIsRefusedAndNothingChanges) {
  ScratchFolder shared;
  chmod(shared.Path().c_str(), 01777);
  const fs::path theirs = shared.Path() / "cizí.txt";
  const fs::path mine = shared.Path() / "moje.txt";
  WriteBytes(theirs, "");
  chmod(theirs.c_str(), 0666);
  WriteBytes(mine, "my own\r\n");
  if (!GiveToAnotherUser(theirs)) GTEST_SKIP() << "only root can plant another user's files";
  const auto theirLink = [](const char* to, const fs::path& at) {
    fs::create_symlink(to, at);
    GiveToAnotherUser(at);
  };
  const struct {
    const char* name;
    std::function<void(const fs::path&)> plant;
  } cases[] = {
      {"their file", [&](const fs::path& at) { fs::rename(theirs, at); }},
      {"their link to their file", [&](const fs::path& at) { theirLink("cizí.txt", at); }},
      {"their link to my file", [&](const fs::path& at) { theirLink("moje.txt", at); }},
      {"their link to nothing yet", [&](const fs::path& at) { theirLink("nový.txt", at); }},
      {"my link to their link to my file",
       [&](const fs::path& at) {
         theirLink("moje.txt", shared.Path() / "jejich-odkaz");
         fs::create_symlink("jejich-odkaz", at);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path target = shared.Path() / "hesla.txt";
    c.plant(target);
    const FolderState before = StateOf(shared.Path());
    CStdioFile file;
    CFileException error;
    EXPECT_FALSE(file.Open(PathName(target.string()), CFile::modeCreate | CFile::modeWrite, &error));
    EXPECT_EQ(error.m_lOsError, kOwnedByAnotherUser);
    EXPECT_EQ(error.m_cause, CFileException::accessDenied);
    EXPECT_EQ(error.m_strFileName, PathName(target.string()));
    EXPECT_EQ(StateOf(shared.Path()), before);
    if (fs::is_symlink(target)) fs::remove(target);
    else fs::rename(target, theirs);
    fs::remove(shared.Path() / "jejich-odkaz");
  }
  EXPECT_EQ(ReadBytes(theirs), "");
}

// Settings or documents kept elsewhere through a link of the user's own:
// the link stays, and what it leads to is replaced, keeping its mode.
TEST_F(StdioFileTest, TheUsersOwnLinkIsFollowedAndWhatItLeadsToReplaced) {
  fs::create_directory(dir / "jinde");
  const fs::path elsewhere = dir / "jinde" / "hesla.txt";
  WriteBytes(elsewhere, "earlier");
  chmod(elsewhere.c_str(), 0640);
  fs::create_symlink("jinde/hesla.txt", dir / "hesla.txt");
  fs::create_symlink("jinde/nový.txt", dir / "nový.txt");
  for (const char* name : {"hesla.txt", "nový.txt"}) {
    SCOPED_TRACE(name);
    CStdioFile file;
    ASSERT_TRUE(file.Open(PathName((dir / name).string()), CFile::modeCreate | CFile::modeWrite));
    file.WriteString("new\r\n");
    file.Close();
    EXPECT_TRUE(fs::is_symlink(dir / name));
    EXPECT_EQ(ReadBytes(dir / "jinde" / name), "new\r\n");
  }
  struct stat info {};
  ASSERT_EQ(stat(elsewhere.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0640u);
  ASSERT_EQ(stat((dir / "jinde" / "nový.txt").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  EXPECT_EQ(FilesIn(), 3);
  EXPECT_EQ(StateOf(dir / "jinde").size(), 2u);
}

// Killed in the middle of a save: the earlier file as it was, and nothing
// beside it that holds the passwords.
TEST_F(StdioFileTest, ASaveKilledPartWayLeavesNothingReadable) {
  const fs::path target = dir / "hesla.txt";
  WriteBytes(target, "earlier");
  chmod(target.c_str(), 0644);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    CStdioFile file;
    if (!file.Open(PathName(target.string()), CFile::modeCreate | CFile::modeWrite)) _exit(1);
    file.WriteString("secret\r\n");
    _exit(0);  // as a kill would, with no destructor run
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(FilesIn(), 1);
  EXPECT_EQ(ReadBytes(target), "earlier");
}

// A link of another user's in the folder part of the path leads where that
// user chose: refused wherever it is, whether or not the kernel would have
// followed it.
TEST_F(StdioFileTest, ALinkOfAnotherUsersAnywhereOnThePathIsRefused) {
  for (const char* folder : {"shared", "open", "drop", "shared/mine"}) fs::create_directory(dir / folder);
  chmod((dir / "shared").c_str(), 01777);
  chmod((dir / "open").c_str(), 0777);  // the user's own, where anyone may write
  chmod((dir / "drop").c_str(), 0777);
  if (!GiveToAnotherUser(dir / "drop")) GTEST_SKIP() << "only root can plant another user's links";
  for (const char* link : {"shared/evil", "open/evil", "shared/mine/evil"}) {
    fs::create_symlink(dir / "drop", dir / link);
    GiveToAnotherUser(dir / link);
  }
  fs::create_symlink("shared/evil", dir / "mine-to-evil");
  fs::create_symlink("open/evil/hesla.txt", dir / "mine-through-evil");
  const FolderState before = StateOf(dir);
  for (const bool protectedLinks : {false, true}) {
    KernelSetting protection("protected_symlinks", protectedLinks);
    if (!protection.Ok()) GTEST_LOG_(INFO) << "the kernel's link protection stays as it is";
    for (const char* path : {"shared/evil/hesla.txt", "open/evil/hesla.txt", "shared/mine/evil/hesla.txt",
                             "mine-to-evil/hesla.txt", "mine-through-evil"}) {
      SCOPED_TRACE(std::string(path) + (protectedLinks ? ", protected" : ", unprotected"));
      CStdioFile file;
      CFileException error;
      EXPECT_FALSE(file.Open(PathName((dir / path).string()), CFile::modeCreate | CFile::modeWrite, &error));
      EXPECT_EQ(error.m_lOsError, kOwnedByAnotherUser);
      EXPECT_EQ(StateOf(dir), before);
    }
  }
}

// The user's own links to folders lead where the user meant, and so do
// root's (system folders have them).
TEST_F(StdioFileTest, TheUsersOwnAndRootsLinksToFoldersAreFollowed) {
  const fs::path home = dir / "home";
  fs::create_directories(home / "real");
  fs::create_symlink("real", home / "mine");
  GiveToOrdinaryUser(home);
  const bool rootsLink = geteuid() == 0;
  if (rootsLink) fs::create_symlink(home / "real", home / "roots");
  OrdinaryUser user;
  if (!user.Ok()) GTEST_SKIP() << user.WhyNot();
  for (const char* link : {"mine", "roots"}) {
    if (std::string(link) == "roots" && !rootsLink) continue;
    SCOPED_TRACE(link);
    CStdioFile file;
    CFileException error;
    ASSERT_TRUE(file.Open(PathName((home / link / "hesla.txt").string()), CFile::modeCreate | CFile::modeWrite, &error))
        << error.m_lOsError;
    file.WriteString(link);
    file.Close();
    EXPECT_EQ(ReadBytes(home / "real" / "hesla.txt"), link);
  }
}

// A replaced file keeps its mode, unless the name saved to may be someone
// else's doing: a second name of the file, planted where the planter can
// read what comes, or a folder that others may write. Then only the user
// may read what is saved.
TEST_F(StdioFileTest, AFileSomeoneElseCouldHaveNamedIsSavedForTheUserAlone) {
  struct Case {
    const char* name;
    std::function<fs::path(const fs::path&)> plant;  // the path saved to
    mode_t mode;
  };
  const auto earlier = [](const fs::path& file) {
    WriteBytes(file, "earlier\r\n");
    chmod(file.c_str(), 0644);
    return file;
  };
  const Case cases[] = {
      {"in the user's own folder", [&](const fs::path& f) { return earlier(f / "hesla.txt"); }, 0644},
      {"with a second name",
       [&](const fs::path& f) {
         fs::create_hard_link(earlier(f / "hesla.txt"), f / "jiný.txt");
         return f / "hesla.txt";
       },
       0600},
      {"in a folder anyone may write",
       [&](const fs::path& f) {
         chmod(f.c_str(), 01777);
         return earlier(f / "hesla.txt");
       },
       0600},
      {"in a folder its group may write",
       [&](const fs::path& f) {
         chmod(f.c_str(), 0770);
         return earlier(f / "hesla.txt");
       },
       0600},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchFolder folder;
    const fs::path target = c.plant(folder.Path());
    CStdioFile file;
    ASSERT_TRUE(file.Open(PathName(target.string()), CFile::modeCreate | CFile::modeWrite));
    file.WriteString("secret\r\n");
    file.Close();
    EXPECT_EQ(ReadBytes(target), "secret\r\n");
    struct stat info {};
    ASSERT_EQ(stat(target.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, c.mode);
  }
}

// Another user links the user's readable file into a folder of theirs, or
// a shared one, where the kernel's protection of hard links allows it; the
// user saves to that name. What is saved is not theirs to read, whether the
// file is replaced or (in a folder that takes no new file) rewritten in
// place.
TEST_F(StdioFileTest, AHardLinkPlantedByAnotherUserGetsNothingToRead) {
  if (geteuid() != 0) GTEST_SKIP() << "only root can act as another user";
  // Neither root nor nobody, as whom OrdinaryUser acts.
  constexpr uid_t kDaemon = 1;
  for (const bool protectedLinks : {false, true}) {
    for (const bool inPlace : {false, true}) {
      SCOPED_TRACE(std::string(protectedLinks ? "protected" : "unprotected") + (inPlace ? ", in place" : ""));
      // In place the user is an ordinary one, since permissions stop root.
      const uid_t other = inPlace ? kDaemon : kNobody;
      ScratchFolder folder;
      const fs::path mine = folder.Path() / "moje";
      const fs::path theirs = folder.Path() / "jejich";
      fs::create_directory(mine);
      fs::create_directory(theirs);
      const fs::path original = mine / "hesla.txt";
      WriteBytes(original, "earlier\r\n");
      if (inPlace) {
        chmod(original.c_str(), 0666);
        GiveToOrdinaryUser(mine);
        ASSERT_EQ(lchown(theirs.c_str(), kDaemon, kDaemon), 0);
      } else {
        chmod(original.c_str(), 0644);
        chmod(theirs.c_str(), 01777);
      }
      const fs::path planted = theirs / "hesla.txt";
      bool linked = false;
      {
        KernelSetting protection("protected_hardlinks", protectedLinks);
        linked = RunAs(other, [&] { return link(original.c_str(), planted.c_str()) == 0; });
        // The other user may neither read nor write the 0644 file.
        if (protection.Ok() && protectedLinks && !inPlace) {
          EXPECT_FALSE(linked) << "the kernel let it through";
        }
      }
      if (!linked) continue;
      {
        std::optional<OrdinaryUser> user;
        if (inPlace && !user.emplace().Ok()) GTEST_SKIP() << user->WhyNot();
        CStdioFile file;
        CFileException error;
        ASSERT_TRUE(file.Open(PathName(planted.string()), CFile::modeCreate | CFile::modeWrite, &error))
            << error.m_lOsError;
        file.WriteString("secret\r\n");
        file.Close();
      }
      EXPECT_EQ(ReadBytes(planted), "secret\r\n");
      struct stat info {};
      ASSERT_EQ(stat(planted.c_str(), &info), 0);
      EXPECT_EQ(info.st_mode & 07777, 0600u);
      EXPECT_FALSE(RunAs(other, [&] { return open(planted.c_str(), O_RDONLY | O_CLOEXEC) >= 0; }))
          << "the other user reads the passwords";
    }
  }
}
