#pragma once
// The outside world as the desktop gives it: Qt's clock, keyboard, pointer,
// screens and dialogs, and the desktop's handler for links.
#include <QPoint>
#include <optional>

#include "platform/ui/SystemServices.h"

class RealSystemServices : public CSystemServices {
 public:
  std::time_t Time() override { return std::time(nullptr); }
  DWORD TickCount() override;
  bool IsKeyDown(int virtualKey) override;
  CPoint CursorPos() override;
  COLORREF ScreenPixel(CPoint p) override;
  int MessageBox(HWND owner, const CString& text, const CString& caption, UINT type, const PathName& insert) override;
  std::optional<PathName> SaveFileName(HWND owner, const CString& initialName, bool overwritePrompt) override;
  bool Open(const CString& target) override;

 protected:
  // Whether the screen's pixels can be read: not under a Wayland
  // compositor, which keeps them from its clients (an X program under
  // XWayland reads black).
  virtual bool ScreenReadable() const;
  // What the screen shows at a point; nothing where no screen is.
  virtual std::optional<COLORREF> ScreenShows(const QPoint& at) const;
};
