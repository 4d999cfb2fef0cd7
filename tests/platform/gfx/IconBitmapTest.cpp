/*
 * Tests loading icons and bitmaps by resource number. Loading picks the image of the size asked
 * for, scaling the standard one when none matches, and hands back the same icon when it is loaded
 * again. GetIconInfo gives a colour bitmap and a 1-bit mask the caller may delete. Drawing keeps
 * the background under transparent pixels. A disabled DrawState uses only the system shadow and
 * highlight. Unknown numbers give null or false.
 */
#include <gtest/gtest.h>

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/DC.h"
#include "platform/gfx/Icon.h"
#include "tests/support/GuiTestEnvironment.h"

// The test resources (see make_test_images.py): icon 7 is a navy 32 x 32
// image with a white cross and a green 16 x 16 image, both inside a
// transparent ring; bitmap 9 is 10 x 6, red then blue.
namespace {

constexpr UINT kIcon = 7;
constexpr UINT kBitmap = 9;
constexpr COLORREF kNavy = RGB(0, 0, 128);
constexpr COLORREF kGreen = RGB(0, 255, 0);
// A pale colour that appears nowhere in the icon, so InkBounds picks out only what the icon drew.
constexpr COLORREF kPaper = RGB(255, 255, 200);

}  // namespace

TEST(Icons, LoadTheSizeAskedForFromASixteenColourFile) {
  HICON standard = LoadIcon(kIcon);
  ASSERT_NE(standard, nullptr);
  EXPECT_EQ(standard->Width(), 32);
  EXPECT_EQ(standard->Height(), 32);
  EXPECT_EQ(FromQColor(standard->GetImage().pixelColor(5, 5)), kNavy);
  EXPECT_EQ(qAlpha(standard->GetImage().pixel(0, 0)), 0);
  // A second load of the same number returns the same handle.
  EXPECT_EQ(LoadIcon(kIcon), standard);  // shared

  HICON small = LoadIconOfSize(kIcon, 16, 16);
  ASSERT_NE(small, nullptr);
  EXPECT_EQ(small->Width(), 16);
  EXPECT_EQ(FromQColor(small->GetImage().pixelColor(5, 5)), kGreen);

  // The 32-pixel image is scaled by 1.5, so (8, 8) comes from about (5, 5) of it, which is navy as
  // above.
  HICON scaled = LoadIconOfSize(kIcon, 48, 48);  // no such image: the 32 one, scaled
  ASSERT_NE(scaled, nullptr);
  EXPECT_EQ(scaled->Width(), 48);
  EXPECT_EQ(FromQColor(scaled->GetImage().pixelColor(8, 8)), kNavy);

  EXPECT_EQ(LoadIcon(4321), nullptr);
}

TEST(Icons, IconInfoGivesColourAndMaskOfTheIconsSize) {
  HICON icon = LoadIcon(kIcon);
  ASSERT_NE(icon, nullptr);
  ICONINFO info{};
  ASSERT_TRUE(GetIconInfo(icon, &info));
  ASSERT_NE(info.hbmColor, nullptr);
  ASSERT_NE(info.hbmMask, nullptr);
  BITMAP colour{}, mask{};
  EXPECT_EQ(GetObject(info.hbmColor, sizeof(BITMAP), &colour), static_cast<int>(sizeof(BITMAP)));
  EXPECT_EQ(GetObject(info.hbmMask, sizeof(BITMAP), &mask), static_cast<int>(sizeof(BITMAP)));
  EXPECT_EQ(colour.bmWidth, 32);
  EXPECT_EQ(colour.bmHeight, 32);
  EXPECT_EQ(mask.bmWidth, 32);
  EXPECT_EQ(mask.bmHeight, 32);
  EXPECT_EQ(mask.bmBitsPixel, 1);
  // Four bytes is smaller than a BITMAP, so nothing is filled and 0 comes back.
  EXPECT_EQ(GetObject(info.hbmMask, 4, &mask), 0);  // buffer too small
  // Mask bits are set where the icon is transparent.
  EXPECT_EQ(info.hbmMask->GetImage().pixelIndex(0, 0), 1);
  EXPECT_EQ(info.hbmMask->GetImage().pixelIndex(16, 16), 0);
  // Both bitmaps from GetIconInfo can be deleted by the caller.
  EXPECT_TRUE(DeleteObject(info.hbmColor));
  EXPECT_TRUE(DeleteObject(info.hbmMask));
  EXPECT_FALSE(GetIconInfo(nullptr, &info));
}

