// Clear, Save, the template help, About, the layout on size changes, and
// the ways the dialog closes.
#include <sys/resource.h>
#include <sys/stat.h>

#include <QApplication>
#include <QTimer>
#include <csignal>
#include <fstream>

#include "tests/app/QuilraDlgFixture.h"

// Generate reads the fields into the members, and the count typed afterwards is never read back,
// so Clear's write-back shows the member's value 1 again. Both the box and m_strOutput end up
// empty.
TEST_F(QuilraDlgTest, ClearEmptiesTheOutputAndPutsBackUnreadFields) {
  Open();
  Type(IDC_OUTPUT, "a\r\nb\r\n");
  Click(IDC_GENERATE);
  Type(IDC_COUNT, "9");
  Click(IDC_CLEAR);
  EXPECT_EQ(Text(IDC_OUTPUT), "");
  EXPECT_EQ(dlg->m_strOutput, "");
  EXPECT_EQ(Text(IDC_COUNT), "1");
}

// Only m_strOutput, the text last exchanged with the box, reaches the file. Text typed into the
// box after that exchange does not.
TEST_F(QuilraDlgTest, SaveWritesTheLastExchangedTextByteForByte) {
  const auto path = TempPath("hesla.txt");
  world.saveAnswer = CString(path.c_str());
  Open();
  Click(IDC_GENERATE);
  const CString exchanged = dlg->m_strOutput;
  // The default batch is one password of 7 characters plus CR LF, which gives 7 + 2 = 9 bytes.
  ASSERT_EQ(exchanged.GetLength(), 9);
  Type(IDC_OUTPUT, "typed but not exchanged");
  Click(IDC_SAVE);

  EXPECT_EQ(world.saveInitialName, "hesla.txt");
  EXPECT_TRUE(world.saveOverwritePrompt);
  // Compared as raw bytes, so the CR LF line ends must reach the file unchanged.
  EXPECT_EQ(ReadFile(path), exchanged.Bytes());
  EXPECT_TRUE(world.boxes.empty());
  struct stat info {};
  ASSERT_EQ(stat(path.c_str(), &info), 0);
  // Only the owner may read and write the file.
  EXPECT_EQ(info.st_mode & 0777, 0600u);  // it holds passwords

  // Saving again replaces the file whole.
  Click(IDC_CLEAR);
  // After Clear the member is empty, so this save must leave a zero-length file and not append to
  // the earlier contents.
  Click(IDC_SAVE);
  EXPECT_EQ(ReadFile(path), "");
}

TEST_F(QuilraDlgTest, SaveCancelledOrImpossibleWritesNothingAndSaysNothing) {
  Open();
  Click(IDC_GENERATE);
  // With no answer, the save dialog acts as if cancelled. It still counts as one dialog shown, but
  // nothing is written.
  world.saveAnswer.reset();
  Click(IDC_SAVE);
  EXPECT_EQ(world.saveDialogs, 1);

  // The parent folder does not exist, so the file cannot be opened. Neither a file nor a message
  // box may appear.
  const auto nowhere = TempPath("missing-folder") / "hesla.txt";
  world.saveAnswer = CString(nowhere.c_str());
  Click(IDC_SAVE);
  EXPECT_FALSE(std::filesystem::exists(nowhere));
  EXPECT_TRUE(world.boxes.empty());
}

