// Generate, Clear and closing wipe the program's copies of the passwords:
// none is left in memory the program gives back, nor in the output it keeps.
#include <Qsci/qsciscintillabase.h>

#include <algorithm>

#include "tests/app/QuilraDlgFixture.h"
#include "tests/support/FreedMemoryWatch.h"

namespace {

class WipeTest : public QuilraDlgTest {
 protected:
  // Generates passwords long enough to live on the heap, as one per line.
  std::vector<std::string> GenerateSecrets() {
    Type(IDC_COUNT, "5");
    Type(IDC_LENGTH, "24");
    Click(IDC_GENERATE);
    std::vector<std::string> secrets;
    const std::string output = dlg->m_strOutput.Bytes();
    for (std::size_t at = 0, end; (end = output.find("\r\n", at)) != std::string::npos; at = end + 2)
      secrets.push_back(output.substr(at, end - at));
    EXPECT_EQ(secrets.size(), 5u);
    return secrets;
  }
};

}  // namespace

// The classic source, with the clock held still, makes the same batch again:
// the watch knows its passwords before the batch that makes them starts. The
// system's source makes a new one: the watch sees the earlier batch's copies
// go.
TEST_F(WipeTest, GenerateLeavesNoPasswordInFreedMemory) {
  for (const bool classic : {true, false}) {
    SCOPED_TRACE(classic ? "classic" : "system");
    std::filesystem::remove(SettingsFile());
    if (classic) ChooseClassicSource();
    Open();
    const std::vector<std::string> secrets = GenerateSecrets();
    const std::string output = dlg->m_strOutput.Bytes();
    {
      FreedMemoryWatch watch(secrets);
      Click(IDC_GENERATE);
      EXPECT_EQ(dlg->m_strOutput.Bytes() == output, classic);
      EXPECT_EQ(watch.Hits(), 0);
    }
    dlg->EndDialog(IDCANCEL);
    ASSERT_TRUE(WaitUntilClosed());
  }
}

TEST_F(WipeTest, ClearLeavesNoPasswordInTheOutputOrInFreedMemory) {
  Open();
  const std::vector<std::string> secrets = GenerateSecrets();
  const int outputLength = dlg->m_strOutput.GetLength();
  {
    FreedMemoryWatch watch(secrets);
    Click(IDC_CLEAR);
    EXPECT_EQ(watch.Hits(), 0);
  }
  EXPECT_EQ(Text(IDC_OUTPUT), "");
  EXPECT_EQ(dlg->m_generator.GetPasswordCount(), 0);
  // The output's buffer is still the program's: every byte it held is zero.
  const CString& output = dlg->m_strOutput;
  ASSERT_GE(output.GetAllocLength(), outputLength);
  const char* bytes = output.GetString();
  EXPECT_TRUE(std::all_of(bytes, bytes + output.GetAllocLength(), [](char c) { return c == 0; }));
}

TEST_F(WipeTest, ClosingLeavesNoPasswordInFreedMemory) {
  Open();
  const std::vector<std::string> secrets = GenerateSecrets();
  FreedMemoryWatch watch(secrets);
  dlg->EndDialog(IDCANCEL);
  ASSERT_TRUE(WaitUntilClosed());
  app.m_pMainWnd = nullptr;
  dlg.reset();
  EXPECT_EQ(watch.Hits(), 0);
}

// Text deleted from the box stays in its spare room: the room is wiped with
// the text. (Undo is off: its steps are out of reach, as the README says.)
TEST_F(WipeTest, PasswordsDeletedFromTheBoxAreWipedFromItsSpareRoomToo) {
  Open();
  const std::vector<std::string> secrets = GenerateSecrets();
  auto* box = dynamic_cast<QsciScintillaBase*>(dlg->m_editOutput.m_hWnd);
  box->SendScintilla(QsciScintillaBase::SCI_SETUNDOCOLLECTION, 0UL);
  box->SendScintilla(QsciScintillaBase::SCI_DELETERANGE, 0UL, 4 * 26L);
  // Lines the box lays out to paint are copied and let go unwiped; that
  // is not what this test is about.
  box->repaint();
  FreedMemoryWatch watch(secrets);
  Click(IDC_CLEAR);
  EXPECT_EQ(Text(IDC_OUTPUT), "");
  EXPECT_EQ(watch.Hits(), 0);
}
