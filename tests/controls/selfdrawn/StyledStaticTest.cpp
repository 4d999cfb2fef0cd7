// The styled label: header layout and fonts, link looks and clicks, the hand
// cursor, the tooltip rule of SetText, backgrounds and the disabled icon.
#include <QTest>
#include <QWindow>

#include "controls/FillGradient.h"
#include "tests/controls/selfdrawn/SelfDrawnTest.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kGreen = RGB(0, 128, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// An opaque red square, so that where the icon landed is plain to see.
CIcon* RedIcon() {
  // Built once, by a lambda that runs immediately, so every call returns the same icon pointer and
  // it stays valid for the whole run.
  static CIcon icon([] {
    QImage image(32, 32, QImage::Format_ARGB32_Premultiplied);
    image.fill(ToQColor(kRed));
    return image;
  }());
  return &icon;
}

LOGFONT FontOf(CWnd& wnd) {
  LOGFONT lf{};
  // Reads the font the window uses right now, including any weight a label has applied.
  wnd.GetFont()->GetLogFont(&lf);
  return lf;
}

// Works on a copy, so the caller's LOGFONT is unchanged and only weight and underline differ.
LOGFONT WithWeight(LOGFONT lf, LONG weight, BYTE underline) {
  lf.lfWeight = weight;
  lf.lfUnderline = underline;
  return lf;
}

// Text as the label should paint it, on a plain background of its size.
QImage ExpectedText(QSize size, COLORREF background, const LOGFONT& lf, COLORREF color, CRect rect, UINT format,
                    const CString& text) {
  // RenderWithDC fills the background first, and transparent mode keeps that fill between glyphs,
  // as the label's own painting should.
  return RenderWithDC(size.width(), size.height(), background, [&](CDC& dc) {
    CFont font;
    font.CreateFontIndirect(&lf);
    dc.SelectObject(&font);
    dc.SetTextColor(color);
    dc.SetBkMode(TRANSPARENT);
    dc.DrawText(text, &rect, format);
  });
}

int TextHeight(const LOGFONT& lf, const CString& text) {
  CFont font;
  font.CreateFontIndirect(&lf);
  // A fresh CDC with only this font selected, so the height is not affected by any window's state.
  CDC dc;
  dc.SelectObject(&font);
  return dc.GetTextExtent(text).cy;
}

// Waits for a tip to show on the label's own tooltip control.
CString HoverTip(ProbeStatic& label, int waitMs) {
  // A zero initial delay lets the tip appear while this function polls, not after it returns.
  label.m_tooltip.SetInitialDelay(0);
  QWindow* window = label.m_hWnd->window()->windowHandle();
  // Moves to two distinct points inside the label, so at least one real movement over it is
  // reported.
  QTest::mouseMove(window, InWindow(label, CPoint(3, 3)));
  QTest::mouseMove(window, InWindow(label, CPoint(4, 4)));
  // Polls in 10 ms steps until a tip shows or waitMs passes; a wait of 300 allows at most 30
  // polls.
  for (int waited = 0; waited < waitMs && label.m_tooltip.GetShownText().IsEmpty(); waited += 10) QTest::qWait(10);
  // Empty when no tip appeared within the wait.
  return label.m_tooltip.GetShownText();
}

using StyledStaticTest = SelfDrawnTest;

