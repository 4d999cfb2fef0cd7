/*
 * Sets up one QApplication for the whole test run, through a global gtest environment, and gives
 * tests helpers for drawing. RenderWithDC fills an RGB32 image with a background colour and runs a
 * drawing callback on a CDC painting into it. PixelAt and InkBounds then read the image back as
 * COLORREF values. PrintTo lets gtest show a CRect in failure messages.
 */
#include "tests/platform/gfx/GuiTestEnvironment.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <memory>

namespace {

class QtApplicationEnvironment : public testing::Environment {
 public:
  void SetUp() override {
    // The platform is chosen when QApplication is built, so it has to be set first. A value
    // already in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // If an application already exists, m_app stays empty, and TearDown leaves that application
    // alone.
    if (!QApplication::instance()) m_app = std::make_unique<QApplication>(m_argc, m_argv);
  }
  void TearDown() override { m_app.reset(); }

 private:
  // argc and argv are members because QApplication keeps using them for as long as it exists.
  // m_name gives argv writable storage.
  int m_argc = 1;
  char m_name[16] = "quilra-tests";
  char* m_argv[2] = {m_name, nullptr};
  std::unique_ptr<QApplication> m_app;
};

// gtest takes ownership of the environment. Registering it while statics are initialised makes it
// run before any test.
[[maybe_unused]] testing::Environment* const g_qtEnvironment =
    testing::AddGlobalTestEnvironment(new QtApplicationEnvironment);

}  // namespace

QImage RenderWithDC(int w, int h, COLORREF background, const std::function<void(CDC&)>& draw) {
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(ToQColor(background));
  CDC dc;
  // If painting cannot begin, draw is never called and the image comes back as plain background.
  if (dc.BeginPaintOn(&image)) {
    draw(dc);
    dc.End();
  }
  return image;
}

COLORREF PixelAt(const QImage& image, int x, int y) { return FromQColor(image.pixelColor(x, y)); }

// Finds the smallest rect, with exclusive right and bottom, holding every pixel that differs from
// the background. If no pixel differs, it returns the default-constructed CRect.
CRect InkBounds(const QImage& image, COLORREF background) {
  CRect bounds;
  bool any = false;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (PixelAt(image, x, y) == background) continue;
      if (!any) {
        // The first pixel that differs seeds the bounds, so the default rect never widens them. A
        // single pixel at (3, 4) gives (3, 4, 4, 5).
        bounds.SetRect(x, y, x + 1, y + 1);
        any = true;
      }
      bounds.left = std::min<LONG>(bounds.left, x);
      bounds.top = std::min<LONG>(bounds.top, y);
      bounds.right = std::max<LONG>(bounds.right, x + 1);
      bounds.bottom = std::max<LONG>(bounds.bottom, y + 1);
    }
  }
  return bounds;
}

// gtest finds this PrintTo by argument-dependent lookup when it prints CRect values.
void PrintTo(const CRect& r, std::ostream* os) {
  *os << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}
