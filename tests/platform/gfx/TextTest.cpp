/*
 * Tests DrawText and GetTextExtent with one 20-pixel font made in SetUp. Draw renders black text
 * transparently into a white image, and Extent measures a string on a 1 x 1 scratch image. Most
 * tests compare the bounding box of inked pixels with positions derived from those extents. The
 * tests cover centring, clipping, ampersand prefixes, the opaque background and word wrapping with
 * DT_CALCRECT.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "platform/gfx/DC.h"
#include "tests/support/GuiTestEnvironment.h"

namespace {

constexpr COLORREF kPaper = RGB(255, 255, 255);
constexpr COLORREF kInk = RGB(0, 0, 0);

class TextTest : public testing::Test {
 protected:
  void SetUp() override {
    LOGFONT lf{};
    // A negative lfHeight asks for a character height of 20 pixels rather than a cell height.
    lf.lfHeight = -20;
    lf.lfWeight = FW_NORMAL;
    std::strcpy(lf.lfFaceName, "MS Shell Dlg");
    // ASSERT in SetUp stops the test before any drawing if the font cannot be made.
    ASSERT_TRUE(m_font.CreateFontIndirect(&lf));
  }

  // Text drawn transparently in black into a w x h white image.
  QImage Draw(int w, int h, const char* text, CRect rect, UINT format) {
    return RenderWithDC(w, h, kPaper, [&](CDC& dc) {
      dc.SelectObject(&m_font);
      dc.SetBkMode(TRANSPARENT);
      dc.SetTextColor(kInk);
      dc.DrawText(CString(text), rect, format);
    });
  }

  CSize Extent(const char* text) {
    CSize size;
    // A 1 x 1 image is enough because only a DC with the font selected is needed, not its pixels.
    RenderWithDC(1, 1, kPaper, [&](CDC& dc) {
      dc.SelectObject(&m_font);
      size = dc.GetTextExtent(CString(text));
    });
    return size;
  }

  CFont m_font;
};

}  // namespace

TEST_F(TextTest, CentredSingleLineSitsWhereTheExtentSays) {
  const CRect box(10, 5, 190, 75);
  const CSize extent = Extent("Generuj");
  const CRect topLeft = InkBounds(Draw(200, 80, "Generuj", box, DT_SINGLELINE), kPaper);
  const CRect centred = InkBounds(Draw(200, 80, "Generuj", box, DT_CENTER | DT_VCENTER | DT_SINGLELINE), kPaper);
  ASSERT_FALSE(topLeft.IsRectEmpty());
  // Centring moves the ink by exactly what the extent leaves free.
  CRect expected = topLeft;
  // Centring shifts the ink by half the free space. For this 180 x 70 box the offsets are (180 -
  // cx) / 2 and (70 - cy) / 2 in integer division, so an odd remainder drops its half pixel.
  expected.OffsetRect((box.Width() - extent.cx) / 2, (box.Height() - extent.cy) / 2);
  EXPECT_EQ(centred, expected);
  // And the inked pixels lie around the middle of the box.
  EXPECT_NEAR((centred.left + centred.right) / 2.0, (box.left + box.right) / 2.0, 3.0);
  EXPECT_NEAR((centred.top + centred.bottom) / 2.0, (box.top + box.bottom) / 2.0, 4.0);
}

TEST_F(TextTest, TextIsClippedToItsRectangle) {
  const CRect box(5, 5, 30, 40);
  const CRect ink = InkBounds(Draw(200, 50, "Dlouhý text bez konce", box, DT_SINGLELINE), kPaper);
  ASSERT_FALSE(ink.IsRectEmpty());
  EXPECT_GE(ink.left, box.left);
  EXPECT_LE(ink.right, box.right);
  // With DT_NOCLIP the same box lets the ink spread past its right edge at 30.
  EXPECT_TRUE(InkBounds(Draw(200, 50, "Dlouhý text", box, DT_SINGLELINE | DT_NOCLIP), kPaper).right > box.right);
}

TEST_F(TextTest, AmpersandUnderlinesTheNextCharacter) {
  const CRect box(4, 4, 100, 40);
  const QImage plain = Draw(100, 40, "G", box, DT_SINGLELINE);
  const QImage marked = Draw(100, 40, "&G", box, DT_SINGLELINE);
  const CRect glyph = InkBounds(plain, kPaper);
  const int advance = Extent("G").cx;
  // The same glyph, plus a bar under it and nowhere else.
  bool bar = false;
  for (int y = 0; y < plain.height(); ++y) {
    for (int x = 0; x < plain.width(); ++x) {
      if (PixelAt(plain, x, y) == PixelAt(marked, x, y)) continue;
      // Changed pixels may only start at the glyph's last inked row, so the underline cannot alter
      // the letter. glyph.bottom is exclusive, hence the minus one.
      ASSERT_GE(y, glyph.bottom - 1) << "changed above the underline at " << x << "," << y;
      ASSERT_GE(x, box.left);
      // The bar must stay within the advance of G, measured from the box's left edge.
      ASSERT_LT(x, box.left + advance);
      bar = true;
    }
  }
  EXPECT_TRUE(bar);
}

TEST_F(TextTest, DoubledAmpersandDrawsOneAndNoPrefixDrawsThemAll) {
  const CRect box(4, 4, 150, 40);
  const QImage doubled = Draw(150, 40, "A&&B", box, DT_SINGLELINE);
  // A doubled ampersand stands for one literal ampersand, so it must render exactly like A&B with
  // prefix handling off.
  EXPECT_EQ(doubled, Draw(150, 40, "A&B", box, DT_SINGLELINE | DT_NOPREFIX));
  // With DT_NOPREFIX the ampersand is drawn as a character, so the image differs from the one
  // where it becomes an underline.
  EXPECT_NE(Draw(150, 40, "&G", box, DT_SINGLELINE | DT_NOPREFIX), Draw(150, 40, "&G", box, DT_SINGLELINE));

  CRect measured(0, 0, 150, 40);
  RenderWithDC(1, 1, kPaper, [&](CDC& dc) {
    dc.SelectObject(&m_font);
    dc.DrawText(CString("A&&B"), measured, DT_SINGLELINE | DT_CALCRECT);
  });
  // DT_CALCRECT measures the text after prefix handling, so the width matches the extent of A&B
  // rather than A&&B.
  EXPECT_EQ(measured.Width(), Extent("A&B").cx);
}

TEST_F(TextTest, OpaqueModePaintsTheBackgroundBehindTheText) {
  constexpr COLORREF kBack = RGB(0, 200, 0);
  const auto draw = [&](int mode) {
    return RenderWithDC(100, 40, kPaper, [&](CDC& dc) {
      dc.SelectObject(&m_font);
      dc.SetBkMode(mode);
      dc.SetBkColor(kBack);
      CRect box(0, 0, 100, 40);
      dc.DrawText(CString("Ab"), box, DT_SINGLELINE);
    });
  };
  const CSize extent = Extent("Ab");
  const QImage opaque = draw(OPAQUE);
  // Column 0, row cy - 1 lies inside the text's cell, so opaque mode fills it with kBack.
  EXPECT_EQ(PixelAt(opaque, 0, extent.cy - 1), kBack);
  // Column cx + 1 is just past the measured extent.
  EXPECT_EQ(PixelAt(opaque, extent.cx + 1, 0), kPaper);  // only the text's own box
  EXPECT_EQ(PixelAt(draw(TRANSPARENT), 0, extent.cy - 1), kPaper);
}

TEST_F(TextTest, WordBreakWrapsAtSpacesWithinTheWidth) {
  const char* text = "jedna dva tri ctyri pet";
  // Two pixels of slack let "jedna dva" fit on one line while "jedna dva tri" does not, which
  // forces the three-line split.
  const int width = Extent("jedna dva").cx + 2;
  CRect calc(0, 0, width, 0);
  int height = 0;
  RenderWithDC(1, 1, kPaper, [&](CDC& dc) {
    dc.SelectObject(&m_font);
    // With DT_CALCRECT nothing is drawn. DrawText returns the text height and resizes calc to the
    // laid-out text.
    height = dc.DrawText(CString(text), calc, DT_WORDBREAK | DT_CALCRECT);
  });
  const int line = Extent("j").cy;
  EXPECT_EQ(height, 3 * line);  // "jedna dva" / "tri ctyri" / "pet"
  EXPECT_EQ(calc.Height(), 3 * line);
  EXPECT_LE(calc.Width(), width);

  const CRect ink = InkBounds(Draw(200, 100, text, CRect(0, 0, width, 100), DT_WORDBREAK), kPaper);
  EXPECT_LE(ink.right, width);
  // The ink must reach into the third line but not beyond it.
  EXPECT_GT(ink.bottom, 2 * line);
  EXPECT_LE(ink.bottom, 3 * line);
}
