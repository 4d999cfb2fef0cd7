/*
 * Tests the CRect, CPoint and CSize helpers and COLORREF colours. Rects keep right and bottom
 * exclusive, both when converting to and from QRect and when testing points. They also check rect
 * arithmetic and intersection, the channel packing of RGB, and GetSysColor reading the live
 * application palette.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QPalette>

#include "platform/gfx/Color.h"
#include "platform/gfx/Geometry.h"

TEST(Geometry, RectEdgesAreExclusiveInQtConversionsAndHitTests) {
  const CRect r(10, 20, 30, 25);
  // The width is right minus left (30 - 10 = 20) and the height is 25 - 20 = 5, with no
  // off-by-one.
  const QRect q = ToQRect(r);
  EXPECT_EQ(q.x(), 10);
  EXPECT_EQ(q.width(), 20);
  EXPECT_EQ(q.height(), 5);
  EXPECT_EQ(FromQRect(q), r);

  EXPECT_TRUE(r.PtInRect(CPoint(10, 20)));
  EXPECT_TRUE(r.PtInRect(CPoint(29, 24)));
  // Column 30 is the exclusive right edge, so (29, 24) is the last point inside.
  EXPECT_FALSE(r.PtInRect(CPoint(30, 24)));
  EXPECT_FALSE(r.PtInRect(CPoint(29, 25)));
  EXPECT_FALSE(r.PtInRect(CPoint(9, 20)));
}

TEST(Geometry, RectArithmetic) {
  CRect r(0, 0, 10, 8);
  // Each side moves inward by its own amount: (0+1, 0+2, 10-3, 8-4) gives (1, 2, 7, 4).
  r.DeflateRect(1, 2, 3, 4);
  EXPECT_EQ(r, CRect(1, 2, 7, 4));
  // One argument grows all four sides by 1: (1-1, 2-1, 7+1, 4+1) gives (0, 1, 8, 5).
  r.InflateRect(1);
  EXPECT_EQ(r, CRect(0, 1, 8, 5));
  r.OffsetRect(5, -1);
  EXPECT_EQ(r, CRect(5, 0, 13, 4));
  EXPECT_EQ(r.Size(), CSize(8, 4));
  EXPECT_EQ(r.BottomRight(), CPoint(13, 4));
  EXPECT_FALSE(r.IsRectEmpty());
  // Left becomes 5+4 = 9 and right becomes 13-4 = 9, so the width is zero.
  r.DeflateRect(4, 0);
  EXPECT_TRUE(r.IsRectEmpty());                  // zero width
  EXPECT_TRUE(CRect(5, 5, 2, 9).IsRectEmpty());  // inverted

  CRect i;
  EXPECT_TRUE(i.IntersectRect(CRect(0, 0, 10, 10), CRect(5, 5, 20, 20)));
  EXPECT_EQ(i, CRect(5, 5, 10, 10));
  // When the rects do not overlap, the result is set to all zeros, as IsRectNull confirms.
  EXPECT_FALSE(i.IntersectRect(CRect(0, 0, 5, 5), CRect(5, 0, 9, 5)));  // touching edges share no pixel
  EXPECT_TRUE(i.IsRectNull());
}

TEST(Color, ChannelsPackRedLowAndIgnoreTheTopByteInQtColours) {
  constexpr COLORREF kColor = RGB(0x12, 0x34, 0x56);
  // Red sits in the lowest byte, so RGB(0x12, 0x34, 0x56) packs as 0x00563412.
  static_assert(kColor == 0x00563412);
  static_assert(GetRValue(kColor) == 0x12 && GetGValue(kColor) == 0x34 && GetBValue(kColor) == 0x56);
  // ToQColor ignores the top byte, and FromQColor drops the alpha, so both give the same colour.
  EXPECT_EQ(ToQColor(0xFF000000 | kColor), QColor(0x12, 0x34, 0x56));
  EXPECT_EQ(FromQColor(QColor(0x12, 0x34, 0x56, 0x80)), kColor);
}

TEST(Color, SystemColoursFollowTheApplicationPalette) {
  const QPalette saved = QApplication::palette();
  QPalette palette = saved;
  palette.setColor(QPalette::Window, QColor(1, 2, 3));
  palette.setColor(QPalette::WindowText, QColor(4, 5, 6));
  palette.setColor(QPalette::Dark, QColor(7, 8, 9));
  QApplication::setPalette(palette);
  // COLOR_BTNFACE reads the palette's Window colour, COLOR_WINDOWTEXT reads WindowText, and
  // COLOR_BTNSHADOW reads Dark.
  EXPECT_EQ(GetSysColor(COLOR_BTNFACE), RGB(1, 2, 3));
  EXPECT_EQ(GetSysColor(COLOR_WINDOWTEXT), RGB(4, 5, 6));
  EXPECT_EQ(GetSysColor(COLOR_BTNSHADOW), RGB(7, 8, 9));
  // The saved palette goes back before the last check, so later tests see the normal colours.
  QApplication::setPalette(saved);
  EXPECT_EQ(GetSysColor(COLOR_BTNFACE), FromQColor(saved.color(QPalette::Window)));
}
