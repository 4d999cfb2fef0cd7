// Messages reaching maps, chained base maps and default processing.
#include "platform/ui/WindowDC.h"
#include "tests/support/UiTestSupport.h"

namespace {

// Handles WM_LBUTTONDOWN in its own map and chains to CStatic's map through
// CStatic::GetThisMessageMap, so messages it lacks fall through to the static's entries.
class BaseProbe : public CStatic {
 public:
  int baseDowns = 0;
  // When false, the click stops in OnLButtonDown and the static's own processing never sees it.
  bool callDefault = false;
  static const MessageMap* GetThisMessageMap() {
    static const MessageEntry entries[] = {MapMessage<&BaseProbe::OnLButtonDown>(WM_LBUTTONDOWN)};
    static const MessageMap map{&CStatic::GetThisMessageMap, entries};
    return &map;
  }
  // Returning this class's map makes dispatch start here; without the override the entry above
  // would never be found.
  const MessageMap* GetMessageMap() const override { return GetThisMessageMap(); }

 protected:
  void OnLButtonDown(UINT, CPoint) {
    ++baseDowns;
    if (callDefault) Default();
  }
};

// Its own map has only WM_PAINT: clicks must find the base class's entry.
class DerivedProbe : public BaseProbe {
 public:
  int paints = 0;
  static const MessageMap* GetThisMessageMap() {
    static const MessageEntry entries[] = {MapMessage<&DerivedProbe::OnPaint>(WM_PAINT)};
    // Chaining to BaseProbe's map rather than CStatic's is what lets a click reach BaseProbe's
    // WM_LBUTTONDOWN entry.
    static const MessageMap map{&BaseProbe::GetThisMessageMap, entries};
    return &map;
  }
  const MessageMap* GetMessageMap() const override { return GetThisMessageMap(); }

 protected:
  void OnPaint() {
    ++paints;
    // Default passes the paint on, so the static still draws itself.
    Default();
  }
};

// kNothing skips Default and draws nothing, kDefault draws only the static, kDefaultThenOverlay
// draws the static and then a red square over its top-left corner.
enum class PaintMode { kNothing, kDefault, kDefaultThenOverlay };

class PaintProbe : public CStatic {
 public:
  PaintMode mode = PaintMode::kNothing;
  static const MessageMap* GetThisMessageMap() {
    static const MessageEntry entries[] = {MapMessage<&PaintProbe::OnPaint>(WM_PAINT)};
    static const MessageMap map{&CStatic::GetThisMessageMap, entries};
    return &map;
  }
  const MessageMap* GetMessageMap() const override { return GetThisMessageMap(); }

 protected:
  void OnPaint() {
    if (mode == PaintMode::kNothing) return;
    Default();
    if (mode == PaintMode::kDefaultThenOverlay) {
      CClientDC dc(this);
      // The 3×3 fill covers pixels 0 to 2 each way, so (1,1) is red and (3,3) is not.
      dc.FillSolidRect(0, 0, 3, 3, RGB(255, 0, 0));
    }
  }
};

// Counts opaque pixels with a grey level below 100; the alpha test keeps transparent, unpainted
// pixels, whose grey is 0, out of the count.
int DarkPixels(const QImage& image) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qAlpha(image.pixel(x, y)) == 255 && qGray(image.pixel(x, y)) < 100) ++n;
  return n;
}

// Records the button's handle for each left-button press and returns FALSE so the message goes on
// to the dialog's PreTranslateMessage; order must point at a vector before any press arrives.
class OrderProbe : public CButton {
 public:
  std::vector<HWND>* order = nullptr;
  BOOL PreTranslateMessage(MSG* msg) override {
    if (msg->message == WM_LBUTTONDOWN) order->push_back(m_hWnd);
    return FALSE;
  }
};

}  // namespace

using MessageMapTest = UiTest;

TEST_F(MessageMapTest, BaseEntryHandlesWhatTheDerivedMapLacksAndDefaultNotifiesTheParent) {
  for (bool callDefault : {false, true}) {
    SCOPED_TRACE(callDefault);
    TestDialog dialog;
    Open(dialog);
    DerivedProbe probe;
    probe.callDefault = callDefault;
    ASSERT_TRUE(probe.SubclassDlgItem(kLink, &dialog));
    QTest::mouseClick(WindowOf(dialog), Qt::LeftButton, {}, CentreInWindow(&probe));
    EXPECT_EQ(probe.baseDowns, 1);
    // The static's own click processing is what tells the parent.
    EXPECT_EQ(dialog.linkClicks, callDefault ? 1 : 0);
    probe.m_hWnd->repaint();
    EXPECT_GT(probe.paints, 0);
  }
}

