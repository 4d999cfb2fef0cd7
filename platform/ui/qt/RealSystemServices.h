#pragma once
// The outside world as the desktop gives it: Qt's clock, keyboard, pointer,
// screens and dialogs, and the desktop's handler for links.
#include <QElapsedTimer>

#include "platform/ui/SystemServices.h"

class RealSystemServices : public CSystemServices {
 public:
  RealSystemServices() { m_clock.start(); }

  std::time_t Time() override { return std::time(nullptr); }
  DWORD TickCount() override { return static_cast<DWORD>(m_clock.elapsed() + kStartTicks); }
  bool IsKeyDown(int virtualKey) override;
  CPoint CursorPos() override;
  COLORREF ScreenPixel(CPoint p) override;
  int MessageBox(HWND owner, const CString& text, const CString& caption, UINT type) override;
  std::optional<CString> SaveFileName(HWND owner, const CString& initialName, bool overwritePrompt) override;
  bool Open(const CString& target) override;

 private:
  // The system's tick count starts long before any program.
  static constexpr qint64 kStartTicks = 1000000;
  QElapsedTimer m_clock;
};
