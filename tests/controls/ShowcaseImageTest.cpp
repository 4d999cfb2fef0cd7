// Draws a small sample of the controls' painting into showcase.png in the
// working directory, for a person to look at; the checks here only confirm
// that each piece landed.
#include <gtest/gtest.h>

#include <QDir>
#include <cstring>

#include "controls/DarkenColor.h"
#include "controls/FillGradient.h"
#include "tests/support/GuiTestEnvironment.h"

TEST(Showcase, GradientButtonAndIconLabelRenderToAnImage) {
  const COLORREF face = RGB(236, 233, 216);
  const COLORREF shade = DarkenColor(face, 0.1);
  HICON icon = LoadIcon(7);
  ASSERT_NE(icon, nullptr);
  LOGFONT lf{};
  lf.lfHeight = -11;
  lf.lfWeight = FW_NORMAL;
  std::strcpy(lf.lfFaceName, "MS Shell Dlg");
  CFont font;
  font.CreateFontIndirect(&lf);
  lf.lfWeight = FW_BOLD;
  lf.lfHeight = -16;
  CFont bold;
  bold.CreateFontIndirect(&lf);

  const QImage image = RenderWithDC(320, 170, GetSysColor(COLOR_BTNFACE), [&](CDC& dc) {
    // A header band: gradient left to right, icon, bold caption.
    FillGradient(&dc, CRect(0, 0, 320, 52), RGB(255, 255, 255), face, FALSE);
    dc.DrawState(CPoint(10, 10), CSize(0, 0), icon, DST_ICON);
    CFont* old = dc.SelectObject(&bold);
    dc.SetBkMode(TRANSPARENT);
    CRect caption(52, 10, 310, 42);
    dc.DrawText("Generátor hesel"_cp, caption, DT_SINGLELINE);
    dc.SelectObject(&font);

    // Two buttons: a frame, a gradient face inside it, a centred caption.
    const auto button = [&](CRect r, UINT state, const CString& text) {
      dc.DrawFrameControl(r, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_FLAT | state);
      CRect inner = r;
      inner.DeflateRect(1, 1);
      if (state & DFCS_PUSHED) {
        FillGradient(&dc, inner, shade, face, TRUE);
      } else {
        FillGradient(&dc, inner, RGB(255, 255, 255), face, TRUE);
      }
      dc.SetTextColor(state & DFCS_INACTIVE ? GetSysColor(COLOR_GRAYTEXT) : GetSysColor(COLOR_BTNTEXT));
      dc.DrawText(text, inner, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    };
    button(CRect(10, 70, 110, 95), 0, "&Generuj"_cp);
    button(CRect(120, 70, 220, 95), DFCS_PUSHED, "&Uložit"_cp);
    button(CRect(230, 70, 310, 95), DFCS_INACTIVE, "Smazat"_cp);

    // A disabled label: greyed icon and its text.
    dc.DrawState(CPoint(10, 110), CSize(16, 16), LoadIconOfSize(7, 16, 16), DST_ICON | DSS_DISABLED);
    dc.DrawState(CPoint(10, 130), CSize(32, 32), icon, DST_ICON | DSS_DISABLED);
    dc.SetTextColor(RGB(0, 0, 255));
    CRect link(48, 132, 310, 160);
    dc.DrawText("O programu && nápověda"_cp, link, DT_SINGLELINE);
    dc.SelectObject(old);
  });
  const QString path = QDir::current().absoluteFilePath("showcase.png");
  ASSERT_TRUE(image.save(path)) << path.toStdString();
  std::printf("wrote %s\n", path.toStdString().c_str());
  EXPECT_EQ(PixelAt(image, 0, 20), RGB(255, 255, 255));
  EXPECT_EQ(PixelAt(image, 14, 14), RGB(0, 0, 128));
  EXPECT_EQ(PixelAt(image, 10, 80), GetSysColor(COLOR_BTNSHADOW));
}
