/*
 * Checks the CDC drawing layer pixel by pixel. Each test renders into a small image through
 * RenderWithDC, which fills the image with a paper colour and hands a CDC to a lambda. The test
 * then compares every pixel with the expected shape, or compares the bounding box of pixels that
 * differ from one colour. Rectangles are half-open, so CRect(2, 3, 5, 7) covers columns 2 to 4 and
 * rows 3 to 6. Several tests also read back the background colour that FillSolidRect and
 * Draw3dRect leave set.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/gfx/DC.h"
#include "tests/support/GuiTestEnvironment.h"

namespace {

// Three distinct colours let the pixel checks tell paper, outlines and fills apart.
constexpr COLORREF kPaper = RGB(250, 250, 250);
constexpr COLORREF kInk = RGB(200, 0, 0);
constexpr COLORREF kFill = RGB(0, 0, 200);

// Every pixel of a w x h image, classified by a predicate on (x, y).
void ExpectPixels(const QImage& image, const std::function<COLORREF(int, int)>& expected) {
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      // ASSERT_EQ returns from this helper at the first wrong pixel, so a broken shape reports one
      // coordinate instead of flooding the log.
      ASSERT_EQ(PixelAt(image, x, y), expected(x, y)) << "at " << x << "," << y;
    }
  }
}

}  // namespace

TEST(Shapes, FillSolidRectFillsExactPixelsAndBecomesTheBackgroundColour) {
  COLORREF bk = 0;
  const QImage image = RenderWithDC(12, 10, kPaper, [&](CDC& dc) {
    dc.FillSolidRect(CRect(2, 3, 5, 7), kFill);
    // Left 10 is greater than right 8, and top 9 is greater than bottom 6. The expected pixels
    // below are columns 8 to 9 and rows 6 to 8, the same as CRect(8, 6, 10, 9).
    dc.FillSolidRect(CRect(10, 9, 8, 6), kInk);  // inverted: filled as its normal form
    bk = dc.GetBkColor();
  });
  // The second fill came after the first, so the background colour is kInk, not kFill.
  EXPECT_EQ(bk, kInk);
  ExpectPixels(image, [](int x, int y) {
    if (x >= 2 && x < 5 && y >= 3 && y < 7) return kFill;
    if (x >= 8 && x < 10 && y >= 6 && y < 9) return kInk;
    return kPaper;
  });
}

TEST(Shapes, RectangleWithHollowBrushDrawsOnlyItsOutlineInsideTheEdges) {
  const QImage image = RenderWithDC(12, 10, kPaper, [](CDC& dc) {
    CPen pen(PS_SOLID, 1, kInk);
    CPen* oldPen = dc.SelectObject(&pen);
    // NULL_BRUSH leaves the interior unpainted, so only the pen's one-pixel outline changes
    // pixels.
    CGdiObject* oldBrush = dc.SelectStockObject(NULL_BRUSH);
    EXPECT_TRUE(dc.Rectangle(2, 1, 9, 8));
    // The previous pen and brush are put back so the local pen is no longer selected when it is
    // destroyed.
    dc.SelectObject(oldPen);
    dc.SelectObject(oldBrush);
  });
  ExpectPixels(image, [](int x, int y) {
    const bool inside = x >= 2 && x < 9 && y >= 1 && y < 8;
    // The outline sits on the first and last pixels inside the rectangle. Rectangle(2, 1, 9, 8)
    // inks columns 2 and 8 and rows 1 and 7, never column 9 or row 8.
    const bool edge = x == 2 || x == 8 || y == 1 || y == 7;
    return inside && edge ? kInk : kPaper;
  });
}

TEST(Shapes, RectangleFillsItsInteriorWithTheSelectedBrush) {
  const QImage image = RenderWithDC(10, 10, kPaper, [](CDC& dc) {
    CPen pen(PS_SOLID, 1, kInk);
    CBrush brush(kFill);
    dc.SelectObject(&pen);
    dc.SelectObject(&brush);
    dc.Rectangle(CRect(1, 1, 6, 5));
    // Stock objects are selected so the local pen and brush are no longer in the DC when they go
    // out of scope.
    dc.SelectStockObject(BLACK_PEN);
    dc.SelectStockObject(WHITE_BRUSH);
  });
  ExpectPixels(image, [](int x, int y) {
    if (x < 1 || x >= 6 || y < 1 || y >= 5) return kPaper;
    // For CRect(1, 1, 6, 5) the pen takes columns 1 and 5 and rows 1 and 4, and the brush fills
    // columns 2 to 4 and rows 2 to 3.
    return x == 1 || x == 5 || y == 1 || y == 4 ? kInk : kFill;
  });
}

TEST(Shapes, Draw3dRectGivesTheFarCornersToTheBottomRightColour) {
  COLORREF bk = 0;
  const QImage image = RenderWithDC(10, 10, kPaper, [&](CDC& dc) {
    dc.Draw3dRect(CRect(1, 2, 8, 7), kInk, kFill);
    bk = dc.GetBkColor();
  });
  // Draw3dRect ends with the background colour set to the bottom-right colour.
  EXPECT_EQ(bk, kFill);
  ExpectPixels(image, [](int x, int y) {
    if (x < 1 || x >= 8 || y < 2 || y >= 7) return kPaper;
    // The right column 7 and bottom row 6 are tested before the top-left edges. So the corners (7,
    // 2) and (1, 6), which both colours reach, expect kFill.
    if (x == 7 || y == 6) return kFill;
    if (x == 1 || y == 2) return kInk;
    return kPaper;
  });
}

TEST(Shapes, GetPixelReadsTheImageBeingDrawn) {
  CDC idle;
  // A CDC with no image behind it has nothing to read, so GetPixel reports CLR_INVALID.
  EXPECT_EQ(idle.GetPixel(0, 0), CLR_INVALID);
  RenderWithDC(6, 6, kPaper, [](CDC& dc) {
    dc.SetPixel(3, 4, kInk);
    EXPECT_EQ(dc.GetPixel(3, 4), kInk);
    EXPECT_EQ(dc.GetPixel(CPoint(0, 0)), kPaper);
    // Column 6 is one past the last column of the 6-pixel-wide image, so it is out of range just
    // like -1.
    EXPECT_EQ(dc.GetPixel(6, 0), CLR_INVALID);
    EXPECT_EQ(dc.GetPixel(-1, 2), CLR_INVALID);
  });
}

TEST(Shapes, BorrowedPainterGetsItsStateBack) {
  QImage image(8, 8, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  // The painter's hint and pen are set before the CDC borrows it, and they must read back
  // unchanged after the CDC's scope ends.
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setPen(Qt::green);
  {
    CDC dc(&painter);
    dc.FillSolidRect(CRect(0, 0, 2, 2), kInk);
    EXPECT_EQ(dc.GetPixel(1, 1), kInk);
  }
  EXPECT_TRUE(painter.testRenderHint(QPainter::Antialiasing));
  EXPECT_EQ(painter.pen().color(), QColor(Qt::green));
}

TEST(FrameControl, FlatPushButtonOutlinesAFaceAndItsStatesDiffer) {
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
  const auto draw = [](UINT state) {
    return RenderWithDC(20, 12, kPaper, [state](CDC& dc) {
      CRect r(2, 1, 18, 11);
      EXPECT_TRUE(dc.DrawFrameControl(r, DFC_BUTTON, DFCS_BUTTONPUSH | state));
    });
  };
  const QImage normal = draw(DFCS_FLAT);
  ExpectPixels(normal, [&](int x, int y) {
    if (x < 2 || x >= 18 || y < 1 || y >= 11) return kPaper;
    // In flat mode the 16 x 10 button has a one-pixel shadow border on columns 2 and 17 and rows 1
    // and 10, with the face colour inside.
    return x == 2 || x == 17 || y == 1 || y == 10 ? shadow : face;
  });
  const QImage pushed = draw(DFCS_FLAT | DFCS_PUSHED);
  const QImage inactive = draw(DFCS_FLAT | DFCS_INACTIVE);
  // Pushed and inactive need only differ from normal and from each other, not match an exact
  // picture.
  EXPECT_NE(pushed, normal);
  EXPECT_NE(inactive, normal);
  EXPECT_NE(inactive, pushed);
  // Raised and sunken three-dimensional forms differ too.
  EXPECT_NE(draw(0), draw(DFCS_PUSHED));
}

TEST(FrameControl, UnsupportedKindsDrawNothing) {
  const QImage image = RenderWithDC(10, 10, kPaper, [](CDC& dc) {
    CRect r(0, 0, 10, 10);
    // State 0 lacks DFCS_BUTTONPUSH, and kind 1 is not a button. Both calls return FALSE, and
    // InkBounds must find no pixel that differs from paper.
    EXPECT_FALSE(dc.DrawFrameControl(r, DFC_BUTTON, 0 /* check box */));
    EXPECT_FALSE(dc.DrawFrameControl(r, 1 /* caption */, DFCS_BUTTONPUSH));
  });
  EXPECT_TRUE(InkBounds(image, kPaper).IsRectNull());
}