TEST_F(QuilraDlgTest, AFailedWriteIsReportedAndLeavesTheEarlierFileWhole) {
  const auto path = TempPath("hesla.txt");
  {
    std::ofstream earlier(path, std::ios::binary);
    earlier << "earlier";
  }
  world.saveAnswer = CString(path.c_str());
  Open();
  // 100 passwords of 7 characters plus CR LF come to 900 bytes, far beyond the 64-byte limit set
  // below.
  Type(IDC_COUNT, "100");
  Click(IDC_GENERATE);

  // A file size limit makes the write fail part way.
  rlimit previous{};
  getrlimit(RLIMIT_FSIZE, &previous);
  // Going past RLIMIT_FSIZE raises SIGXFSZ, whose default action ends the process. Ignored, it
  // lets the write fail with an error the dialog can report.
  auto* previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = previous;
  small.rlim_cur = 64;
  setrlimit(RLIMIT_FSIZE, &small);
  Click(IDC_SAVE);
  // The limit and the handler come back right after the save, so ReadFile and the settings write
  // at teardown are not cut short.
  setrlimit(RLIMIT_FSIZE, &previous);
  std::signal(SIGXFSZ, previousHandler);

  ASSERT_EQ(world.boxes.size(), 1u);
  EXPECT_EQ(world.boxes[0].text, CString("Disk full while accessing ") + CString(path.c_str()) + ".");
  EXPECT_EQ(world.boxes[0].caption, "Quilra") << "the program's name, handed to the platform";
  EXPECT_EQ(world.boxes[0].type & MB_ICONMASK, MB_ICONSTOP);
  // The failed save must not truncate or change the file that was there before.
  EXPECT_EQ(ReadFile(path), "earlier");
}

TEST_F(QuilraDlgTest, TheTemplateLinkShowsTheHelpText) {
  Open();
  // The click arrives as a BN_CLICKED notification from the link, with the link's own handle in
  // lParam.
  dlg->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_LINK_TEMPLATE, BN_CLICKED),
                   reinterpret_cast<LPARAM>(Item(IDC_LINK_TEMPLATE)->m_hWnd));
  ASSERT_EQ(world.boxes.size(), 1u);
  // The whole help text is compared, down to its separator lines and the trailing newline.
  EXPECT_EQ(world.boxes[0].text,
            "Zástupné znaky pro šablonu hesla: \n\nA - velké písmeno\na - malé písmeno\n1 - číslice\n"
            "& - symbol\n( - závorka\n_ - oddělovač\n"
            "--------------------------------------------------------------------------------------------\n"
            "%d - den\n%m - měsíc\n%y - rok\n"
            "--------------------------------------------------------------------------------------------\n"
            "Text uzavřený v uvozovkách bude přebrán beze změny\n"_cp);
  EXPECT_EQ(world.boxes[0].caption, "Quilra");
  EXPECT_EQ(world.boxes[0].type & MB_ICONMASK, MB_ICONINFORMATION);
}

TEST_F(QuilraDlgTest, TheAboutLinkRunsTheAboutDialogWhoseLinksOpenTheirTargets) {
  Open();
  CString title;
  CString version;
  bool mainDisabled = false;
  // The About dialog runs its own loop; this looks for it from inside.
  QTimer poll;
  // The click below does not return until About closes. This 10 ms timer finds About inside its
  // modal loop: it is any visible top-level widget, other than the main dialog, that has a CWnd.
  QObject::connect(&poll, &QTimer::timeout, [&] {
    QWidget* about = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible() && w != dlg->m_hWnd && CWnd::FromHandle(w)) about = w;
    if (!about) return;
    // The timer stops first, so the reads and clicks below happen exactly once.
    poll.stop();
    title = CString::FromUtf8(about->windowTitle().toStdString());
    // While About is modal, the main dialog must be disabled.
    mainDisabled = !dlg->IsWindowEnabled();
    CWnd* aboutWnd = CWnd::FromHandle(about);
    aboutWnd->GetDlgItem(IDC_ABOUT_VERSION)->GetWindowText(version);
    for (int id : {IDC_ABOUT_WEB, IDC_ABOUT_MAIL}) {
      QWidget* link = aboutWnd->GetDlgItem(id)->m_hWnd;
      // Each click lands 2 pixels inside its link, mapped into About's coordinates. world.opened
      // records the targets in click order: web, then mail.
      QTest::mouseClick(about->windowHandle(), Qt::LeftButton, {}, link->mapTo(about, QPoint(2, 2)));
    }
    // Escape ends About's loop, which lets ClickAt return.
    QTest::keyClick(about, Qt::Key_Escape);
  });
  poll.start(10);
  // The About link sits in the status bar: its click reaches the dialog
  // through the bar.
  ClickAt(&dlg->m_linkAbout, CPoint(3, 3));

  EXPECT_EQ(title, "About Quilra");
  EXPECT_EQ(version, "verze 3.01");
  EXPECT_TRUE(mainDisabled);
  // Closing About enables the main dialog again.
  EXPECT_TRUE(dlg->IsWindowEnabled());
  ASSERT_EQ(world.opened.size(), 2u);
  EXPECT_EQ(world.opened[0], "https://www.example.org/quilra");
  EXPECT_EQ(world.opened[1], "mailto:quilra@example.org");
}

