/*
 * Registers a gtest environment that creates the Qt application before any test. It also gives
 * tests helpers that paint through a CDC onto an RGB32 image and then read pixels or the bounding
 * box of matching pixels.
 */
#include "tests/support/GuiTestEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/QtTestApp.h"

namespace {

// Every test here draws, and text needs the application: it is there before
// the first test.
class QtAppBeforeTests : public testing::Environment {
 public:
  void SetUp() override { EnsureQtTestApp(); }
};

// gtest owns the environment; keeping the pointer makes the call run during static initialisation.
[[maybe_unused]] testing::Environment* const g_qtEnvironment = testing::AddGlobalTestEnvironment(new QtAppBeforeTests);

}  // namespace

QImage RenderWithDC(int w, int h, COLORREF background, const std::function<void(CDC&)>& draw) {
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(ToQColor(background));
  CDC dc;
  // If painting cannot begin, the image is returned holding only the background.
  if (dc.BeginPaintOn(&image)) {
    draw(dc);
    dc.End();
  }
  return image;
}

COLORREF PixelAt(const QImage& image, int x, int y) { return FromQColor(image.pixelColor(x, y)); }

CRect BoundsWhere(const QImage& image, const std::function<bool(int x, int y)>& selected) {
  CRect bounds;
  bool any = false;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (!selected(x, y)) continue;
      if (!any) {
        // The first match seeds a one-pixel rectangle whose right and bottom are exclusive. Pixels
        // at (2,3) and (5,4) give (2,3,6,5).
        bounds.SetRect(x, y, x + 1, y + 1);
        any = true;
      }
      bounds.left = std::min<LONG>(bounds.left, x);
      bounds.top = std::min<LONG>(bounds.top, y);
      bounds.right = std::max<LONG>(bounds.right, x + 1);
      bounds.bottom = std::max<LONG>(bounds.bottom, y + 1);
    }
  }
  // When nothing matched, this is the CRect as default-constructed.
  return bounds;
}

CRect InkBounds(const QImage& image, COLORREF background) {
  return BoundsWhere(image, [&](int x, int y) { return PixelAt(image, x, y) != background; });
}

void PrintTo(const CRect& r, std::ostream* os) {
  *os << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}
