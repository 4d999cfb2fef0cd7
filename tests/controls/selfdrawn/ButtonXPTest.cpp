// The gradient push button: frame flags, faces and outline of every state,
// pixel by pixel; its caption's colour, mnemonic and placement; and the
// owner-draw request of a real button reaching it.
#include <QTest>

#include "controls/FillGradient.h"
#include "tests/controls/selfdrawn/SelfDrawnTest.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr UINT kFlat = DFCS_BUTTONPUSH | DFCS_FLAT;

// What a button of w x h with an empty caption must show: the system frame
// with the given flags, and inside it a gradient face, inset once more and
// outlined in the shade colour for the focused look.
QImage ExpectedButton(int w, int h, UINT frameFlags, COLORREF top, COLORREF bottom, bool focusLook) {
  return RenderWithDC(w, h, kWhite, [&](CDC& dc) {
    CRect r(0, 0, w, h);
    dc.DrawFrameControl(&r, DFC_BUTTON, frameFlags);
    CRect face(1, 1, w - 1, h - 1);
    if (focusLook) face.DeflateRect(1, 1);
    FillGradient(&dc, face, top, bottom, TRUE);
    if (focusLook) dc.Draw3dRect(&face, kShade, kShade);
  });
}

// One owner-draw request for the button, drawn into an image.
QImage DrawDirect(CButtonXP& button, UINT state) {
  CRect client;
  button.GetClientRect(&client);
  return RenderWithDC(client.Width(), client.Height(), kWhite, [&](CDC& dc) {
    DRAWITEMSTRUCT item;
    item.CtlType = ODT_BUTTON;
    item.CtlID = kButton;
    item.itemAction = ODA_DRAWENTIRE;
    item.itemState = state;
    item.hwndItem = button.m_hWnd;
    item.hDC = &dc;
    item.rcItem = client;
    button.DrawItem(&item);
  });
}

struct StateLook {
  const char* name;
  UINT state;
  UINT frame;
  COLORREF top;
  COLORREF bottom;
  bool focusLook;
};

const StateLook kLooks[] = {
    {"normal", 0, kFlat, kShade, kFace, false},
    {"focused", ODS_FOCUS, kFlat, kShade, kFace, true},
    {"pressed", ODS_SELECTED, kFlat | DFCS_PUSHED, kFace, kShade, false},
    {"disabled", ODS_DISABLED, kFlat | DFCS_INACTIVE, kFace, kShade, false},
    {"pressed and focused", ODS_SELECTED | ODS_FOCUS, kFlat | DFCS_PUSHED, kFace, kShade, false},
    {"pressed and disabled", ODS_SELECTED | ODS_DISABLED, kFlat | DFCS_INACTIVE, kFace, kShade, false},
    {"disabled and focused", ODS_DISABLED | ODS_FOCUS, kFlat | DFCS_INACTIVE, kFace, kShade, false},
};

class ButtonXPTest : public SelfDrawnTest {
 protected:
  void SetUp() override {
    SelfDrawnTest::SetUp();
    OpenDialog();
    dialog->m_button.MoveWindow(10, 100, 90, 26);
  }
  CRect All(const QImage& image) const { return CRect(0, 0, image.width(), image.height()); }
};

TEST_F(ButtonXPTest, AttachingMakesTheButtonOwnerDrawn) {
  EXPECT_EQ(dialog->m_button.GetStyle() & BS_TYPEMASK, BS_OWNERDRAW);
}

TEST_F(ButtonXPTest, EveryStateDrawsItsFrameAndFaceExactly) {
  CButtonXP& button = dialog->m_button;
  button.SetWindowText("");
  for (const StateLook& look : kLooks) {
    SCOPED_TRACE(look.name);
    const QImage shot = DrawDirect(button, look.state);
    const QImage expected = ExpectedButton(90, 26, look.frame, look.top, look.bottom, look.focusLook);
    EXPECT_EQ(CountDifferences(shot, expected, All(shot)), 0);
  }
}

