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
  world.saveAnswer = PathName(path.string());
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
  // Makes the situation in folder; gives the path the user picks, or
  // nothing where the test cannot make it.
  std::optional<fs::path> (*prepare)(const fs::path& folder);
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

// The earlier file of the ordinary user the case runs as.
fs::path OwnEarlier(const fs::path& file, fs::perms perms) {
  Earlier(file, perms);
  GiveToOrdinaryUser(file);
  return file;
}

constexpr const char* kNotOurs =
    "Soubor nebo odkaz, který k němu vede, patří jinému uživateli, a ten by hesla mohl přečíst. Uložte je pod jiným "
    "názvem nebo do jiné složky.";

const SaveFailure kSaveFailures[] = {
    {"MissingFolder", [](const fs::path& f) -> std::optional<fs::path> { return f / "chybí" / "hesla.txt"; },
     "Složka, do které ukládáte, neexistuje."},
    // Named as it is, though the code page holds none of it.
    {"MissingFolderOfAnyScript", [](const fs::path& f) -> std::optional<fs::path> { return f / "日本" / "пароль.txt"; },
     "Složka, do které ukládáte, neexistuje."},
    // Another user's link in a shared folder, to a file they can read.
    {"PlantedLink",
     [](const fs::path& f) -> std::optional<fs::path> {
       fs::permissions(f, fs::perms(01777));
       WriteBytes(f / "cizí.txt", "");
       fs::permissions(f / "cizí.txt", fs::perms(0666));
       fs::create_symlink("cizí.txt", f / "hesla.txt");
       if (!GiveToAnotherUser(f / "cizí.txt") || !GiveToAnotherUser(f / "hesla.txt")) return std::nullopt;
       return f / "hesla.txt";
     },
     kNotOurs},
    {"AnotherUsersFile",
     [](const fs::path& f) -> std::optional<fs::path> {
       fs::permissions(f, fs::perms(01777));
       WriteBytes(f / "hesla.txt", "");
       fs::permissions(f / "hesla.txt", fs::perms(0666));
       if (!GiveToAnotherUser(f / "hesla.txt")) return std::nullopt;
       return f / "hesla.txt";
     },
     kNotOurs},
    {"PathThroughAFile",
     [](const fs::path& f) -> std::optional<fs::path> {
       return Earlier(f / "poznámky.txt", fs::perms(0644)) / "hesla.txt";
     },
     "Část cesty k souboru není složka."},
    {"FolderPicked",
     [](const fs::path& f) -> std::optional<fs::path> {
       fs::create_directory(f / "složka");
       return f / "složka";
     },
     "Pod tímto názvem je složka, ne soubor."},
    {"FullDisk", [](const fs::path&) -> std::optional<fs::path> { return fs::path("/dev/full"); },
     "Na disku není dost místa."},
    {"FileTooLarge",
     [](const fs::path& f) -> std::optional<fs::path> { return Earlier(f / "hesla.txt", fs::perms(0644)); },
     "Soubor by byl větší, než systém dovolí.", false, 64},
    {"ReadOnlyFolder",
     [](const fs::path& f) -> std::optional<fs::path> {
       fs::permissions(f, fs::perms(0555));
       return f / "hesla.txt";
     },
     "Do tohoto souboru nebo jeho složky nemáte právo zapisovat.", true},
    {"ReadOnlyFileAfterYes",
     [](const fs::path& f) -> std::optional<fs::path> {
       fs::permissions(f, fs::perms(0777));
       return OwnEarlier(f / "hesla.txt", fs::perms(0444));
     },
     "Do tohoto souboru nebo jeho složky nemáte právo zapisovat.", true},
    // Rewritten in place, the file fails part way and gets its bytes back.
    {"TooLargeInPlace",
     [](const fs::path& f) -> std::optional<fs::path> {
       const fs::path file = OwnEarlier(f / "hesla.txt", fs::perms(0666));
       fs::permissions(f, fs::perms(0555));
       return file;
     },
     "Soubor by byl větší, než systém dovolí.", true, 64},
    // Too large to be kept for putting back, the file is not rewritten at all.
    {"HugeFileInPlace",
     [](const fs::path& f) -> std::optional<fs::path> {
       const fs::path file = OwnEarlier(f / "hesla.txt", fs::perms(0666));
       fs::resize_file(file, std::uintmax_t{5} << 30);  // sparse: no space taken
       fs::permissions(f, fs::perms(0555));
       return file;
     },
     "Do složky nelze přidat nový soubor a tento soubor je příliš velký na to, aby se dal bezpečně přepsat. Zůstal "
     "beze změny. Uložte hesla pod jiným názvem nebo do jiné složky.",
     true},
};

void PrintTo(const SaveFailure& failure, std::ostream* out) { *out << failure.name; }

class SaveFailureTest : public QuilraDlgTest, public ::testing::WithParamInterface<SaveFailure> {};

}  // namespace

TEST_P(SaveFailureTest, NamesTheFileAndTheReasonAndChangesNothing) {
  const SaveFailure& failure = GetParam();
  ScratchFolder folder;
  const std::optional<fs::path> prepared = failure.prepare(folder.Path());
  if (!prepared) GTEST_SKIP() << "only root can plant another user's files";
  const fs::path target = *prepared;
  if (target == "/dev/full" && !fs::exists(target)) GTEST_SKIP() << "no /dev/full here";
  const FolderState before = StateOf(folder.Path());
  world.saveAnswer = PathName(target.string());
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
  EXPECT_EQ(world.boxes[0].Shown(),
            "Hesla se nepodařilo uložit do souboru „" + target.string() + "“.\n\n" + failure.reason);
  EXPECT_EQ(world.boxes[0].caption, "Quilra");
  EXPECT_EQ(world.boxes[0].type & MB_ICONMASK, MB_ICONSTOP);
  EXPECT_EQ(StateOf(folder.Path()), before);
}

INSTANTIATE_TEST_SUITE_P(Situations, SaveFailureTest, ::testing::ValuesIn(kSaveFailures),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SaveFailureTextTest, AnUncommonErrorGivesItsNumber) {
  const CFileException error(CFileException::generic, EXDEV, PathName("/tmp/hesla.txt"));
  EXPECT_EQ(quilra::SaveFailureText(error),
            "Hesla se nepodařilo uložit do souboru „%1“.\n\nSystém ohlásil chybu číslo 18."_cp);
}

// Whatever the script of the name the user gives, that is the file written.
TEST_F(QuilraDlgTest, SaveWritesUnderTheNameGivenInAnyScript) {
  ScratchFolder folder;
  fs::create_directory(folder.Path() / "日本");
  Open();
  Click(IDC_GENERATE);
  for (const fs::path name : {"пароль.txt", "日本/hesla.txt"}) {
    SCOPED_TRACE(name);
    const fs::path target = folder.Path() / name;
    world.saveAnswer = PathName(target.string());
    Click(IDC_SAVE);
    EXPECT_TRUE(world.boxes.empty());
    EXPECT_EQ(ReadBytes(target), dlg->m_strOutput.Bytes());
  }
  EXPECT_EQ(StateOf(folder.Path()).size(), 3u) << "nothing under any other name";
}
