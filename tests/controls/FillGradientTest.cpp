#include <gtest/gtest.h>

#include <limits>

#include "controls/FillGradient.h"
#include "tests/support/GuiTestEnvironment.h"

namespace {

// A ramp whose channels all rise by about 20, and whose last band is known:
// RGB(211, 207, 199), one short of the second colour in every channel.
constexpr COLORREF kFrom = RGB(190, 187, 180);
constexpr COLORREF kTo = RGB(212, 208, 200);
constexpr COLORREF kLastBand = RGB(211, 207, 199);
constexpr COLORREF kPaper = RGB(1, 2, 3);  // never a band colour here

constexpr int kLeft = 3;
constexpr int kTop = 2;

struct Painted {
  QImage image;
  COLORREF bkAfter;
};

// A vertical (or horizontal) gradient of the given extent and a breadth of 4,
// placed at (kLeft, kTop) with a margin of paper all round.
Painted Paint(int extent, BOOL vertical, COLORREF from = kFrom, COLORREF to = kTo) {
  const CRect rect =
      vertical ? CRect(kLeft, kTop, kLeft + 4, kTop + extent) : CRect(kLeft, kTop, kLeft + extent, kTop + 4);
  Painted p;
  p.image = RenderWithDC(rect.right + 3, rect.bottom + 3, kPaper, [&](CDC& dc) {
    FillGradient(&dc, rect, from, to, vertical);
    p.bkAfter = dc.GetBkColor();
  });
  return p;
}

// The colour of pixel line `offset` along the gradient, checked to be the
// same across its breadth.
COLORREF LineColour(const QImage& image, int offset, BOOL vertical) {
  const COLORREF first = vertical ? PixelAt(image, kLeft, kTop + offset) : PixelAt(image, kLeft + offset, kTop);
  for (int across = 1; across < 4; ++across) {
    const COLORREF c =
        vertical ? PixelAt(image, kLeft + across, kTop + offset) : PixelAt(image, kLeft + offset, kTop + across);
    EXPECT_EQ(c, first) << "line " << offset << " is not one band";
  }
  return first;
}

}  // namespace

TEST(FillGradient, FullExtentShowsEveryBandAndStopsShortOfTheSecondColour) {
  for (BOOL vertical : {TRUE, FALSE}) {
    SCOPED_TRACE(vertical ? "vertical" : "horizontal");
    const Painted p = Paint(255, vertical);
    EXPECT_EQ(LineColour(p.image, 0, vertical), kFrom);
    // Band 128: 190 + 22*128/255 = 201.04, 187 + 21*128/255 = 197.5, 180 + 20*128/255 = 190.04.
    EXPECT_EQ(LineColour(p.image, 128, vertical), RGB(201, 197, 190));
    EXPECT_EQ(LineColour(p.image, 254, vertical), kLastBand);
    EXPECT_EQ(p.bkAfter, kLastBand);
    // Nothing outside the rectangle.
    EXPECT_EQ(InkBounds(p.image, kPaper),
              vertical ? CRect(kLeft, kTop, kLeft + 4, kTop + 255) : CRect(kLeft, kTop, kLeft + 255, kTop + 4));
  }
}

TEST(FillGradient, ShortExtentShowsTheBandThatCoversEachLine) {
  const Painted p = Paint(20, TRUE);
  // Bands 0 to 11 are empty: the first row is band 12, 190 + 22*12/255 = 191.04 and so on.
  EXPECT_EQ(LineColour(p.image, 0, TRUE), RGB(191, 187, 180));
  EXPECT_EQ(LineColour(p.image, 19, TRUE), kLastBand);
  for (int row = 1; row < 19; ++row) {
    const COLORREF c = LineColour(p.image, row, TRUE);
    EXPECT_NE(c, kPaper) << "row " << row;
    EXPECT_GE(GetRValue(c), GetRValue(LineColour(p.image, row - 1, TRUE)));
  }
  EXPECT_EQ(PixelAt(p.image, kLeft, kTop + 20), kPaper);
}

TEST(FillGradient, SingleFloatStepLeavesTheLastLineOfSomeLongExtents) {
  struct Case {
    int extent;
    bool lastLinePainted;
  };
  for (const Case c : {Case{256, true}, Case{257, false}, Case{258, true}, Case{259, false}}) {
    for (BOOL vertical : {TRUE, FALSE}) {
      SCOPED_TRACE(testing::Message() << "extent " << c.extent << (vertical ? " vertical" : " horizontal"));
      const Painted p = Paint(c.extent, vertical);
      EXPECT_EQ(LineColour(p.image, 0, vertical), kFrom);
      EXPECT_EQ(LineColour(p.image, c.extent - 2, vertical), kLastBand);
      const COLORREF last = LineColour(p.image, c.extent - 1, vertical);
      EXPECT_EQ(last, c.lastLinePainted ? kLastBand : kPaper);
    }
  }
}

TEST(FillGradient, EmptyExtentPaintsNothingButStillSetsTheBackground) {
  for (BOOL vertical : {TRUE, FALSE}) {
    const Painted p = Paint(0, vertical);
    EXPECT_TRUE(InkBounds(p.image, kPaper).IsRectNull());
    EXPECT_EQ(p.bkAfter, kLastBand);
  }
}

TEST(FillGradient, FallingChannelsTruncateDownwards) {
  const Painted p = Paint(255, TRUE, kTo, kFrom);
  EXPECT_EQ(LineColour(p.image, 0, TRUE), kTo);
  // 212 - 22/255 = 211.91, 208 - 21/255 = 207.92, 200 - 20/255 = 199.92.
  EXPECT_EQ(LineColour(p.image, 1, TRUE), RGB(211, 207, 199));
  // 212 - 22*254/255 = 190.09: the far colour is reached only through truncation.
  EXPECT_EQ(LineColour(p.image, 254, TRUE), kFrom);
}

TEST(FillGradient, EqualColoursAndTopBytesGiveOneFlatColour) {
  const COLORREF flat = RGB(40, 80, 120);
  const Painted p = Paint(30, FALSE, 0xFF000000 | flat, 0x12000000 | flat);
  for (int column = 0; column < 30; ++column) EXPECT_EQ(LineColour(p.image, column, FALSE), flat);
  EXPECT_EQ(p.bkAfter, flat);
}

TEST(FillGradient, FarApartEdgesNeitherOverflowNorLoseTheMiddleBand) {
  constexpr int kMin = std::numeric_limits<int>::min();
  constexpr int kMax = std::numeric_limits<int>::max();
  // The image sits half-way along a 2^32-pixel gradient: in band 127.
  const QImage image =
      RenderWithDC(6, 4, kPaper, [](CDC& dc) { FillGradient(&dc, CRect(kMin, 0, kMax, 4), kFrom, kTo, FALSE); });
  // 190 + 22*127/255 = 200.96, 187 + 21*127/255 = 197.46, 180 + 20*127/255 = 189.96.
  EXPECT_EQ(InkBounds(image, RGB(200, 197, 189)), CRect());
}
