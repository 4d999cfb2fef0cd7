// The outside world: files that fail, as the program hears of it, the
// Save As dialog, the shell and message boxes, all through the replaceable
// interface; the real clock.
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/files/StdioFile.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/qt/QtText.h"
#include "platform/ui/qt/RealSystemServices.h"
#include "tests/support/FileSituations.h"
#include "tests/support/UiTestSupport.h"

namespace fs = std::filesystem;

namespace {

// Gives each test its own empty folder under the system temp directory. The name combines the
// process id and the test name, so runs and tests do not share one. TearDown deletes the folder
// with all it holds before the base teardown.
class FileTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    dir = fs::temp_directory_path() / ("quilra-ui-" + std::to_string(getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir);
  }
  void TearDown() override {
    fs::remove_all(dir);
    UiTest::TearDown();
  }
  // Counts only the entries directly in the folder, not recursively. The failed-write test uses it
  // to show that nothing was left beside the target.
  int FilesIn() { return static_cast<int>(std::distance(fs::directory_iterator(dir), fs::directory_iterator())); }
  fs::path dir;
};

}  // namespace

// Each row is a path the system refuses to create. A file inside a folder that does not exist
// gives ENOENT, and a path that is itself a folder gives EISDIR. Open gets an exception object to
// fill, so it must return false with the errno and the name set and show no message box.
TEST_F(FileTest, FileThatCannotBeCreatedFailsToOpenSilentlyWithItsNameAndReason) {
  fs::create_directory(dir / "folder");
  const struct {
    fs::path target;
    long osError;
  } table[] = {{dir / "missing" / "x.txt", ENOENT}, {dir / "folder", EISDIR}};
  for (const auto& row : table) {
    CStdioFile file;
    CFileException error;
    const CString name = CString::FromUtf8(row.target.string());
    EXPECT_FALSE(file.Open(name, CFile::modeCreate | CFile::modeWrite, &error));
    EXPECT_EQ(error.m_lOsError, row.osError) << row.target;
    EXPECT_EQ(error.m_strFileName, PathName(row.target.string()));
  }
  EXPECT_TRUE(services.boxes.empty());
}

// The stored file ends in CRLF, and after the failed write it must read back byte for byte
// unchanged.
TEST_F(FileTest, FailedWriteLeavesTheEarlierFileWholeAndTheCommandReportsIt) {
  const fs::path target = dir / "hesla.txt";
  WriteBytes(target, "earlier\r\n");
  TestDialog dialog;
  Open(dialog);
  bool reachedEnd = false;
  dialog.onGo = [&] {
    CStdioFile file;
    if (!file.Open(CString::FromUtf8(target.string()), CFile::modeCreate | CFile::modeWrite)) return;
    const std::string big(64 * 1024, 'x');
    // The 64 KiB write is far over the 1024 given to FileSizeLimit while it lives. The test
    // expects Write not to return normally, so reachedEnd stays false and Close never runs here.
    FileSizeLimit limit(1024);
    file.Write(big.data(), static_cast<UINT>(big.size()));
    file.Close();
    reachedEnd = true;
  };
  // The click runs onGo inside the dialog's command handling. The failure must be turned there
  // into one stop-icon box naming the file, while the dialog stays open.
  dynamic_cast<QAbstractButton*>(dialog.GetDlgItem(kGo)->m_hWnd)->click();
  EXPECT_FALSE(reachedEnd);
  EXPECT_EQ(ReadBytes(target), "earlier\r\n");
  // Exactly one file in the folder means the write left no partial or temporary file behind.
  EXPECT_EQ(FilesIn(), 1);
  ASSERT_EQ(services.boxes.size(), 1u);
  EXPECT_EQ(services.boxes[0].Shown(), "Disk full while accessing " + target.string() + ".");
  EXPECT_EQ(services.boxes[0].type & MB_ICONMASK, MB_ICONSTOP);
  EXPECT_TRUE(dialog.IsWindow());
}

using OutsideWorldTest = UiTest;

// The first dialog has no answer prepared, so DoModal returns IDCANCEL, yet the initial name and
// the overwrite prompt flag still reach the services. The second has an answer and no
// OFN_OVERWRITEPROMPT, returns IDOK, and splits the answer into full path and last component.
TEST_F(OutsideWorldTest, SaveAsAsksTheOutsideWorldWithTheGivenNameAndPrompt) {
  CFileDialog cancelled(FALSE, nullptr, "hesla.txt", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT);
  EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
  EXPECT_EQ(services.saveInitialName, "hesla.txt");
  EXPECT_TRUE(services.saveOverwritePrompt);

  services.saveAnswer = PathName("/tmp/日本/пароль.txt");
  CFileDialog chosen(FALSE, nullptr, "hesla.txt", OFN_HIDEREADONLY);
  EXPECT_EQ(chosen.DoModal(), IDOK);
  EXPECT_FALSE(services.saveOverwritePrompt);
  EXPECT_EQ(chosen.GetPathName(), PathName("/tmp/日本/пароль.txt"));
  EXPECT_EQ(chosen.GetFileName(), PathName("пароль.txt"));
}

// A path goes between Qt and the file layer as the system spells it,
// whatever the code page holds, and a message shows it so.
TEST_F(OutsideWorldTest, PathsCrossToQtAndBackAsTheSystemSpellsThem) {
  // The names cover accented Latin, Cyrillic, a CJK folder, and a path that itself holds "%1" and
  // quotes. The last checks that an inserted path is not expanded again as a placeholder.
  for (const std::string name : {"/tmp/vybraný.txt", "/tmp/пароль.txt", "/tmp/日本/hesla.txt", "/tmp/%1 a \"x\""}) {
    SCOPED_TRACE(name);
    const QString shown = QString::fromUtf8(name.c_str());
    EXPECT_EQ(ToQString(PathName(name)), shown);
    EXPECT_EQ(PathFromQString(shown), PathName(name));
    EXPECT_EQ(MessageText("Soubor „%1“ nelze uložit."_cp, PathName(name)),
              QString::fromUtf8(("Soubor „" + name + "“ nelze uložit.").c_str()));
  }
  // With an empty path as the argument, the %1 in the format is left as literal text.
  EXPECT_EQ(MessageText("100%1"_cp, PathName()), QString("100%1")) << "without a path, %1 is text";
}

