// The Save command: what it writes, and what it says, leaving the disk as it
// was, when the file cannot be written.
#include <sys/stat.h>

#include <cerrno>
#include <optional>
#include <ostream>

#include "app/SaveFailureText.h"
#include "tests/app/QuilraDlgFixture.h"
#include "tests/support/FileSituations.h"

namespace fs = std::filesystem;

TEST_F(QuilraDlgTest, SaveWritesTheLastExchangedTextByteForByte) {
  const auto path = TempPath("hesla.txt");
  world.saveAnswer = CString(path.c_str());
  Open();
  Click(IDC_GENERATE);
  const CString exchanged = dlg->m_strOutput;
  ASSERT_EQ(exchanged.GetLength(), 9);
  Type(IDC_OUTPUT, "typed but not exchanged");
  Click(IDC_SAVE);

  EXPECT_EQ(world.saveInitialName, "hesla.txt");
  EXPECT_TRUE(world.saveOverwritePrompt);
  EXPECT_EQ(ReadFile(path), exchanged.Bytes());
  EXPECT_TRUE(world.boxes.empty());
  struct stat info {};
  ASSERT_EQ(stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);  // it holds passwords

  // Saving again replaces the file whole.
  Click(IDC_CLEAR);
  Click(IDC_SAVE);
  EXPECT_EQ(ReadFile(path), "");
}

TEST_F(QuilraDlgTest, SaveCancelledWritesNothingAndSaysNothing) {
  Open();
  Click(IDC_GENERATE);
  world.saveAnswer.reset();
  Click(IDC_SAVE);
  EXPECT_EQ(world.saveDialogs, 1);
  EXPECT_TRUE(world.boxes.empty());
}

namespace {

struct SaveFailure {
  const char* name;
  // Makes the situation in folder; gives the path the user picks.
  fs::path (*prepare)(const fs::path& folder);
  const char* reason;
  // Permissions do not stop root: such cases run as an ordinary user.
  bool needsOrdinaryUser = false;
  rlim_t fileSizeLimit = RLIM_INFINITY;
};

fs::path Earlier(const fs::path& file, fs::perms perms) {
  WriteBytes(file, "earlier\r\n");
  fs::permissions(file, perms);
  return file;
}

const SaveFailure kSaveFailures[] = {
    {"MissingFolder", [](const fs::path& f) { return f / "chybí" / "hesla.txt"; },
     "Složka, do které ukládáte, neexistuje."},
    {"PathThroughAFile", [](const fs::path& f) { return Earlier(f / "poznámky.txt", fs::perms(0644)) / "hesla.txt"; },
     "Část cesty k souboru není složka."},
    {"FolderPicked",
     [](const fs::path& f) {
       fs::create_directory(f / "složka");
       return f / "složka";
     },
     "Pod tímto názvem je složka, ne soubor."},
    {"FullDisk", [](const fs::path&) { return fs::path("/dev/full"); }, "Na disku není dost místa."},
    {"FileTooLarge", [](const fs::path& f) { return Earlier(f / "hesla.txt", fs::perms(0644)); },
     "Soubor by byl větší, než systém dovolí.", false, 64},
    {"ReadOnlyFolder",
     [](const fs::path& f) {
       fs::permissions(f, fs::perms(0555));
       return f / "hesla.txt";
     },
     "Do tohoto souboru nebo jeho složky nemáte právo zapisovat.", true},
    {"ReadOnlyFileAfterYes",
     [](const fs::path& f) {
       fs::permissions(f, fs::perms(0777));
       return Earlier(f / "hesla.txt", fs::perms(0444));
     },
     "Do tohoto souboru nebo jeho složky nemáte právo zapisovat.", true},
    // Rewritten in place, the file fails part way and gets its bytes back.
    {"TooLargeInPlace",
     [](const fs::path& f) {
       const fs::path file = Earlier(f / "hesla.txt", fs::perms(0666));
       fs::permissions(f, fs::perms(0555));
       return file;
     },
     "Soubor by byl větší, než systém dovolí.", true, 64},
};

void PrintTo(const SaveFailure& failure, std::ostream* out) { *out << failure.name; }

class SaveFailureTest : public QuilraDlgTest, public ::testing::WithParamInterface<SaveFailure> {};

}  // namespace

TEST_P(SaveFailureTest, NamesTheFileAndTheReasonAndChangesNothing) {
  const SaveFailure& failure = GetParam();
  ScratchFolder folder;
  const fs::path target = failure.prepare(folder.Path());
  if (target == "/dev/full" && !fs::exists(target)) GTEST_SKIP() << "no /dev/full here";
  const FolderState before = StateOf(folder.Path());
  world.saveAnswer = CString::FromUtf8(target.string());
  Open();
  Type(IDC_COUNT, "100");
  Click(IDC_GENERATE);
  ASSERT_GT(dlg->m_strOutput.GetLength(), 64);
  {
    std::optional<OrdinaryUser> user;
    if (failure.needsOrdinaryUser && !user.emplace().Ok()) GTEST_SKIP() << user->WhyNot();
    FileSizeLimit limit(failure.fileSizeLimit);
    Click(IDC_SAVE);
  }

  ASSERT_EQ(world.boxes.size(), 1u);
  EXPECT_EQ(world.boxes[0].text, "Hesla se nepodařilo uložit do souboru „"_cp + CString::FromUtf8(target.string()) +
                                     "“.\n\n"_cp + CString::FromUtf8(failure.reason));
  EXPECT_EQ(world.boxes[0].caption, "Quilra");
  EXPECT_EQ(world.boxes[0].type & MB_ICONMASK, MB_ICONSTOP);
  EXPECT_EQ(StateOf(folder.Path()), before);
}

INSTANTIATE_TEST_SUITE_P(Situations, SaveFailureTest, ::testing::ValuesIn(kSaveFailures),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SaveFailureTextTest, AnUncommonErrorGivesItsNumber) {
  const CFileException error(CFileException::generic, EXDEV, "/tmp/hesla.txt");
  EXPECT_EQ(quilra::SaveFailureText(error),
            "Hesla se nepodařilo uložit do souboru „/tmp/hesla.txt“.\n\nSystém ohlásil chybu číslo 18."_cp);
}