TEST_F(StyledStaticTest, HeaderPutsIconAtTenTenTextBesideItAndANormalSecondLineBelow) {
  OpenDialog();
  ProbeStatic& header = dialog->m_header;
  header.SetTooltipEnabled(FALSE);
  header.SetLinkMode(1);
  header.SetBackground(kWhite, kWhite, 1);
  header.SetTextColor(kBlack);
  header.SetSubTextColor(kGreen);
  header.SetBold(TRUE);
  header.SetUnderline(TRUE);  // only the main line may show it
  header.SetText("Hlavní řádek"_cp, "");
  header.SetSubText("verze 3.01 druhý řádek"_cp);
  header.SetLabelIcon(RedIcon());

  const QImage shot = Grab(header);
  // The 32x32 icon placed at (10,10) covers x 10..41 and y 10..41, hence the bounds (10,10,42,42).
  EXPECT_EQ(ColorBounds(shot, kRed), CRect(10, 10, 42, 42));

  // The main line is expected bold and underlined. The second line is built from the same base
  // font with weight 400 and no underline, so the header must not pass its main-line style on to
  // it.
  const LOGFONT mainFont = WithWeight(FontOf(header), FW_BOLD, 1);
  const LOGFONT subFont = WithWeight(FontOf(header), FW_NORMAL, 0);
  const int h = TextHeight(mainFont, "Hlavní řádek"_cp);
  CRect client;
  header.GetClientRect(&client);
  // Main line: bold and underlined from x = 10 + 32, y = 10.
  const CRect mainArea(42, 10, client.right, std::min<LONG>(h + 10, client.bottom));
  // Draws with the full remaining client as the rectangle but compares only mainArea, so the
  // second line's pixels don't interfere.
  const QImage mainExpected =
      ExpectedText(shot.size(), kWhite, mainFont, kBlack, CRect(42, 10, client.right, client.bottom), DT_SINGLELINE,
                   "Hlavní řádek"_cp);
  EXPECT_EQ(CountDifferences(shot, mainExpected, mainArea), 0);
  // Second line: weight 400, no underline, from x = 20 + 32 at y = h + 10.
  const CRect subArea(52, h + 10, client.right, client.bottom);
  ASSERT_FALSE(subArea.IsRectEmpty());
  const QImage subExpected =
      ExpectedText(shot.size(), kWhite, subFont, kGreen, subArea, DT_WORDBREAK, "verze 3.01 druhý řádek"_cp);
  // Confirms the expected rendering has background pixels in the area, so the area is not covered
  // entirely by text.
  EXPECT_GT(CountColor(subExpected, subArea, kWhite), 0);
  EXPECT_EQ(CountDifferences(shot, subExpected, subArea), 0);
  // Requires some non-white pixel in the shot, so a blank second line cannot pass by matching an
  // empty expectation.
  EXPECT_LT(CountColor(shot, subArea, kWhite), subArea.Width() * subArea.Height());
}

TEST_F(StyledStaticTest, ControlFontKeepsItsBoldUntilSetBoldFalse) {
  OpenDialog();
  LOGFONT boldLf = WithWeight(FontOf(*dialog), FW_BOLD, 0);
  CFont bold;
  bold.CreateFontIndirect(&boldLf);
  CStatic plain;
  // The bold font is set on a plain static before it is subclassed. The styled label therefore has
  // to take over a font it did not create and keep its weight.
  ASSERT_TRUE(plain.Create("Tučný popisek"_cp, WS_CHILD | WS_VISIBLE, CRect(10, 150, 200, 180), dialog.get(), 2000));
  plain.SetFont(&bold);
  CStyledStatic label;
  ASSERT_TRUE(label.SubclassWindow(plain.m_hWnd));
  label.SetBackground(kWhite, kWhite, 1);
  label.SetTextColor(kBlack);

  const QImage asBold = Grab(label);
  const CRect all(0, 0, asBold.width(), asBold.height());
  const auto expected = [&](LONG weight) {
    return ExpectedText(asBold.size(), kWhite, WithWeight(boldLf, weight, 0), kBlack, all, DT_SINGLELINE,
                        "Tučný popisek"_cp);
  };
  EXPECT_EQ(CountDifferences(asBold, expected(FW_BOLD), all), 0);
  label.SetBold(FALSE);
  const QImage asNormal = Grab(label);
  EXPECT_EQ(CountDifferences(asNormal, expected(FW_NORMAL), all), 0);
  // Makes sure the two renderings really differ, so the two equality checks above could not both
  // pass by accident.
  EXPECT_GT(CountDifferences(asNormal, asBold, all), 0);
}

TEST_F(StyledStaticTest, LinkModesPaintBlueUnderlinedOnTheFaceUntilAnotherColourIsSet) {
  OpenDialog();
  ProbeStatic& link = dialog->m_link;
  // A red-to-black gradient is requested before link mode. The checks below expect the face colour
  // and no red, so link mode paints its own background whatever was set here.
  link.SetBackground(kRed, kBlack, 2);
  link.SetLinkMode(3);
  QImage shot = Grab(link);
  const CRect all(0, 0, shot.width(), shot.height());
  // Keeps the control's weight and adds only the underline that link modes draw.
  const LOGFONT underlined = WithWeight(FontOf(link), FontOf(link).lfWeight, 1);
  const auto expected = [&](COLORREF color) {
    return ExpectedText(shot.size(), kFace, underlined, color, all, DT_SINGLELINE, "Odkaz na web");
  };
  EXPECT_EQ(CountDifferences(shot, expected(kBlue), all), 0);
  EXPECT_EQ(CountColor(shot, all, kRed), 0);

  link.SetTextColor(kGreen);
  // The control is invalidated before the grab so the new text colour gets painted.
  link.Invalidate();
  shot = Grab(link);
  EXPECT_EQ(CountDifferences(shot, expected(kGreen), all), 0);

  // Web-link mode looks the same.
  link.SetLinkMode(2);
  // Mode 2 is switched from a custom colour yet expects blue again, so the link colour returns
  // with the mode change.
  EXPECT_EQ(CountDifferences(Grab(link), expected(kBlue), all), 0);
}