TEST_F(ButtonXPTest, GradientsRunFromTheirNamedColoursOverATallFace) {
  // 255 rows of face: one band per row, so the ends are exact.
  CButtonXP& button = dialog->m_button;
  button.SetWindowText("");
  button.MoveWindow(10, 10, 40, 257);
  const QImage normal = DrawDirect(button, 0);
  EXPECT_EQ(PixelAt(normal, 20, 1), kShade);
  EXPECT_EQ(PixelAt(normal, 20, 255), RGB(211, 207, 199));
  const QImage pressed = DrawDirect(button, ODS_SELECTED);
  EXPECT_EQ(PixelAt(pressed, 20, 1), kFace);
  EXPECT_EQ(PixelAt(pressed, 20, 255), RGB(190, 187, 180));
  const QImage focused = DrawDirect(button, ODS_FOCUS);
  EXPECT_EQ(PixelAt(focused, 20, 2), kShade);  // the outline
  EXPECT_EQ(PixelAt(focused, 2, 100), kShade);
  EXPECT_EQ(PixelAt(focused, 37, 100), kShade);
}

TEST_F(ButtonXPTest, RealButtonStatesReachDrawItemThroughTheParent) {
  CButtonXP& button = dialog->m_button;
  button.SetWindowText("");
  dialog->m_buddy.SetFocus();
  Settle();
  const auto expect = [&](const StateLook& look) {
    SCOPED_TRACE(look.name);
    const QImage shot = Grab(button);
    EXPECT_EQ(
        CountDifferences(shot, ExpectedButton(90, 26, look.frame, look.top, look.bottom, look.focusLook), All(shot)),
        0);
  };
  expect(kLooks[0]);
  button.SetFocus();
  Settle();
  ASSERT_EQ(CWnd::GetFocus(), &button);
  expect(kLooks[1]);
  QTest::mousePress(WindowOf(*dialog), Qt::LeftButton, {}, InWindow(button, CPoint(45, 13)));
  expect(kLooks[4]);  // pressed wins over focused
  QTest::mouseRelease(WindowOf(*dialog), Qt::LeftButton, {}, InWindow(button, CPoint(45, 13)));
  EXPECT_EQ(dialog->buttonClicks, 1);
  button.EnableWindow(FALSE);
  expect(kLooks[3]);
}

TEST_F(ButtonXPTest, CaptionIsGreyOnlyWhenDisabledAndCentredWithItsMnemonic) {
  CButtonXP& button = dialog->m_button;
  const CRect face(1, 1, 89, 25);
  for (const StateLook& look : kLooks) {
    SCOPED_TRACE(look.name);
    const QImage shot = DrawDirect(button, look.state);
    // The context's own colour (black here) unless the disabled face is the
    // one drawn: pressed comes first.
    const bool disabled = (look.state & ODS_DISABLED) && !(look.state & ODS_SELECTED);
    EXPECT_EQ(CountColor(shot, face, kGrayText) > 0, disabled);
    EXPECT_EQ(CountColor(shot, face, kBlack) > 0, !disabled);
  }

  const QImage marked = DrawDirect(button, 0);
  const QImage faceOnly = ExpectedButton(90, 26, kFlat, kShade, kFace, false);
  const CRect ink = DifferenceBounds(marked, faceOnly);
  ASSERT_FALSE(ink.IsRectEmpty());
  EXPECT_LE(std::abs((ink.left + ink.right) - 90), 3);  // centred across
  EXPECT_GE(ink.top, 1);
  EXPECT_LE(ink.bottom, 25);

  button.SetWindowText("Generovat");
  const QImage plain = DrawDirect(button, 0);
  // "&G" only adds the underline below the G; no ampersand is drawn.
  const CRect underline = DifferenceBounds(marked, plain);
  ASSERT_FALSE(underline.IsRectEmpty());
  EXPECT_GE(underline.left, ink.left);
  EXPECT_LE(underline.Width(), 12);
  EXPECT_LE(underline.Height(), 2);
  EXPECT_GE(underline.top, (ink.top + ink.bottom) / 2);
}

TEST_F(ButtonXPTest, ATwoPixelHighButtonDrawsOnlyItsFrame) {
  CButtonXP& button = dialog->m_button;
  button.MoveWindow(10, 100, 90, 2);
  const QImage shot = DrawDirect(button, 0);
  const QImage frame = RenderWithDC(90, 2, kWhite, [](CDC& dc) {
    CRect r(0, 0, 90, 2);
    dc.DrawFrameControl(&r, DFC_BUTTON, kFlat);
  });
  EXPECT_EQ(CountDifferences(shot, frame, All(shot)), 0);
}

}  // namespace
