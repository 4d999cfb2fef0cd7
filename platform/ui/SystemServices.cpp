#include "platform/ui/SystemServices.h"

#include <spawn.h>
#include <sys/wait.h>

#include <QApplication>
#include <QCursor>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QUrl>
#include <QWidget>

#include "platform/ui/QtText.h"
#include "platform/ui/WinApp.h"

extern char** environ;

namespace {

class RealSystemServices : public CSystemServices {
 public:
  RealSystemServices() { m_clock.start(); }

  std::time_t Time() override { return std::time(nullptr); }

  DWORD TickCount() override { return static_cast<DWORD>(m_clock.elapsed() + kStartTicks); }

  bool IsKeyDown(int virtualKey) override {
    // Qt keeps the modifiers of the input event it is dispatching.
    const Qt::KeyboardModifiers mods = QGuiApplication::keyboardModifiers();
    switch (virtualKey) {
      case VK_CONTROL: return mods & Qt::ControlModifier;
      case VK_SHIFT: return mods & Qt::ShiftModifier;
      case VK_MENU: return mods & Qt::AltModifier;
      case VK_LBUTTON: return QGuiApplication::mouseButtons() & Qt::LeftButton;
      default: return false;
    }
  }

  CPoint CursorPos() override { return FromQPoint(QCursor::pos()); }

  COLORREF ScreenPixel(CPoint p) override {
    const QPoint at = ToQPoint(p);
    if (QScreen* screen = QGuiApplication::screenAt(at)) {
      const QImage shot = screen->grabWindow(0, at.x() - screen->geometry().x(), at.y() - screen->geometry().y(), 1, 1)
                              .toImage();
      if (!shot.isNull() && shot.width() >= 1) return FromQColor(shot.pixelColor(0, 0));
    }
    // No screen to read (the offscreen platform): our own window under the
    // point shows what the screen would.
    if (QWidget* widget = QApplication::widgetAt(at)) {
      QWidget* window = widget->window();
      const QImage image = window->grab().toImage();
      const QPoint local = window->mapFromGlobal(at) * image.devicePixelRatio();
      if (image.rect().contains(local)) return FromQColor(image.pixelColor(local));
    }
    return RGB(0, 0, 0);
  }

  int MessageBox(HWND owner, const CString& text, const CString& caption, UINT type) override {
    QMessageBox box(owner ? owner->window() : nullptr);
    box.setWindowTitle(ToQString(caption));
    box.setText(ToQString(text));
    switch (type & MB_ICONMASK) {
      case MB_ICONSTOP: box.setIcon(QMessageBox::Critical); break;
      case MB_ICONEXCLAMATION: box.setIcon(QMessageBox::Warning); break;
      case MB_ICONINFORMATION: box.setIcon(QMessageBox::Information); break;
      default: break;
    }
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
    return 1;  // IDOK
  }

  std::optional<CString> SaveFileName(HWND owner, const CString& initialName, bool overwritePrompt) override {
    QFileDialog::Options options;
    if (!overwritePrompt) options |= QFileDialog::DontConfirmOverwrite;
    const QString path = QFileDialog::getSaveFileName(owner ? owner->window() : nullptr, QString(),
                                                      ToQString(initialName), QString(), nullptr, options);
    if (path.isEmpty()) return std::nullopt;
    return FromQString(path);
  }

  bool Open(const CString& target) override {
    const QString s = ToQString(target);
    const QUrl url = QUrl::fromUserInput(s);
    if (QDesktopServices::openUrl(url)) return true;
    // An argument vector, never a shell: no target can become a command.
    const std::string arg = s.toStdString();
    char program[] = "xdg-open";
    char* argv[] = {program, const_cast<char*>(arg.c_str()), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) return false;
    int status = 0;
    return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }

 private:
  // The system's tick count starts long before any program.
  static constexpr qint64 kStartTicks = 1000000;
  QElapsedTimer m_clock;
};

CSystemServices* g_installed = nullptr;

}  // namespace

CSystemServices& SystemServices() {
  static RealSystemServices real;
  return g_installed ? *g_installed : real;
}

CSystemServices* SetSystemServices(CSystemServices* services) {
  CSystemServices* previous = g_installed;
  g_installed = services;
  return previous;
}

DWORD GetTickCount() { return SystemServices().TickCount(); }

short GetKeyState(int virtualKey) { return SystemServices().IsKeyDown(virtualKey) ? static_cast<short>(0x8000) : 0; }

BOOL GetCursorPos(LPPOINT point) {
  if (!point) return FALSE;
  *point = SystemServices().CursorPos();
  return TRUE;
}

int AfxMessageBox(LPCTSTR text, UINT type, UINT) {
  CWinApp* app = AfxGetApp();
  HWND owner = app && app->m_pMainWnd ? app->m_pMainWnd->m_hWnd : nullptr;
  return SystemServices().MessageBox(owner, CString(text), AfxGetAppName(), type);
}

std::intptr_t ShellExecuteA(HWND, LPCSTR verb, LPCSTR file, LPCSTR, LPCSTR, int) {
  constexpr std::intptr_t kFailed = 2;  // "file not found"
  constexpr std::intptr_t kDone = 42;
  if (!file || !*file) return kFailed;
  if (verb && std::string_view(verb) != "open") return kFailed;
  return SystemServices().Open(CString(file)) ? kDone : kFailed;
}