TEST_F(StyledStaticTest, OnlyLinkModesShowTheHandCursor) {
  OpenDialog();
  ProbeStatic& link = dialog->m_link;
  QWindow* window = WindowOf(*dialog);
  // The modes are visited out of order, so each check follows a real change of mode, including
  // from a hand mode to a plain one and back.
  for (int mode : {2, 0, 3, 1}) {
    SCOPED_TRACE(mode);
    link.SetLinkMode(mode);
    // Two moves to different points make the label receive a movement and choose its cursor.
    QTest::mouseMove(window, InWindow(link, CPoint(2, 2)));
    QTest::mouseMove(window, InWindow(link, CPoint(3, 3)));
    const bool hand = link.m_hWnd->cursor().shape() == Qt::PointingHandCursor;
    // Only modes 2 and 3 may show the pointing hand.
    EXPECT_EQ(hand, mode >= 2);
  }
}

TEST_F(StyledStaticTest, ClicksInsideTheSystemFontExtentOpenOrNotifyByMode) {
  // With opening set to fail, mode 2 is still expected to record exactly one opening and no
  // notification.
  world.openSucceeds = false;  // a shell that fails must not change what the label does
  OpenDialog();
  ProbeStatic& link = dialog->m_link;
  link.SetLink("https://quilra.example/napoveda", FALSE, "");
  CSize systemExtent;
  {
    // A new window DC carries the system font, whose extent for this text is wider than what the
    // label paints with its own font.
    CWindowDC dc(&link);  // a fresh context: the system font
    systemExtent = dc.GetTextExtent(CString("Odkaz na web"));
  }
  const LOGFONT own = FontOf(link);
  CFont ownFont;
  ownFont.CreateFontIndirect(&own);
  CDC measure;
  measure.SelectObject(&ownFont);
  const int paintedWidth = measure.GetTextExtent(CString("Odkaz na web")).cx;
  CRect client;
  link.GetClientRect(&client);
  // The interesting points lie beyond the painted text but inside the
  // system font's extent, and beyond that extent but inside the label.
  ASSERT_GT(systemExtent.cx, paintedWidth + 4);
  ASSERT_LT(systemExtent.cx + 3, client.right);
  // Midway between the painted width and the system extent: for widths 60 and 80 the click lands
  // at x = 70, outside the ink but inside the hit area.
  const CPoint inside((paintedWidth + systemExtent.cx) / 2, 2);
  // Two pixels beyond the system extent. The assertion above keeps this point inside the label's
  // client area.
  const CPoint outside(systemExtent.cx + 2, 2);

  struct Case {
    int mode;
    bool inHitArea;
    int opened;
    int notified;
  };
  // Inside clicks: mode 2 opens the link once, and modes 0, 1 and 3 notify the dialog once.
  // Outside clicks do nothing in every mode.
  const Case cases[] = {
      {0, true, 0, 1}, {0, false, 0, 0}, {1, true, 0, 1}, {1, false, 0, 0},
      {2, true, 1, 0}, {2, false, 0, 0}, {3, true, 0, 1}, {3, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << (c.inHitArea ? " inside" : " outside"));
    link.SetLinkMode(c.mode);
    // Counters are reset for each case, so the counts belong to one click only.
    world.opened.clear();
    dialog->linkClicks = 0;
    QTest::mouseClick(WindowOf(*dialog), Qt::LeftButton, {}, InWindow(link, c.inHitArea ? inside : outside));
    EXPECT_EQ(static_cast<int>(world.opened.size()), c.opened);
    // The target is checked only when something was opened, to avoid indexing an empty list.
    if (!world.opened.empty()) {
      EXPECT_EQ(world.opened[0], "https://quilra.example/napoveda");
    }
    EXPECT_EQ(dialog->linkClicks, c.notified);
  }
}

TEST_F(StyledStaticTest, SetTextPaintsWithoutTouchingTheWindowTextAndFollowsTheTooltipRule) {
  // Text set before the label is attached; the next check shows that attaching replaces it with
  // the template's text.
  OpenDialog([](ControlsDialog& d) { d.m_header.SetText("Před připojením"_cp, ""); });
  // Attaching takes the template's text.
  EXPECT_EQ(dialog->m_header.m_strText, "Generátor"_cp);
  ProbeStatic& link = dialog->m_link;

  // No tooltip yet: the text becomes it.
  link.SetText("Nový text"_cp, "");
  // With no tooltip yet, the painted text also becomes the tooltip and registers one tool.
  EXPECT_EQ(link.m_strTooltip, "Nový text"_cp);
  EXPECT_EQ(link.m_tooltip.GetToolCount(), 1);
  EXPECT_EQ(HoverTip(link, 2000), "Nový text"_cp);
  CString windowText;
  link.GetWindowText(windowText);
  // SetText changes only what is painted; the window's own text keeps the template value.
  EXPECT_EQ(windowText, "Odkaz na web");

  // A tooltip already there stays; a given one is registered anew.
  link.SetText("Jiný"_cp, "");
  // An existing tooltip is kept, and no tool is added.
  EXPECT_EQ(link.m_strTooltip, "Nový text"_cp);
  EXPECT_EQ(link.m_tooltip.GetToolCount(), 1);
  link.SetText("Třetí"_cp, "Druhý tip"_cp);
  EXPECT_EQ(link.m_strTooltip, "Druhý tip"_cp);
  // An explicitly given tooltip replaces the stored one and registers a second tool, making two.
  EXPECT_EQ(link.m_tooltip.GetToolCount(), 2);
}

