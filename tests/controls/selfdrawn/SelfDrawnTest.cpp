/*
 * Gives each self-drawn control test a fixed application palette and puts the earlier palette back
 * afterwards. It also opens the shared test dialog and offers pixel helpers that compare grabbed
 * images. SetUp saves the current palette before replacing it, so TearDown can restore it once the
 * dialog is destroyed and pending events are settled. OpenDialog runs the optional configure step
 * before showing the dialog modelessly. The counting helpers treat a CRect as half-open: top and
 * left rows are included, bottom and right are not.
 */
#include "tests/controls/selfdrawn/SelfDrawnTest.h"

#include <QApplication>
#include <QWidget>

void SelfDrawnTest::SetUp() {
  EnsureQtTestApp();
  // Saved before any change, so TearDown can restore exactly what the application had.
  m_previousPalette = QApplication::palette();
  QPalette palette = m_previousPalette;
  const auto set = [&palette](QPalette::ColorRole role, COLORREF c) {
    // Setting the All group keeps active, inactive and disabled looks equal, unless a line below
    // overrides one of them.
    palette.setColor(QPalette::All, role, ToQColor(c));
  };
  set(QPalette::Window, kFace);
  set(QPalette::Button, kFace);
  set(QPalette::WindowText, RGB(0, 0, 0));
  set(QPalette::ButtonText, kBtnText);
  set(QPalette::Dark, kShadow);
  set(QPalette::Light, RGB(255, 255, 255));
  set(QPalette::Midlight, RGB(227, 227, 227));
  set(QPalette::Shadow, RGB(64, 64, 64));
  // Comes after the All settings, so only disabled window text differs from the enabled black.
  palette.setColor(QPalette::Disabled, QPalette::WindowText, ToQColor(kGrayText));
  QApplication::setPalette(palette);
  RegisterControlsDialog();
}

void SelfDrawnTest::TearDown() {
  // The window is destroyed only if it exists, because a dialog whose set-up failed may have none.
  if (dialog && dialog->m_hWnd) dialog->DestroyWindow();
  dialog.reset();
  Settle();
  // Restored last, after Settle has flushed events that still belong to the destroyed dialog.
  QApplication::setPalette(m_previousPalette);
}

void SelfDrawnTest::OpenDialog(const std::function<void(ControlsDialog&)>& configure) {
  dialog = std::make_unique<ControlsDialog>();
  if (configure) configure(*dialog);
  // A fatal failure returns from OpenDialog here and skips Settle; the calling test continues
  // unless it checks.
  ASSERT_NO_FATAL_FAILURE(ShowModeless(*dialog, kControlsDialog));
  Settle();
}

QImage GrabChildArea(CWnd& parent, CWnd& child) {
  const QImage whole = Grab(parent);
  const QWidget* w = child.m_hWnd;
  // The child's origin is mapped into parent coordinates and a child-sized rectangle is cut there.
  // For example, a 50x30 child at (10,20) yields parent pixels x 10..59, y 20..49.
  return whole.copy(QRect(w->mapTo(parent.m_hWnd, QPoint(0, 0)), w->size()));
}

int CountDifferences(const QImage& a, const QImage& b, const CRect& area) {
  int n = 0;
  // Half-open walk: an area of (0,0,3,2) visits six pixels.
  for (int y = area.top; y < area.bottom; ++y)
    for (int x = area.left; x < area.right; ++x)
      if (PixelAt(a, x, y) != PixelAt(b, x, y)) ++n;
  return n;
}

int CountColor(const QImage& image, const CRect& area, COLORREF color) {
  int n = 0;
  for (int y = area.top; y < area.bottom; ++y)
    for (int x = area.left; x < area.right; ++x)
      if (PixelAt(image, x, y) == color) ++n;
  return n;
}

CRect DifferenceBounds(const QImage& a, const QImage& b) {
  return BoundsWhere(a, [&](int x, int y) { return PixelAt(a, x, y) != PixelAt(b, x, y); });
}

CRect ColorBounds(const QImage& image, COLORREF color) {
  return BoundsWhere(image, [&](int x, int y) { return PixelAt(image, x, y) == color; });
}