// Return values above 32 mean success and 32 or less mean failure. The "print" call is not
// recorded, as the opened list shows, while a failing "open" still is.
TEST_F(OutsideWorldTest, ShellOpensOnlyWithTheOpenVerb) {
  EXPECT_GT(ShellExecuteA(nullptr, "open", "mailto:autor@example.org", nullptr, nullptr, SW_SHOWNORMAL), 32);
  EXPECT_LE(ShellExecuteA(nullptr, "print", "https://example.org", nullptr, nullptr, SW_SHOWNORMAL), 32);
  services.openSucceeds = false;
  EXPECT_LE(ShellExecuteA(nullptr, "open", "https://example.org", nullptr, nullptr, SW_SHOWNORMAL), 32);
  EXPECT_EQ(services.opened, (std::vector<CString>{"mailto:autor@example.org", "https://example.org"}));
}

TEST_F(OutsideWorldTest, WhereTheScreenCannotBeReadOurOwnWindowShowsThePixel) {
  // A screen that shows magenta wherever it is read, readable or not (a
  // Wayland compositor keeps it from us).
  class Screen : public RealSystemServices {
   public:
    bool readable = true;

   private:
    bool ScreenReadable() const override { return readable; }
    // Every read of the screen reports magenta, so any other colour in the table shows the screen
    // was not consulted.
    std::optional<COLORREF> ScreenShows(const QPoint&) const override { return RGB(255, 0, 255); }
  } real;
  TestDialog dialog;
  Open(dialog);
  const QImage shown = Grab(dialog);
  const QPoint face(2, 2);
  const QPoint picture = dialog.GetDlgItem(kPicture)->m_hWnd->geometry().center();
  const QPoint outside(-50, -50);
  // Readable: the pixel comes from the screen. Unreadable: it comes from the program's own grabbed
  // window at that point, on the dialog's face or on its picture control. A point outside the
  // window gives black.
  const struct {
    bool readable;
    QPoint at;
    COLORREF pixel;
  } table[] = {
      {true, face, RGB(255, 0, 255)},
      {false, face, FromQColor(shown.pixelColor(face))},
      {false, picture, FromQColor(shown.pixelColor(picture))},
      {false, outside, RGB(0, 0, 0)},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(testing::Message() << row.readable << " " << row.at.x() << "," << row.at.y());
    real.readable = row.readable;
    // mapToGlobal turns the dialog-local point into the screen coordinates that ScreenPixel takes.
    EXPECT_EQ(real.ScreenPixel(FromQPoint(dialog.m_hWnd->mapToGlobal(row.at))), row.pixel);
  }
}

TEST_F(OutsideWorldTest, ClockKeysPointerAndMessageBoxesComeFromTheInterface) {
  services.ticks = 123456;
  services.cursor = CPoint(500, 300);
  EXPECT_EQ(GetTickCount(), 123456u);
  EXPECT_EQ(GetKeyState(VK_CONTROL) < 0, false);
  services.ctrlDown = true;
  // A pressed key reads as a negative state, the high bit set.
  EXPECT_LT(GetKeyState(VK_CONTROL), 0);
  POINT p{};
  ASSERT_TRUE(GetCursorPos(&p));
  EXPECT_EQ(CPoint(p), CPoint(500, 300));

  TestDialog dialog;
  Open(dialog);
  dialog.MessageBox("Zpráva"_cp, "Titulek", MB_ICONINFORMATION);
  // The first call runs with no application object and the second while app is in scope. The
  // caption therefore follows whether a CWinApp exists.
  AfxMessageBox("Bez titulku", MB_ICONSTOP);
  {
    CWinApp app("Zkušební program"_cp);
    AfxMessageBox("Bez titulku", MB_ICONSTOP);
  }
  ASSERT_EQ(services.boxes.size(), 3u);
  EXPECT_EQ(services.boxes[0].caption, "Titulek");
  EXPECT_EQ(services.boxes[0].type, MB_ICONINFORMATION);
  // Without an application object, the name of the test program.
  EXPECT_EQ(services.boxes[1].caption, "quilra_tests");
  EXPECT_EQ(services.boxes[2].caption, "Zkušební program"_cp);
}

TEST(RealOutsideWorldTest, TheTickCountIsTheTimeSinceTheSystemStarted) {
  RealSystemServices real;
  double uptime = 0;
  // The first number in /proc/uptime is seconds since boot, to hundredths.
  std::ifstream("/proc/uptime") >> uptime;
  ASSERT_GT(uptime, 0.0);
  // Converting through a 64-bit integer and then truncating to DWORD wraps at 2^32 the way the
  // tick count does.
  const auto sinceStart = static_cast<DWORD>(static_cast<std::uint64_t>(uptime * 1000.0));
  // Casting the difference to signed 32 bits keeps it small even if one reading wrapped and the
  // other did not. A gap under 3000 ms allows for the hundredths and the time between the two
  // reads.
  const DWORD ticks = real.TickCount();
  // Both wrap at 2^32; /proc/uptime counts in hundredths.
  EXPECT_LT(std::abs(static_cast<std::int32_t>(ticks - sinceStart)), 3000) << ticks << " against " << sinceStart;
}