TEST(Shapes, ExtremeCoordinatesAreClippedRatherThanOverflowed) {
  constexpr int kMin = std::numeric_limits<int>::min();
  constexpr int kMax = std::numeric_limits<int>::max();
  // The width and height of this rectangle exceed the int range, so computing right - left in int
  // would overflow.
  const CRect huge(kMin, kMin, kMax, kMax);
  const QImage filled = RenderWithDC(5, 5, kPaper, [&](CDC& dc) { dc.FillSolidRect(huge, kFill); });
  // With kFill as the background, InkBounds finds no differing pixel, so the empty CRect means the
  // whole 5 x 5 image was filled.
  EXPECT_EQ(InkBounds(filled, kFill), CRect());  // every pixel filled

  // Outlines far outside the image leave it untouched; nothing may overflow.
  const QImage framed = RenderWithDC(5, 5, kPaper, [&](CDC& dc) {
    dc.SelectStockObject(NULL_BRUSH);
    dc.Rectangle(huge);
    dc.Draw3dRect(huge, kInk, kInk);
    // The position and the size are both at the int maximum, so adding them would overflow.
    dc.Draw3dRect(kMax, kMax, kMax, kMax, kInk, kInk);
  });
  EXPECT_EQ(InkBounds(framed, kPaper), CRect());

  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  const QImage button = RenderWithDC(5, 5, kPaper, [&](CDC& dc) {
    CRect r = huge;
    EXPECT_TRUE(dc.DrawFrameControl(r, DFC_BUTTON, DFCS_BUTTONPUSH));
    EXPECT_GT(dc.DrawText(CString("x"), r, DT_SINGLELINE | DT_BOTTOM | DT_RIGHT), 0);
  });
  // The button's edges lie on the huge rectangle's borders, and the bottom-right text lies there
  // too. So the visible 5 x 5 corner shows only the face colour, while DrawText still reports a
  // positive height.
  EXPECT_EQ(InkBounds(button, face), CRect());  // all face: edges and text are far away
}
