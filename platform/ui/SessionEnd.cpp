#include "platform/ui/SessionEnd.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QApplication>
#include <QDialog>
#include <QList>
#include <QMetaObject>
#include <QPointer>
#include <QSemaphore>
#include <QSocketNotifier>
#include <QThread>
#include <QWidget>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <memory>

#include "platform/ui/Wnd.h"

namespace {

constexpr std::array<int, 3> kSignals = {SIGTERM, SIGHUP, SIGINT};
constexpr int kWindowsToldWithinMs = 3000;

// The handler writes the signal's number here and the event loop reads it:
// a handler may do next to nothing itself.
int g_signalPipe[2] = {-1, -1};
int g_signal = 0;
bool g_ending = false;
// The display is gone: the windows have been told, and a thread other than
// theirs has heard it (one waits for them at most).
std::atomic<bool> g_windowsTold = false;
std::atomic<bool> g_displayLostHeard = false;
QtMessageHandler g_previousHandler = nullptr;

void NoteSignal(int number) {
  const int saved = errno;
  const auto byte = static_cast<unsigned char>(number);
  // When the pipe is full a signal already waits to be acted on.
  [[maybe_unused]] const ssize_t written = write(g_signalPipe[1], &byte, 1);
  errno = saved;
}

// Whether a signal came since the last look; the first one is kept.
bool ReadSignals() {
  if (g_signalPipe[0] < 0) return false;
  bool came = false;
  unsigned char bytes[16];
  ssize_t n;
  while ((n = read(g_signalPipe[0], bytes, sizeof bytes)) > 0) {
    if (!g_signal) g_signal = bytes[0];
    came = true;
  }
  return came;
}

QList<QPointer<QWidget>> WindowsOnScreen() {
  QList<QPointer<QWidget>> windows;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible()) windows << w;
  return windows;
}

// A pop-up menu runs a loop of its own inside its window's and would hold
// that window's loop until the user dismisses it: closed as Esc closes it.
// A submenu is the active pop-up over its parent, so the innermost goes first.
void CloseEveryPopup() {
  while (QWidget* popup = QApplication::activePopupWidget()) {
    popup->close();
    if (QApplication::activePopupWidget() == popup) break;  // it would not go
  }
}

// Each closing window only asks its loop to end; nested loops then unwind
// one after the other, the innermost first, whatever the order here.
void CloseEveryWindow() {
  g_ending = true;
  CloseEveryPopup();
  for (const QPointer<QWidget>& w : WindowsOnScreen()) {
    if (!w) continue;
    if (CWnd* wnd = CWnd::FromHandle(w)) wnd->SendMessage(WM_CLOSE);
    else if (auto* dialog = qobject_cast<QDialog*>(w.data())) dialog->reject();
  }
}

void TellEveryWindow() {
  if (g_windowsTold.exchange(true)) return;
  g_ending = true;
  for (const QPointer<QWidget>& w : WindowsOnScreen())
    if (CWnd* wnd = w ? CWnd::FromHandle(w) : nullptr) wnd->SendMessage(WM_ENDSESSION, TRUE, 0);
}

// Qt gives no notice of a lost display but these words, said right before it
// ends the process (exit or _exit): on the user-interface thread over X; over
// Wayland on the thread that reads the connection, then perhaps on the user-
// interface thread too.
bool SaysDisplayLost(const QString& text) {
  return text.startsWith(QLatin1String("The X11 connection broke")) ||
         text.startsWith(QLatin1String("The Wayland connection broke")) ||
         text.startsWith(QLatin1String("The Wayland connection experienced a fatal error"));
}

void WatchMessages(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (g_previousHandler) g_previousHandler(type, context, text);
  QCoreApplication* app = QCoreApplication::instance();
  if (type != QtWarningMsg || !app || !SaysDisplayLost(text)) return;
  if (QThread::currentThread() == app->thread()) {
    TellEveryWindow();
    return;
  }
  // The windows live on their own thread; the end waits for them there, a
  // while at most, should that thread be stuck.
  if (g_displayLostHeard.exchange(true)) return;
  auto told = std::make_shared<QSemaphore>();
  QMetaObject::invokeMethod(
      app,
      [told] {
        TellEveryWindow();
        told->release();
      },
      Qt::QueuedConnection);
  told->tryAcquire(1, kWindowsToldWithinMs);
}

// The session manager's word to quit comes as Qt's quit event.
class QuitWatch : public QObject {
 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Quit && watched == QCoreApplication::instance()) CloseEveryWindow();
    return false;
  }
};

}  // namespace

struct SessionEndWatch::Watchers {
  std::array<bool, kSignals.size()> caught{};
  std::array<struct sigaction, kSignals.size()> previous{};
  std::unique_ptr<QSocketNotifier> notifier;
  QuitWatch quit;
};

SessionEndWatch::SessionEndWatch() : m_watchers(std::make_unique<Watchers>()) {
  g_signal = 0;
  g_ending = false;
  g_windowsTold = false;
  g_displayLostHeard = false;
  if (pipe2(g_signalPipe, O_CLOEXEC | O_NONBLOCK) == 0) {
    m_watchers->notifier = std::make_unique<QSocketNotifier>(g_signalPipe[0], QSocketNotifier::Read);
    QObject::connect(m_watchers->notifier.get(), &QSocketNotifier::activated, [] {
      if (ReadSignals()) CloseEveryWindow();
    });
    struct sigaction action {};
    action.sa_handler = NoteSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
      // A signal ignored from the start (nohup) stays ignored.
      struct sigaction old {};
      if (sigaction(kSignals[i], nullptr, &old) != 0 || old.sa_handler == SIG_IGN) continue;
      m_watchers->caught[i] = sigaction(kSignals[i], &action, &m_watchers->previous[i]) == 0;
    }
  }
  if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(&m_watchers->quit);
  g_previousHandler = qInstallMessageHandler(WatchMessages);
}

SessionEndWatch::~SessionEndWatch() {
  qInstallMessageHandler(g_previousHandler);
  g_previousHandler = nullptr;
  for (std::size_t i = 0; i < kSignals.size(); ++i)
    if (m_watchers->caught[i]) sigaction(kSignals[i], &m_watchers->previous[i], nullptr);
  m_watchers->notifier.reset();
  for (int& fd : g_signalPipe) {
    if (fd >= 0) close(fd);
    fd = -1;
  }
}

int SessionEndWatch::Signal() {
  ReadSignals();
  return g_signal;
}

bool SessionEnding() { return g_ending; }

void EndBySignal(int signal) {
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, signal);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
  raise(signal);
  std::_Exit(128 + signal);  // a signal whose default is not to end the process
}
