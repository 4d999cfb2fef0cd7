// How dialogs end: Enter, Esc, the close box, EndDialog from queued events,
// and closing while a handler pumps messages.
#include <QPlainTextEdit>
#include <QPointer>
#include <QTimer>

#include "platform/ui/MessagePump.h"
#include "tests/support/UiTestSupport.h"

namespace {

// Lets the dialog's queued ending run.
bool WaitUntilGone(QPointer<QWidget> window) {
  // Polls for up to 2000 ms while processing events; the QPointer turns null once the dialog's
  // widget is deleted, so false means it was still there.
  return QTest::qWaitFor([&] { return window.isNull(); }, 2000);
}

}  // namespace

using DialogLifetimeTest = UiTest;

TEST_F(DialogLifetimeTest, EnterInAFieldRunsOkWhichExchangesAndEnds) {
  // Enter in a one-line field, a check box or the multi-line box runs OK alike: the typed name is
  // read in, the window is destroyed once, and the output text stays empty.
  for (int field : {kName, kFlag, kOutput}) {
    SCOPED_TRACE(field);
    TestDialog dialog;
    Open(dialog);
    QPointer<QWidget> window = dialog.m_hWnd;
    dialog.GetDlgItem(kName)->SetWindowText("typed");
    QTest::keyClick(dialog.GetDlgItem(field)->m_hWnd, Qt::Key_Return);
    EXPECT_TRUE(WaitUntilGone(window));
    EXPECT_EQ(dialog.m_strName, "typed");
    EXPECT_EQ(dialog.destroyCount, 1);
    EXPECT_EQ(dialog.m_strOutput, "");  // the output box did not take the Enter
  }
}

TEST_F(DialogLifetimeTest, CtrlEnterBreaksTheLineInAMultiLineBoxAndEndsTheDialogElsewhere) {
  const struct {
    int field;
    bool ends;
  } table[] = {{kOutput, false}, {kName, true}};
  for (const auto& row : table) {
    SCOPED_TRACE(row.field);
    TestDialog dialog;
    Open(dialog);
    QPointer<QWidget> window = dialog.m_hWnd;
    dialog.GetDlgItem(kOutput)->SetWindowText("abcd");
    dialog.m_editOutput.SetSel(2, 2);
    // ctrlDown is raised only around the key click, in step with the event's Control modifier, and
    // lowered before any check.
    services.ctrlDown = true;
    QTest::keyClick(dialog.GetDlgItem(row.field)->m_hWnd, Qt::Key_Return, Qt::ControlModifier);
    services.ctrlDown = false;
    // Outside the multi-line box Ctrl+Enter ends the dialog as Enter does, and "abcd" is read in
    // unchanged.
    if (row.ends) {
      EXPECT_TRUE(WaitUntilGone(window));
      EXPECT_EQ(dialog.m_strOutput, "abcd");
      continue;
    }
    Settle();
    EXPECT_TRUE(dialog.IsWindow());
    EXPECT_EQ(dialog.destroyCount, 0);
    ASSERT_TRUE(dialog.UpdateData(TRUE));
    // With the caret at 2 in "abcd", the break lands between "ab" and "cd" and reads back as CR
    // LF.
    EXPECT_EQ(dialog.m_strOutput, "ab\r\ncd");
  }
}

// OK's exchange fails on "x", so the dialog stays: one message box appears and the focus goes to
// the count field.
TEST_F(DialogLifetimeTest, EnterWithAnUnreadableNumberKeepsTheDialogOpen) {
  TestDialog dialog;
  Open(dialog);
  dialog.GetDlgItem(kCount)->SetWindowText("x");
  QTest::keyClick(dialog.GetDlgItem(kName)->m_hWnd, Qt::Key_Return);
  Settle();
  EXPECT_TRUE(dialog.IsWindow());
  EXPECT_EQ(dialog.destroyCount, 0);
  ASSERT_EQ(services.boxes.size(), 1u);
  EXPECT_EQ(dialog.m_hWnd->focusWidget(), dialog.GetDlgItem(kCount)->m_hWnd);
}

// A focused push button takes Enter as its own click instead of OK, so the dialog stays open.
TEST_F(DialogLifetimeTest, EnterOnAFocusedPushButtonClicksIt) {
  TestDialog dialog;
  Open(dialog);
  QTest::keyClick(dialog.GetDlgItem(kGo)->m_hWnd, Qt::Key_Return);
  Settle();
  EXPECT_EQ(dialog.goClicks, 1);
  EXPECT_TRUE(dialog.IsWindow());
}

// Either way the member still holds "first" because the typed text is never read in, and the
// window is destroyed exactly once.
TEST_F(DialogLifetimeTest, EscAndTheCloseBoxCancelWithoutExchange) {
  for (bool closeBox : {false, true}) {
    SCOPED_TRACE(closeBox);
    TestDialog dialog;
    Open(dialog);
    QPointer<QWidget> window = dialog.m_hWnd;
    dialog.GetDlgItem(kName)->SetWindowText("typed");
    if (closeBox) dialog.m_hWnd->close();
    else QTest::keyClick(dialog.GetDlgItem(kName)->m_hWnd, Qt::Key_Escape);
    EXPECT_TRUE(WaitUntilGone(window));
    EXPECT_EQ(dialog.m_strName, "first");
    EXPECT_EQ(dialog.destroyCount, 1);
  }
}

