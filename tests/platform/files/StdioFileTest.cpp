// The program's files: written whole to a temporary that nobody else can
// read, put in place only when complete, never into a file or through a
// link of another user's.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "platform/files/FileErrors.h"
#include "platform/files/StdioFile.h"
#include "tests/support/FileSituations.h"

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
