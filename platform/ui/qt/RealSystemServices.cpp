#include "platform/ui/qt/RealSystemServices.h"

#include <spawn.h>
#include <sys/wait.h>

#include <QApplication>
#include <QCursor>
#include <QDesktopServices>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QUrl>
#include <QWidget>

#include "platform/ui/qt/QtText.h"

extern char** environ;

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

COLORREF RealSystemServices::ScreenPixel(CPoint p) {
  const QPoint at = ToQPoint(p);
  if (QScreen* screen = QGuiApplication::screenAt(at)) {
    const QImage shot =
        screen->grabWindow(0, at.x() - screen->geometry().x(), at.y() - screen->geometry().y(), 1, 1).toImage();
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

int RealSystemServices::MessageBox(HWND owner, const CString& text, const CString& caption, UINT type) {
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

std::optional<CString> RealSystemServices::SaveFileName(HWND owner, const CString& initialName,
                                                        bool overwritePrompt) {
  QFileDialog::Options options;
  if (!overwritePrompt) options |= QFileDialog::DontConfirmOverwrite;
  const QString path = QFileDialog::getSaveFileName(owner ? owner->window() : nullptr, QString(),
                                                    ToQString(initialName), QString(), nullptr, options);
  if (path.isEmpty()) return std::nullopt;
  return FromQString(path);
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