TEST_F(QuilraDlgTest, ASizeMessageStretchesTheWideControls) {
  Open();
  // Window rectangles are turned into dialog client coordinates so they can be compared with the
  // 700×600 client size sent by WM_SIZE.
  auto rectOf = [&](int id) {
    CRect r;
    Item(id)->GetWindowRect(&r);
    dlg->ScreenToClient(&r);
    return r;
  };
  const CRect countBefore = rectOf(IDC_COUNT);
  const CRect outputBefore = rectOf(IDC_OUTPUT);
  // For 700×600, the output ends 10 pixels inside the right and bottom edges (690, 590). The
  // header runs 10 past the right edge (710), and the field line ends at it (700). The count box
  // does not change.
  dlg->SendMessage(WM_SIZE, 0, MAKELPARAM(700, 600));
  EXPECT_EQ(rectOf(IDC_HEADER).right, 710);
  EXPECT_EQ(rectOf(IDC_OUTPUT).right, 690);
  EXPECT_EQ(rectOf(IDC_OUTPUT).bottom, 590);
  EXPECT_EQ(rectOf(IDC_OUTPUT).TopLeft(), outputBefore.TopLeft());
  EXPECT_EQ(rectOf(IDC_LINE_FIELDS).right, 700);
  EXPECT_EQ(rectOf(IDC_TEMPLATE).right, 690);
  EXPECT_EQ(rectOf(IDC_EXCLUDED).right, 690);
  EXPECT_EQ(rectOf(IDC_COUNT), countBefore);
}

TEST_F(QuilraDlgTest, EveryWayOfClosingSavesTheSettingsOnce) {
  enum How { kEnter, kEscape, kCloseBox };
  for (How how : {kEnter, kEscape, kCloseBox}) {
    SCOPED_TRACE(how);
    // Each pass starts without a settings file, so whatever is found was written by that pass's
    // close.
    std::filesystem::remove(SettingsFile());
    Open();
    Type(IDC_COUNT, "12");
    Type(IDC_TEMPLATE, "Aa%d");
    SetChecked(IDC_BRACKETS, true);
    // close() acts as the window's close box. The other two ways send a key to the focused
    // template field.
    if (how == kCloseBox) dlg->m_hWnd->close();
    else QTest::keyClick(Item(IDC_TEMPLATE)->m_hWnd, how == kEnter ? Qt::Key_Return : Qt::Key_Escape);
    ASSERT_TRUE(WaitUntilClosed());
    // Whichever way the dialog closes, it must be destroyed exactly once.
    EXPECT_EQ(dlg->destroyCount, 1);
    const std::string file = ReadFile(SettingsFile());
    // 12 is 0xc. The checked brackets box is stored under "Bar" as 1.
    EXPECT_NE(file.find("\"PasswCnt\"=dword:0000000c"), std::string::npos) << file;
    EXPECT_NE(file.find("\"Template\"=\"Aa%d\""), std::string::npos) << file;
    EXPECT_NE(file.find("\"Bar\"=dword:00000001"), std::string::npos) << file;
  }
}

