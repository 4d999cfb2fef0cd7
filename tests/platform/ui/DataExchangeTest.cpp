// Data exchange: directions, the unsigned field's reading and its error path,
// check states and attaching controls at the first exchange.
#include <QLineEdit>

#include "platform/ui/qt/ControlWidgets.h"
#include "tests/support/UiTestSupport.h"

namespace {

// Counts PreSubclassWindow calls, so the test can tell how many times DDX_Control attached the
// probe to its control.
class AttachProbe : public CEdit {
 public:
  int attached = 0;
  void PreSubclassWindow() override {
    ++attached;
    EXPECT_NE(m_hWnd, nullptr);  // the window is there to adjust
  }
};

// Adds one DDX_Control step after TestDialog's own steps, binding m_probe to the kAfter edit.
class AttachDialog : public TestDialog {
 public:
  AttachProbe m_probe;
  void DoDataExchange(CDataExchange* pDX) override {
    TestDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kAfter, m_probe);
  }
};

// Puts the text straight into the control; no key events are sent.
void Type(CWnd* edit, const char* text) { edit->SetWindowText(text); }

}  // namespace

using DataExchangeTest = UiTest;

TEST_F(DataExchangeTest, UnsignedFieldReadsLikeScanfPercentU) {
  struct Case {
    const char* text;
    UINT value;
  };
  TestDialog dialog;
  Open(dialog);
  for (const Case& c :
       {Case{"12", 12u}, Case{"  7", 7u}, Case{"-3", 4294967293u}, Case{"5 jablek", 5u}, Case{"4294967296", 0u}}) {
    SCOPED_TRACE(c.text);
    Type(dialog.GetDlgItem(kCount), c.text);
    ASSERT_TRUE(dialog.UpdateData(TRUE));
    EXPECT_EQ(dialog.m_nCount, c.value);
  }
  EXPECT_TRUE(services.boxes.empty());
  // Writing out must show a value above INT_MAX as unsigned digits, not as a negative number.
  dialog.m_nCount = 4000000000u;
  ASSERT_TRUE(dialog.UpdateData(FALSE));
  CString shown;
  dialog.GetDlgItem(kCount)->GetWindowText(shown);
  EXPECT_EQ(shown, "4000000000");
}

TEST_F(DataExchangeTest, UnreadableNumberStopsTheExchangeAtItsStep) {
  // Each pass gets a new dialog, and the boxes raised while opening are cleared, so one failure's
  // state does not carry into the next.
  for (const char* bad : {"", "abc"}) {
    SCOPED_TRACE(bad);
    TestDialog dialog;
    Open(dialog);
    services.boxes.clear();
    Type(dialog.GetDlgItem(kName), "second");
    Type(dialog.GetDlgItem(kCount), bad);
    dynamic_cast<CButton*>(dialog.GetDlgItem(kFlag))->SetCheck(0);
    Type(dialog.GetDlgItem(kAfter), "changed");
    dialog.GetDlgItem(kAfter)->SetFocus();

    // The fields are changed before, at and after kCount in exchange order; the failed read of
    // kCount stops the exchange there, the count keeps its value 3, and the focus goes from kAfter
    // back to the bad field.
    EXPECT_FALSE(dialog.UpdateData(TRUE));
    EXPECT_EQ(dialog.m_strName, "second");  // an earlier step keeps its new value
    EXPECT_EQ(dialog.m_nCount, 3u);
    EXPECT_EQ(dialog.m_bFlag, 1);  // later steps did not run
    EXPECT_EQ(dialog.m_strAfter, "after");
    ASSERT_EQ(services.boxes.size(), 1u);
    EXPECT_EQ(services.boxes[0].text, "Please enter a positive integer.");
    EXPECT_EQ(services.boxes[0].type & MB_ICONMASK, MB_ICONEXCLAMATION);
    EXPECT_EQ(dialog.m_hWnd->focusWidget(), dialog.GetDlgItem(kCount)->m_hWnd);
  }
}

TEST_F(DataExchangeTest, CheckBoxesReadZeroOrOneAndRefuseValuesOutsideTheirStates) {
  TestDialog dialog;
  Open(dialog);
  auto* box = dynamic_cast<CheckBoxWidget*>(dialog.GetDlgItem(kFlag)->m_hWnd);
  ASSERT_NE(box, nullptr);
  struct Case {
    int member;
    int shown;
    int memberAfter;
  };
  // Writing out keeps 0, 1 and 2 as states; anything else is shown unchecked and the member is
  // reset to 0 too. The box is set to 1 first so each case has to change it.
  for (const Case& c : {Case{1, 1, 1}, Case{0, 0, 0}, Case{2, 2, 2}, Case{7, 0, 0}, Case{-1, 0, 0}}) {
    SCOPED_TRACE(c.member);
    box->SetState(1);
    dialog.m_bFlag = c.member;
    ASSERT_TRUE(dialog.UpdateData(FALSE));
    EXPECT_EQ(box->State(), c.shown);
    EXPECT_EQ(dialog.m_bFlag, c.memberAfter);
  }
  box->SetState(0);
  // A real click toggles the box from 0 to 1, a second one back to 0, and each read-in reports it.
  QTest::mouseClick(WindowOf(dialog), Qt::LeftButton, {}, CentreInWindow(dialog.GetDlgItem(kFlag)));
  ASSERT_TRUE(dialog.UpdateData(TRUE));
  EXPECT_EQ(dialog.m_bFlag, 1);
  QTest::mouseClick(WindowOf(dialog), Qt::LeftButton, {}, CentreInWindow(dialog.GetDlgItem(kFlag)));
  ASSERT_TRUE(dialog.UpdateData(TRUE));
  EXPECT_EQ(dialog.m_bFlag, 0);
}

// Open already ran the first exchange, which attached the probe; later exchanges in either
// direction find it attached and do not call PreSubclassWindow again, and the probe then answers
// for the kAfter control.
TEST_F(DataExchangeTest, ControlIsSubclassedAtTheFirstExchangeOnly) {
  AttachDialog dialog;
  Open(dialog);
  EXPECT_EQ(dialog.m_probe.attached, 1);
  ASSERT_TRUE(dialog.UpdateData(TRUE));
  ASSERT_TRUE(dialog.UpdateData(FALSE));
  EXPECT_EQ(dialog.m_probe.attached, 1);
  EXPECT_EQ(dialog.GetDlgItem(kAfter), &dialog.m_probe);
  EXPECT_EQ(dialog.m_probe.GetDlgCtrlID(), kAfter);
  CString text;
  dialog.m_probe.GetWindowText(text);
  EXPECT_EQ(text, "after");
}

// m_strOutput is set before Open so that opening's exchange writes it into the multi-line box; the
// focus goes to kName as the first tab stop.
TEST_F(DataExchangeTest, InitialisationShowsMembersAndFocusesTheFirstTabStop) {
  TestDialog dialog;
  dialog.m_strOutput = "a\r\nb\r\n";
  Open(dialog);
  CString name;
  dialog.GetDlgItem(kName)->GetWindowText(name);
  EXPECT_EQ(name, "first");
  EXPECT_TRUE(dialog.m_editOutput.IsTextEqual("a\r\nb\r\n"));
  EXPECT_EQ(dialog.m_hWnd->focusWidget(), dialog.GetDlgItem(kName)->m_hWnd);
}
