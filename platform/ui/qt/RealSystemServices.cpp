#include "platform/ui/qt/RealSystemServices.h"

#include <spawn.h>
#include <sys/wait.h>
#include <time.h>

#include <QApplication>
#include <QCursor>
#include <QDesktopServices>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QUrl>
#include <QWidget>
#include <cstdint>

#include "platform/ui/SessionEnd.h"
#include "platform/ui/qt/QtText.h"

extern char** environ;

DWORD RealSystemServices::TickCount() {
  // Since the system started, time asleep included, as the system counts
  // it; a kernel without the boot clock has the monotonic one.
  timespec now{};
  if (clock_gettime(CLOCK_BOOTTIME, &now) != 0) clock_gettime(CLOCK_MONOTONIC, &now);
  const auto ms = static_cast<std::uint64_t>(now.tv_sec) * 1000u + static_cast<std::uint64_t>(now.tv_nsec) / 1000000u;
  return static_cast<DWORD>(ms);  // wraps after 49.7 days
}

bool RealSystemServices::IsKeyDown(int virtualKey) {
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

CPoint RealSystemServices::CursorPos() { return FromQPoint(QCursor::pos()); }

namespace {

// What our own window under the point shows there, if one is.
std::optional<COLORREF> OwnWindowShows(const QPoint& at) {
  QWidget* widget = QApplication::widgetAt(at);
  if (!widget) return std::nullopt;
  QWidget* window = widget->window();
  const QPoint local = window->mapFromGlobal(at);
  if (!window->rect().contains(local)) return std::nullopt;
  const QImage pixel = window->grab(QRect(local, QSize(1, 1))).toImage();
  if (pixel.isNull()) return std::nullopt;
  return FromQColor(pixel.pixelColor(0, 0));
}

}  // namespace

std::optional<COLORREF> RealSystemServices::ScreenShows(const QPoint& at) const {
  QScreen* screen = QGuiApplication::screenAt(at);
  if (!screen) return std::nullopt;
  const QImage shot =
      screen->grabWindow(0, at.x() - screen->geometry().x(), at.y() - screen->geometry().y(), 1, 1).toImage();
  if (shot.isNull() || shot.width() < 1) return std::nullopt;
  return FromQColor(shot.pixelColor(0, 0));
}

bool RealSystemServices::ScreenReadable() const {
  return !QGuiApplication::platformName().startsWith(QLatin1String("wayland")) &&
         qEnvironmentVariable("XDG_SESSION_TYPE") != QLatin1String("wayland") &&
         qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

COLORREF RealSystemServices::ScreenPixel(CPoint p) {
  const QPoint at = ToQPoint(p);
  if (ScreenReadable())
    if (const auto shown = ScreenShows(at)) return *shown;
  // Over our own windows we know what the screen shows without reading it;
  // elsewhere, where it cannot be read, it reads black.
  if (const auto own = OwnWindowShows(at)) return *own;
  return RGB(0, 0, 0);
}

int RealSystemServices::MessageBox(HWND owner, const CString& text, const CString& caption, UINT type,
                                   const PathName& insert) {
  // Nobody is left to answer, and the box would hold up the end.
  if (SessionEnding()) return 1;  // IDOK
  QMessageBox box(owner ? owner->window() : nullptr);
  box.setWindowTitle(ToQString(caption));
  box.setText(MessageText(text, insert));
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

std::optional<PathName> RealSystemServices::SaveFileName(HWND owner, const CString& initialName, bool overwritePrompt) {
  if (SessionEnding()) return std::nullopt;
  // Qt's own dialog, not the desktop's: it speaks the program's language,
  // whatever the user's locale.
  QFileDialog::Options options = QFileDialog::DontUseNativeDialog;
  if (!overwritePrompt) options |= QFileDialog::DontConfirmOverwrite;
  const QString path = QFileDialog::getSaveFileName(owner ? owner->window() : nullptr, QString(),
                                                    ToQString(initialName), QString(), nullptr, options);
  if (path.isEmpty()) return std::nullopt;
  return PathFromQString(path);
}

bool RealSystemServices::Open(const CString& target) {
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