TEST_F(StyledStaticTest, DisabledRelayShowsNoTooltip) {
  OpenDialog();
  ProbeStatic& link = dialog->m_link;
  link.SetTooltip("O programu"_cp);
  link.SetTooltipEnabled(FALSE);
  // A short 300 ms wait is enough to show that nothing appears; the enabled case below gets 2000
  // ms.
  EXPECT_TRUE(HoverTip(link, 300).IsEmpty());
  link.SetTooltipEnabled(TRUE);
  EXPECT_EQ(HoverTip(link, 2000), "O programu"_cp);
}

TEST_F(StyledStaticTest, BackgroundModesCoverTheClientAreaOrLeaveItAlone) {
  OpenDialog();
  // A cyan dialog background keeps modes 4 and -1, which show the dialog behind the label, apart
  // from mode 0's face colour.
  const COLORREF dialogBack = RGB(0, 255, 255);
  QPalette palette = dialog->m_hWnd->palette();
  palette.setColor(QPalette::Window, ToQColor(dialogBack));
  dialog->m_hWnd->setPalette(palette);
  ProbeStatic& blank = dialog->m_blank;
  CRect client;
  blank.GetClientRect(&client);
  const COLORREF first = RGB(200, 0, 0);
  const COLORREF second = RGB(0, 0, 200);
  // RenderWithDC with no drawing step gives an image of one plain colour.
  const auto solid = [&](COLORREF c) { return RenderWithDC(client.Width(), client.Height(), c, [](CDC&) {}); };
  const auto gradient = [&](BOOL vertical) {
    // The gradient covers the whole client, so the white base colour never shows.
    return RenderWithDC(client.Width(), client.Height(), kWhite,
                        [&](CDC& dc) { FillGradient(&dc, client, first, second, vertical); });
  };
  struct Case {
    int mode;
    QImage expected;
  };
  // Mode 0 gives the face, 1 gives the first colour, 2 and 3 give the vertical and horizontal
  // gradients, and 4 and the out-of-range -1 leave the dialog's background showing.
  const Case cases[] = {
      {0, solid(kFace)},    {1, solid(first)},      {2, gradient(TRUE)},
      {3, gradient(FALSE)}, {4, solid(dialogBack)}, {-1, solid(dialogBack)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    blank.SetBackground(first, second, c.mode);
    blank.Invalidate();
    // Grabbed through the parent, because modes that leave the area alone show the dialog's
    // pixels, which a grab of the label alone would not contain.
    const QImage shot = GrabChildArea(*dialog, blank);
    EXPECT_EQ(CountDifferences(shot, c.expected, client), 0);
  }
}

TEST_F(StyledStaticTest, DisabledLabelGreysItsIconButNotItsText) {
  OpenDialog();
  ProbeStatic& header = dialog->m_header;
  header.SetBackground(kWhite, kWhite, 1);
  header.SetTextColor(kBlack);
  header.SetLabelIcon(RedIcon());
  const QImage enabled = Grab(header);
  // Here the header is not in header mode, so the icon sits at the label's origin.
  ASSERT_EQ(ColorBounds(enabled, kRed), CRect(0, 0, 32, 32));
  header.EnableWindow(FALSE);
  const QImage disabled = Grab(header);
  EXPECT_TRUE(ColorBounds(disabled, kRed).IsRectEmpty());
  // When disabled, the red icon turns into the palette's shadow grey; (5,5) lies inside the icon.
  EXPECT_EQ(PixelAt(disabled, 5, 5), kShadow);
  // From x = 34 onward lies the text. The next two checks show it holds both background and ink,
  // so the equality check that follows is meaningful.
  const CRect text(34, 0, enabled.width(), enabled.height());
  EXPECT_GT(CountColor(enabled, text, kWhite), 0);
  EXPECT_LT(CountColor(enabled, text, kWhite), text.Width() * text.Height());
  EXPECT_EQ(CountDifferences(enabled, disabled, text), 0);
}

}  // namespace
