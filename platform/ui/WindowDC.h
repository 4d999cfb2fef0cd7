#pragma once
// Device contexts of a window. During the window's paint event they draw on
// it; outside it they draw on a scratch image of the window's size, which is
// thrown away but measures text exactly as the window would.
#include <memory>

#include "platform/gfx/DC.h"
#include "platform/ui/Wnd.h"

class QImage;

class CWindowDC : public CDC {
 public:
  explicit CWindowDC(CWnd* wnd);
  ~CWindowDC() override;
  CWindowDC(const CWindowDC&) = delete;
  CWindowDC& operator=(const CWindowDC&) = delete;

 private:
  std::unique_ptr<QImage> m_scratch;
};

// The client area (the same as the window here: windows have no frame of
// their own inside the widget).
class CClientDC : public CWindowDC {
 public:
  explicit CClientDC(CWnd* wnd) : CWindowDC(wnd) {}
};

// For WM_PAINT handlers.
class CPaintDC : public CWindowDC {
 public:
  explicit CPaintDC(CWnd* wnd) : CWindowDC(wnd) {}
};
