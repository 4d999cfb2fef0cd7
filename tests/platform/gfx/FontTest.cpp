/*
 * Tests for CFont built from a LOGFONT and for stock GDI objects. A font keeps its description
 * byte for byte, turns it into a QFont, and can be deleted and made again. Stock objects are
 * shared and cannot be deleted. Every new CDC starts with them selected, and SelectObject hands
 * back the object of the same kind it replaces. A CDC with no paint device can still measure text
 * in the system font.
 */
#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontMetrics>
#include <cstring>

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/DC.h"
#include "platform/gfx/Font.h"

namespace {

// Every field not set here stays zero through value-initialisation. strcpy needs the face name to
// fit lfFaceName.
LOGFONT MakeLogFont(LONG height, LONG weight, const char* face) {
  LOGFONT lf{};
  lf.lfHeight = height;
  lf.lfWeight = weight;
  lf.lfCharSet = EASTEUROPE_CHARSET;
  std::strcpy(lf.lfFaceName, face);
  return lf;
}

}  // namespace

TEST(Font, LogFontRoundTripsAndDescribesTheQtFont) {
  // A negative height is the character height in pixels, so -11 comes out as pixelSize 11 below.
  LOGFONT lf = MakeLogFont(-11, FW_BOLD, "MS Shell Dlg");
  lf.lfItalic = 1;
  lf.lfUnderline = 1;
  CFont font;
  ASSERT_TRUE(font.CreateFontIndirect(&lf));
  LOGFONT back{};
  EXPECT_EQ(font.GetLogFont(&back), static_cast<int>(sizeof(LOGFONT)));
  // The whole struct is compared, face name bytes included, so GetLogFont must hand back exactly
  // what was given.
  EXPECT_EQ(std::memcmp(&back, &lf, sizeof(LOGFONT)), 0);

  const QFont& q = font.GetQFont();
  EXPECT_EQ(q.pixelSize(), 11);
  EXPECT_EQ(q.weight(), QFont::Bold);
  EXPECT_TRUE(q.italic());
  EXPECT_TRUE(q.underline());
  // The face named in the LOGFONT does not choose the family: the QFont takes the system's general
  // font instead.
  EXPECT_EQ(q.family(), QFontDatabase::systemFont(QFontDatabase::GeneralFont).family());
}

TEST(Font, PositiveHeightIsTheWholeCell) {
  const LOGFONT lf = MakeLogFont(30, FW_NORMAL, "MS Shell Dlg");
  CFont font;
  font.CreateFontIndirect(&lf);
  // A positive height is the whole line cell that QFontMetrics reports, within a pixel. So the
  // pixel size, which leaves out the space above and below the letters, is under 30.
  EXPECT_NEAR(QFontMetrics(font.GetQFont()).height(), 30, 1);
  EXPECT_LT(font.GetQFont().pixelSize(), 30);
}

TEST(Font, DeletedFontHasNoHandleAndNoDescription) {
  const LOGFONT lf = MakeLogFont(-11, FW_NORMAL, "Tahoma");
  CFont font;
  EXPECT_EQ(font.GetSafeHandle(), nullptr);
  font.CreateFontIndirect(&lf);
  // The handle a CFont converts to is the address of the object itself.
  EXPECT_EQ(static_cast<HFONT>(font), &font);
  EXPECT_TRUE(font.DeleteObject());
  EXPECT_EQ(font.GetSafeHandle(), nullptr);
  LOGFONT out{};
  EXPECT_EQ(font.GetLogFont(&out), 0);
  // A second delete finds nothing held and fails.
  EXPECT_FALSE(font.DeleteObject());
  // And it can be made again.
  EXPECT_TRUE(font.CreateFontIndirect(&lf));
  // GetObject on the handle fills a LOGFONT just as GetLogFont does.
  EXPECT_EQ(GetObject(font.GetSafeHandle(), sizeof(LOGFONT), &out), static_cast<int>(sizeof(LOGFONT)));
  EXPECT_EQ(out.lfHeight, -11);
}

TEST(StockObjects, AreSharedSurviveDeletionAndStartEveryDeviceContext) {
  HGDIOBJ hollow = GetStockObject(NULL_BRUSH);
  ASSERT_NE(hollow, nullptr);
  EXPECT_EQ(GetStockObject(NULL_BRUSH), hollow);
  // Deleting a stock object is refused, and its handle stays valid afterwards.
  EXPECT_FALSE(DeleteObject(hollow));
  EXPECT_NE(hollow->GetSafeHandle(), nullptr);
  EXPECT_EQ(GetStockObject(9), nullptr);  // no such stock object
  EXPECT_EQ(GetStockObject(-1), nullptr);

  CDC dc;
  CFont* systemFont = static_cast<CFont*>(GetStockObject(SYSTEM_FONT));
  // A fresh CDC starts with the stock system font, whose weight is bold.
  EXPECT_EQ(dc.GetCurrentFont(), systemFont);
  LOGFONT lf{};
  systemFont->GetLogFont(&lf);
  EXPECT_EQ(lf.lfWeight, FW_BOLD);

  // Selecting hands back what was selected before, kind by kind.
  CFont mine;
  const LOGFONT desc = MakeLogFont(-11, FW_NORMAL, "MS Shell Dlg");
  mine.CreateFontIndirect(&desc);
  EXPECT_EQ(dc.SelectObject(&mine), systemFont);
  // The brush a CDC starts with is the stock white brush, which SelectStockObject hands back.
  EXPECT_EQ(dc.SelectStockObject(NULL_BRUSH), GetStockObject(WHITE_BRUSH));
  EXPECT_EQ(dc.SelectObject(static_cast<CGdiObject*>(systemFont)), &mine);
  CFont empty;
  // A CFont with no font created is not selected, returns null and leaves the current font in
  // place.
  EXPECT_EQ(dc.SelectObject(&empty), nullptr);  // nothing to select
  EXPECT_EQ(dc.GetCurrentFont(), systemFont);
}

TEST(StockObjects, SystemFontMeasuresTextWithoutAPaintDevice) {
  CDC dc;
  // With no paint device the text is measured in the system font. "WW" is about twice as wide as
  // "W", and both are about 16 pixels high.
  const CSize one = dc.GetTextExtent(CString("W"));
  const CSize two = dc.GetTextExtent(CString("WW"));
  EXPECT_GT(one.cx, 0);
  EXPECT_NEAR(two.cx, 2 * one.cx, 1);  // advances may be fractional
  EXPECT_NEAR(one.cy, 16, 1);          // the system font's cell height
}
