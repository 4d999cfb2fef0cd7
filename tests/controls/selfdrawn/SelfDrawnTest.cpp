#include "tests/controls/selfdrawn/SelfDrawnTest.h"

#include <QApplication>
#include <QTest>

void SelfDrawnTest::SetUp() {
  m_previousPalette = QApplication::palette();
  QPalette palette = m_previousPalette;
  const auto set = [&palette](QPalette::ColorRole role, COLORREF c) {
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
  palette.setColor(QPalette::Disabled, QPalette::WindowText, ToQColor(kGrayText));
  QApplication::setPalette(palette);
  m_previousWorld = SetSystemServices(&world);
  RegisterControlsDialog();
}

void SelfDrawnTest::TearDown() {
  if (dialog && dialog->m_hWnd) dialog->DestroyWindow();
  dialog.reset();
  Settle();
  SetSystemServices(m_previousWorld);
  QApplication::setPalette(m_previousPalette);
}

void SelfDrawnTest::OpenDialog(const std::function<void(ControlsDialog&)>& configure) {
  dialog = std::make_unique<ControlsDialog>();
  if (configure) configure(*dialog);
  ASSERT_TRUE(dialog->Create(kControlsDialog));
  dialog->m_hWnd->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog->m_hWnd));
  (void)QTest::qWaitForWindowActive(dialog->m_hWnd);
  Settle();
}

void SelfDrawnTest::Settle() { QTest::qWait(1); }

QImage Grab(CWnd& wnd) { return wnd.m_hWnd->grab().toImage().convertToFormat(QImage::Format_RGB32); }

QImage GrabChildArea(CWnd& parent, CWnd& child) {
  const QImage whole = Grab(parent);
  const QWidget* w = child.m_hWnd;
  return whole.copy(QRect(w->mapTo(parent.m_hWnd, QPoint(0, 0)), w->size()));
}

QWindow* WindowOf(CWnd& wnd) { return wnd.m_hWnd->window()->windowHandle(); }

QPoint InWindow(CWnd& child, CPoint client) { return child.m_hWnd->mapTo(child.m_hWnd->window(), ToQPoint(client)); }

int CountDifferences(const QImage& a, const QImage& b, const CRect& area) {
  int n = 0;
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

CRect BoundsWhere(const QImage& image, const std::function<bool(int x, int y)>& selected) {
  CRect bounds;
  bool any = false;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (!selected(x, y)) continue;
      if (!any) bounds.SetRect(x, y, x + 1, y + 1);
      any = true;
      bounds.left = std::min<LONG>(bounds.left, x);
      bounds.top = std::min<LONG>(bounds.top, y);
      bounds.right = std::max<LONG>(bounds.right, x + 1);
      bounds.bottom = std::max<LONG>(bounds.bottom, y + 1);
    }
  }
  return bounds;
}

CRect DifferenceBounds(const QImage& a, const QImage& b) {
  return BoundsWhere(a, [&](int x, int y) { return PixelAt(a, x, y) != PixelAt(b, x, y); });
}

CRect ColorBounds(const QImage& image, COLORREF color) {
  return BoundsWhere(image, [&](int x, int y) { return PixelAt(image, x, y) == color; });
}