TEST_F(MessageMapTest, PaintHandlerGetsTheWidgetsOwnPaintingOnlyThroughDefault) {
  TestDialog dialog;
  Open(dialog);
  PaintProbe probe;
  ASSERT_TRUE(probe.SubclassDlgItem(kPlainLabel, &dialog));

  probe.mode = PaintMode::kNothing;
  EXPECT_EQ(DarkPixels(Grab(probe)), 0);

  probe.mode = PaintMode::kDefault;
  const int textPixels = DarkPixels(Grab(probe));
  EXPECT_GT(textPixels, 10);

  probe.mode = PaintMode::kDefaultThenOverlay;
  const QImage overlaid = Grab(probe);
  EXPECT_EQ(overlaid.pixelColor(1, 1), QColor(255, 0, 0));
  EXPECT_EQ(overlaid.pixelColor(3, 3) == QColor(255, 0, 0), false);
  // The overlay covers only 9 pixels, so more than half of the plain text's dark pixels must
  // remain.
  EXPECT_GT(DarkPixels(overlaid), textPixels / 2);
}

// The button records first, then the dialog, which sees the message still aimed at the button and
// returns TRUE to eat it; once the hook is removed, the next click goes through.
TEST_F(MessageMapTest, InputPassesPreTranslateFromTargetUpToTheDialogWhichMayEatIt) {
  TestDialog dialog;
  Open(dialog);
  std::vector<HWND> order;
  OrderProbe button;
  button.order = &order;
  ASSERT_TRUE(button.SubclassDlgItem(kGo, &dialog));
  dialog.preTranslate = [&](MSG* msg) {
    if (msg->message != WM_LBUTTONDOWN) return FALSE;
    order.push_back(dialog.m_hWnd);
    EXPECT_EQ(msg->hwnd, button.m_hWnd);
    return TRUE;
  };
  QTest::mouseClick(WindowOf(dialog), Qt::LeftButton, {}, CentreInWindow(&button));
  ASSERT_EQ(order.size(), 2u);
  EXPECT_EQ(order[0], button.m_hWnd);
  EXPECT_EQ(order[1], dialog.m_hWnd);
  EXPECT_EQ(dialog.goClicks, 0);  // the press was eaten

  dialog.preTranslate = nullptr;
  QTest::mouseClick(WindowOf(dialog), Qt::LeftButton, {}, CentreInWindow(&button));
  EXPECT_EQ(dialog.goClicks, 1);
}

TEST_F(MessageMapTest, TemplateControlsReportTheDialogFont) {
  TestDialog dialog;
  Open(dialog);
  CFont* font = dialog.GetDlgItem(kName)->GetFont();
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font, dialog.GetFont());
  LOGFONT lf{};
  // A negative lfHeight gives the character height: 8 × 96 / 72 = 10.67, rounded to 11.
  ASSERT_GT(font->GetLogFont(&lf), 0);
  EXPECT_EQ(lf.lfHeight, -11);  // 8 points at 96 dots per inch
  // WM_GETFONT must hand back the very CFont pointer that GetFont returns.
  EXPECT_EQ(reinterpret_cast<CFont*>(dialog.GetDlgItem(kGo)->SendMessage(WM_GETFONT)), font);
}

TEST_F(MessageMapTest, DialogUnitsFollowTheFontsBaseUnits) {
  TestDialog dialog;
  Open(dialog);
  const CSize base = CDialog::BaseUnits(dialog.GetFont()->GetQFont());
  ASSERT_GT(base.cx, 0);
  CRect client;
  dialog.GetClientRect(&client);
  // Dialog units convert to pixels rounded to nearest, x by base.cx / 4 and y by base.cy / 8; with
  // base units 6 and 13, the 210 × 140 client becomes (1260 + 2) / 4 = 315 by (1820 + 4) / 8 =
  // 228.
  EXPECT_EQ(client.Width(), (210 * base.cx + 2) / 4);
  EXPECT_EQ(client.Height(), (140 * base.cy + 4) / 8);
  CRect name;
  dialog.GetDlgItem(kName)->GetWindowRect(&name);
  dialog.ScreenToClient(&name);
  // kName at dialog units (10, 10) converts the same way: with those units, (60 + 2) / 4 = 15 and
  // (130 + 4) / 8 = 16.
  EXPECT_EQ(name.left, (10 * base.cx + 2) / 4);
  EXPECT_EQ(name.top, (10 * base.cy + 4) / 8);
}