// The zero-delay timer fires inside DoModal's loop, where the owner is disabled and the dialog
// visible; EndDialog leaves the window alive, and only after DoModal returns IDOK is it destroyed
// once and the owner enabled again.
TEST_F(DialogLifetimeTest, DoModalRunsUntilAQueuedEndDialogWithItsOwnerDisabled) {
  TestDialog owner;
  Open(owner);
  TestDialog dialog(&owner);
  bool ownerEnabledDuringLoop = true;
  bool windowDuringLoop = false;
  QTimer::singleShot(0, [&] {
    ownerEnabledDuringLoop = owner.IsWindowEnabled();
    windowDuringLoop = dialog.IsWindowVisible();
    dialog.EndDialog(IDOK);
    EXPECT_TRUE(dialog.IsWindow());  // ending only marks the loop
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_FALSE(ownerEnabledDuringLoop);
  EXPECT_TRUE(windowDuringLoop);
  EXPECT_TRUE(owner.IsWindowEnabled());
  EXPECT_FALSE(dialog.IsWindow());
  EXPECT_EQ(dialog.destroyCount, 1);
}

// The handler pumps 40 times and queues a close at round 5; the close is handled mid-handler, yet
// the window and output box live through every round and are destroyed only after the handler
// returns, with DoModal giving IDCANCEL.
TEST_F(DialogLifetimeTest, ClosingWhileAHandlerPumpsWaitsForTheHandler) {
  TestDialog dialog;
  int rounds = 0;
  bool windowStayed = true;
  dialog.onGo = [&] {
    for (int i = 0; i < 40; ++i) {
      if (i == 5) QTimer::singleShot(0, [&] { dialog.m_hWnd->close(); });
      AfxPumpWaitingMessages();
      windowStayed = windowStayed && dialog.IsWindow() && dialog.m_editOutput.IsWindow();
      dialog.m_strOutput += "x";
      dialog.UpdateData(FALSE);
      ++rounds;
    }
  };
  // Clicks kGo from inside the modal loop, so the handler runs while DoModal is active.
  QTimer::singleShot(0, [&] { dynamic_cast<QAbstractButton*>(dialog.GetDlgItem(kGo)->m_hWnd)->click(); });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_EQ(rounds, 40);
  EXPECT_TRUE(windowStayed);
  EXPECT_EQ(dialog.destroyCount, 1);
  EXPECT_FALSE(dialog.IsWindow());
}

TEST_F(DialogLifetimeTest, APacedPumpLetsWaitingMessagesRunOncePerInterval) {
  QObject receiver;
  int ran = 0;
  auto post = [&] {
    QMetaObject::invokeMethod(
        &receiver, [&] { ++ran; }, Qt::QueuedConnection);
  };
  // The first call pumps at once and later calls within an hour do nothing; untouched is copied
  // before that first call, so its copy has no time recorded and pumps immediately.
  std::function<void()> pump = PacedMessagePump(std::chrono::hours(1));
  const std::function<void()> untouched = pump;
  post();
  pump();
  EXPECT_EQ(ran, 1);  // at once, the first time
  post();
  for (int i = 0; i < 1000; ++i) pump();
  EXPECT_EQ(ran, 1);  // not again within the interval
  std::function<void()> copy = untouched;
  copy();
  EXPECT_EQ(ran, 2);  // a copy keeps its own time

  // Without an interval, waiting messages run within a few calls.
  std::function<void()> often = PacedMessagePump(std::chrono::microseconds(0));
  // This first call finds nothing waiting; the message posted after it must run within 16 more
  // calls, bringing ran to 3.
  often();
  post();
  for (int i = 0; i < 16; ++i) often();
  EXPECT_EQ(ran, 3);
}

// As in the modal case, EndDialog inside the handler leaves the window alive through ten 2 ms
// waits that process events; the widget is deleted only after the handler returns.
TEST_F(DialogLifetimeTest, ModelessEndWaitsForAPumpingHandlerToo) {
  TestDialog dialog;
  Open(dialog);
  QPointer<QWidget> window = dialog.m_hWnd;
  bool windowStayed = true;
  dialog.onGo = [&] {
    dialog.EndDialog(IDOK);
    for (int i = 0; i < 10; ++i) {
      QTest::qWait(2);
      windowStayed = windowStayed && dialog.IsWindow();
    }
  };
  dynamic_cast<QAbstractButton*>(dialog.GetDlgItem(kGo)->m_hWnd)->click();
  EXPECT_TRUE(windowStayed);
  EXPECT_TRUE(WaitUntilGone(window));
  EXPECT_EQ(dialog.destroyCount, 1);
}

// DestroyWindow inside kGo's own handler takes the dialog and its controls down at once, yet the
// click completes, counts once, and the widget object is deleted afterwards.
TEST_F(DialogLifetimeTest, WindowDestroyedFromItsOwnButtonsHandlerEndsSafely) {
  TestDialog dialog;
  Open(dialog);
  QPointer<QWidget> window = dialog.m_hWnd;
  CWnd* go = dialog.GetDlgItem(kGo);
  const QPoint at = CentreInWindow(go);
  dialog.onGo = [&] {
    dialog.DestroyWindow();
    EXPECT_FALSE(dialog.IsWindow());
    EXPECT_FALSE(dialog.m_editOutput.IsWindow());
  };
  QTest::mouseClick(WindowOf(dialog), Qt::LeftButton, {}, at);
  EXPECT_EQ(dialog.goClicks, 1);
  EXPECT_TRUE(WaitUntilGone(window));
  EXPECT_EQ(dialog.destroyCount, 1);
}
