// The session ending under the dialog: a termination signal and the session
// manager's quit close it (and the About dialog or the context menu over it)
// as Esc does, a lost display has it keep its options before Qt ends the
// process; nothing waits for an answer meanwhile.
#include <signal.h>

#include <QApplication>
#include <QMenu>
#include <QMessageBox>
#include <QTimer>
#include <atomic>
#include <cstdio>
#include <functional>
#include <thread>

#include "platform/ui/SessionEnd.h"
#include "tests/app/QuilraDlgFixture.h"

namespace {

std::string CountValue(unsigned count) {
  char value[40];
  std::snprintf(value, sizeof value, "\"PasswCnt\"=dword:%08x", count);
  return value;
}

}  // namespace

TEST_F(QuilraDlgTest, ATerminationSignalClosesTheDialogAsEscDoesAndKeepsTheCount) {
  const struct {
    int signal;
    unsigned count;
  } table[] = {{SIGTERM, 7}, {SIGHUP, 8}, {SIGINT, 9}};
  for (const auto& row : table) {
    SCOPED_TRACE(row.signal);
    SessionEndWatch watch;
    Open();
    Type(IDC_COUNT, CString(std::to_string(row.count).c_str()));
    raise(row.signal);
    ASSERT_TRUE(WaitUntilClosed());
    EXPECT_EQ(dlg->destroyCount, 1);
    EXPECT_NE(ReadFile(SettingsFile()).find(CountValue(row.count)), std::string::npos) << ReadFile(SettingsFile());
    EXPECT_EQ(watch.Signal(), row.signal);
  }
}

TEST_F(QuilraDlgTest, ASignalOrTheSessionManagersQuitOverTheAboutDialogEndsItAndThenTheDialog) {
  const struct {
    const char* what;
    std::function<void()> end;
    unsigned count;
  } table[] = {
      {"SIGTERM", [] { raise(SIGTERM); }, 12},
      {"quit",
       [] {
         QEvent quit(QEvent::Quit);
         QCoreApplication::sendEvent(QCoreApplication::instance(), &quit);
       },
       13},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.what);
    SessionEndWatch watch;
    Open();
    Type(IDC_COUNT, CString(std::to_string(row.count).c_str()));
    CDialog* about = nullptr;
    bool leftOpen = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      auto* modal = dynamic_cast<CDialog*>(CWnd::FromHandle(QApplication::activeModalWidget()));
      if (!about) {
        if (!modal || modal == dlg.get()) return;
        about = modal;
        row.end();
        poll.start(3000);
      } else if (modal == about) {
        // Still open: end it here, lest the test wait for ever.
        leftOpen = true;
        about->EndDialog(IDCANCEL);
      }
    });
    poll.start(10);
    // Runs the About dialog's loop until the session's end ends it.
    ClickAt(&dlg->m_linkAbout, CPoint(2, 2));
    poll.stop();
    EXPECT_NE(about, nullptr);
    EXPECT_FALSE(leftOpen);
    ASSERT_TRUE(WaitUntilClosed());
    EXPECT_EQ(dlg->destroyCount, 1);
    EXPECT_NE(ReadFile(SettingsFile()).find(CountValue(row.count)), std::string::npos);
  }
}

TEST_F(QuilraDlgTest, ASignalOrTheSessionManagersQuitOverTheContextMenuClosesItAndThenTheDialog) {
  const struct {
    const char* what;
    std::function<void()> end;
    unsigned count;
  } table[] = {
      {"SIGTERM", [] { raise(SIGTERM); }, 14},
      {"quit",
       [] {
         QEvent quit(QEvent::Quit);
         QCoreApplication::sendEvent(QCoreApplication::instance(), &quit);
       },
       15},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.what);
    SessionEndWatch watch;
    Open();
    Type(IDC_COUNT, CString(std::to_string(row.count).c_str()));
    QMenu* menu = nullptr;
    bool leftOpen = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (!menu) {
        if (!popup) return;
        menu = popup;
        row.end();
        poll.start(3000);
      } else if (popup == menu) {
        // Still open: close it here, lest the test wait for ever.
        leftOpen = true;
        menu->close();
      }
    });
    poll.start(10);
    // Runs the menu's loop until the session's end ends it.
    const CRect picture = PictureRect();
    QTest::mouseClick(dlg->m_hWnd->windowHandle(), Qt::RightButton, {},
                      QPoint(picture.CenterPoint().x, picture.CenterPoint().y));
    poll.stop();
    EXPECT_NE(menu, nullptr);
    EXPECT_FALSE(leftOpen);
    ASSERT_TRUE(WaitUntilClosed());
    EXPECT_EQ(dlg->destroyCount, 1);
    EXPECT_NE(ReadFile(SettingsFile()).find(CountValue(row.count)), std::string::npos);
  }
}

TEST_F(QuilraDlgTest, ALostDisplayHasTheDialogKeepItsOptionsBeforeQtEndsTheProcess) {
  // What Qt says just before it ends the process: over X on the user-
  // interface thread, over Wayland on the thread that reads the connection,
  // which then waits for the dialog.
  const struct {
    const char* words;
    bool fromReader;
  } table[] = {{"The X11 connection broke (error 1). Did the X11 server die?", false},
               {"The Wayland connection broke. Did the Wayland compositor die?", true}};
  unsigned count = 20;
  for (const auto& row : table) {
    SCOPED_TRACE(row.words);
    SessionEndWatch watch;
    Open();
    Type(IDC_COUNT, CString(std::to_string(++count).c_str()));
    if (row.fromReader) {
      std::atomic<bool> said = false;
      std::thread reader([&] {
        qWarning("%s", row.words);
        said = true;
      });
      const bool returned = QTest::qWaitFor([&] { return said.load(); }, 5000);
      reader.join();
      EXPECT_TRUE(returned);
    } else {
      qWarning("%s", row.words);
    }
    EXPECT_NE(ReadFile(SettingsFile()).find(CountValue(count)), std::string::npos) << ReadFile(SettingsFile());
    EXPECT_TRUE(SessionEnding());
    // In a real program the process ends here; the window is still whole.
    EXPECT_EQ(dlg->destroyCount, 0);
  }
}

TEST_F(QuilraDlgTest, AnUnreadableCountAtTheEndOfTheSessionHoldsNothingUp) {
  SessionEndWatch watch;
  Open();
  Type(IDC_COUNT, "abc");
  // The real outside world: a message box would wait for an answer.
  CSystemServices* const scripted = SetSystemServices(nullptr);
  QStringList boxes;
  QTimer answer;
  QObject::connect(&answer, &QTimer::timeout, [&] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      boxes << box->text();
      box->reject();
    }
  });
  answer.start(50);
  raise(SIGTERM);
  const bool closed = WaitUntilClosed();
  SetSystemServices(scripted);
  ASSERT_TRUE(closed);
  EXPECT_TRUE(boxes.isEmpty()) << boxes.join(" | ").toStdString();
  // The count it could not read stays as it was.
  EXPECT_NE(ReadFile(SettingsFile()).find(CountValue(1)), std::string::npos);
}
