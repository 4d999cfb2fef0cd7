#pragma once
// Ground of the self-drawn control tests: a fixed palette (so the system
// colours, and the gradients made from them, are known), an outside world
// that records what the shell was asked to open, and the test dialog.
#include <functional>
#include <memory>
#include <vector>

#include <QImage>
#include <QPalette>
#include <QWindow>
#include <gtest/gtest.h>

#include "platform/ui/SystemServices.h"
#include "platform/ui/WindowDC.h"
#include "tests/controls/selfdrawn/ControlsDialog.h"
#include "tests/platform/gfx/GuiTestEnvironment.h"

// The colours the fixed palette gives.
inline constexpr COLORREF kFace = RGB(212, 208, 200);
inline constexpr COLORREF kShade = RGB(190, 187, 180);  // kFace darkened by a tenth
inline constexpr COLORREF kShadow = RGB(128, 128, 128);
inline constexpr COLORREF kGrayText = RGB(109, 109, 109);
inline constexpr COLORREF kBtnText = RGB(0, 0, 0);

class RecordingWorld : public CSystemServices {
 public:
  std::time_t Time() override { return 0; }
  DWORD TickCount() override { return 0; }
  bool IsKeyDown(int) override { return false; }
  CPoint CursorPos() override { return {}; }
  COLORREF ScreenPixel(CPoint) override { return 0; }
  int MessageBox(HWND, const CString&, const CString&, UINT) override { return IDOK; }
  std::optional<CString> SaveFileName(HWND, const CString&, bool) override { return std::nullopt; }
  bool Open(const CString& target) override {
    opened.push_back(target);
    return false;  // a shell that fails must not change what the label does
  }
  std::vector<CString> opened;
};

class SelfDrawnTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Makes the test dialog (controls attached) and waits until it is shown;
  // configure runs on the objects before they are attached.
  void OpenDialog(const std::function<void(ControlsDialog&)>& configure = {});
  // Lets queued events (paints, timers) run.
  static void Settle();

  RecordingWorld world;
  std::unique_ptr<ControlsDialog> dialog;

 private:
  CSystemServices* m_previousWorld = nullptr;
  QPalette m_previousPalette;
};

// What a window shows now, through its own painting.
QImage Grab(CWnd& wnd);
// The part of a window's image that a child covers.
QImage GrabChildArea(CWnd& parent, CWnd& child);
// The Qt window of a dialog, for QTest input.
QWindow* WindowOf(CWnd& wnd);
// Point of a child in its top-level window's coordinates, for QTest input.
QPoint InWindow(CWnd& child, CPoint client);
// Pixels of a rectangle that differ between two images (same size).
int CountDifferences(const QImage& a, const QImage& b, const CRect& area);
// The smallest rectangle holding every selected pixel; empty for none.
CRect BoundsWhere(const QImage& image, const std::function<bool(int x, int y)>& selected);
// ... where two images (of one size) differ.
CRect DifferenceBounds(const QImage& a, const QImage& b);
// ... of one colour.
CRect ColorBounds(const QImage& image, COLORREF color);
// How many pixels of the rectangle have exactly this colour.
int CountColor(const QImage& image, const CRect& area, COLORREF color);