TEST_F(QuilraDlgTest, ClosingWithAnUnreadableNumberSavesTheEarlierValuesFromThere) {
  Open();
  Type(IDC_COUNT, "5");
  // Reading stops at the length, so the template step after it never runs. The members keep length
  // 7 and template "", and those are the values saved.
  Type(IDC_LENGTH, "x");
  Type(IDC_TEMPLATE, "AB");
  QTest::keyClick(Item(IDC_TEMPLATE)->m_hWnd, Qt::Key_Escape);
  ASSERT_TRUE(WaitUntilClosed());
  ASSERT_EQ(world.boxes.size(), 1u);
  EXPECT_EQ(world.boxes[0].text, "Please enter a positive integer.");
  const std::string file = ReadFile(SettingsFile());
  EXPECT_NE(file.find("\"PasswCnt\"=dword:00000005"), std::string::npos) << file;
  // 7 is the length held before, not the unreadable "x".
  EXPECT_NE(file.find("\"CharCnt\"=dword:00000007"), std::string::npos) << file;
  EXPECT_NE(file.find("\"Template\"=\"\""), std::string::npos) << file;
}

TEST_F(QuilraDlgTest, SavedSettingsComeBackAtTheNextStart) {
  Open();
  Type(IDC_COUNT, "4");
  Type(IDC_LENGTH, "11");
  Type(IDC_EXCLUDED, "žluť"_cp);
  // A 3000-character template checks that long strings are neither cut when stored nor cut when
  // read back.
  const CString longTemplate('A', 3000);
  Type(IDC_TEMPLATE, longTemplate);
  SetChecked(IDC_UPPER, false);
  SetChecked(IDC_RANDOM, true);
  QTest::keyClick(Item(IDC_COUNT)->m_hWnd, Qt::Key_Escape);
  ASSERT_TRUE(WaitUntilClosed());

  Open();
  EXPECT_EQ(Text(IDC_COUNT), "4");
  EXPECT_EQ(Text(IDC_LENGTH), "11");
  EXPECT_EQ(Text(IDC_EXCLUDED), "žluť"_cp);
  EXPECT_EQ(Text(IDC_TEMPLATE), longTemplate);
  EXPECT_FALSE(Checked(IDC_UPPER));
  EXPECT_TRUE(Checked(IDC_RANDOM));
  // The output is never stored, so a new start shows an empty box.
  EXPECT_EQ(Text(IDC_OUTPUT), "");
}

TEST_F(QuilraDlgTest, AStoredValueTheDialogCannotReadSurvivesClosing) {
  std::filesystem::create_directories(SettingsFile().parent_path());
  // The length is stored as a hex value rather than a dword. The dialog cannot read it and shows
  // its default 7, and closing must leave the line as it was.
  const std::string stored = "\"CharCnt\"=hex:01,02,03,04,05,06,07,08\n";
  std::ofstream(SettingsFile()) << "Windows Registry Editor Version 5.00\n\n"
                                   "[HKEY_CURRENT_USER\\Software\\Orvanek\\Quilra\\Settings]\n"
                                << stored;
  Open();
  EXPECT_EQ(Text(IDC_LENGTH), "7");
  Type(IDC_COUNT, "3");
  QTest::keyClick(Item(IDC_COUNT)->m_hWnd, Qt::Key_Escape);
  ASSERT_TRUE(WaitUntilClosed());
  const std::string file = ReadFile(SettingsFile());
  EXPECT_NE(file.find(stored), std::string::npos) << file;
  EXPECT_NE(file.find("\"PasswCnt\"=dword:00000003"), std::string::npos) << file;
}

TEST_F(QuilraDlgTest, ClosingDuringALongBatchFinishesSafelyAndSaves) {
  Open();
  Type(IDC_COUNT, "200000");
  // Esc arrives while the batch runs, through the pump between passwords.
  QTimer::singleShot(0, [&] { QTest::keyClick(Item(IDC_COUNT)->m_hWnd, Qt::Key_Escape); });
  Click(IDC_GENERATE);
  ASSERT_TRUE(WaitUntilClosed());
  EXPECT_EQ(dlg->destroyCount, 1);
  // 200000 is 0x30d40.
  EXPECT_NE(ReadFile(SettingsFile()).find("\"PasswCnt\"=dword:00030d40"), std::string::npos);
}