TEST(Icons, DrawIconKeepsTheBackgroundUnderTransparentPixels) {
  HICON icon = LoadIcon(kIcon);
  ASSERT_NE(icon, nullptr);
  // The icon is drawn at (4, 4). Pixel (5, 5) is the icon's (1, 1), inside the transparent ring,
  // so the paper shows.
  const QImage image = RenderWithDC(40, 40, kPaper, [&](CDC& dc) { EXPECT_TRUE(dc.DrawIcon(4, 4, icon)); });
  EXPECT_EQ(PixelAt(image, 5, 5), kPaper);  // the ring
  EXPECT_EQ(PixelAt(image, 10, 10), kNavy);
  // (20, 10) is the icon's (16, 6), which lies on the white cross.
  EXPECT_EQ(PixelAt(image, 4 + 16, 10), RGB(255, 255, 255));  // the cross
  // The icon covers 4..36, and ink only in 6..34 means the ring is two pixels wide on every side.
  EXPECT_EQ(InkBounds(image, kPaper), CRect(6, 6, 34, 34));
}

TEST(Icons, DisabledStateEngravesTheIconInSystemShades) {
  HICON icon = LoadIcon(kIcon);
  ASSERT_NE(icon, nullptr);
  const auto draw = [&](UINT flags) {
    return RenderWithDC(40, 40, kPaper,
                        [&](CDC& dc) { EXPECT_TRUE(dc.DrawState(CPoint(2, 2), CSize(0, 0), icon, DST_ICON | flags)); });
  };
  const QImage enabled = draw(DSS_NORMAL);
  const QImage disabled = draw(DSS_DISABLED);
  EXPECT_EQ(PixelAt(enabled, 10, 10), kNavy);
  EXPECT_NE(disabled, enabled);
  const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
  const COLORREF highlight = GetSysColor(COLOR_BTNHIGHLIGHT);
  int shadowPixels = 0;
  for (int y = 0; y < disabled.height(); ++y) {
    for (int x = 0; x < disabled.width(); ++x) {
      const COLORREF c = PixelAt(disabled, x, y);
      // Every pixel must be paper, shadow or highlight: none of the icon's own colours survive.
      ASSERT_TRUE(c == kPaper || c == shadow || c == highlight) << "colour " << std::hex << c;
      shadowPixels += c == shadow;
    }
  }
  // A good number of shadow pixels shows that the engraving was really drawn.
  EXPECT_GT(shadowPixels, 100);
  // Nothing outside the icon's opaque area and its one-pixel relief.
  const CRect ink = InkBounds(disabled, kPaper);
  // Drawn at (2, 2), the opaque area starts at 2 + 2 = 4. It ends before 2 + 30, and one more
  // pixel of relief allows a right edge of up to 33.
  EXPECT_GE(ink.left, 4);
  EXPECT_LE(ink.right, 2 + 30 + 1);
  // Unknown kinds are refused.
  RenderWithDC(4, 4, kPaper, [&](CDC& dc) { EXPECT_FALSE(dc.DrawState(CPoint(0, 0), CSize(0, 0), icon, DST_BITMAP)); });
}

TEST(Bitmaps, LoadByNumberAndReportTheirSize) {
  HBITMAP bitmap = LoadBitmap(kBitmap);
  ASSERT_NE(bitmap, nullptr);
  BITMAP info{};
  ASSERT_EQ(GetObject(bitmap, sizeof(BITMAP), &info), static_cast<int>(sizeof(BITMAP)));
  EXPECT_EQ(info.bmWidth, 10);
  EXPECT_EQ(info.bmHeight, 6);
  EXPECT_EQ(FromQColor(bitmap->GetImage().pixelColor(0, 0)), RGB(255, 0, 0));
  EXPECT_EQ(FromQColor(bitmap->GetImage().pixelColor(9, 5)), RGB(0, 0, 255));
  EXPECT_TRUE(DeleteObject(bitmap));

  CBitmap member;
  EXPECT_TRUE(member.LoadBitmap(kBitmap));
  // An unknown resource number fails both for the member function and for the free LoadBitmap.
  EXPECT_FALSE(member.LoadBitmap(4321));
  EXPECT_EQ(LoadBitmap(4321), nullptr);
}
