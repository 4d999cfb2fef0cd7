// The status bar: panes, placement along the bottom, the paint hook and
// forwarding of its children's commands to its owner.
#include "platform/ui/WindowDC.h"
#include "tests/support/UiTestSupport.h"

namespace {

// A status bar whose own message map handles WM_PAINT. Default lets the bar paint its background
// and pane texts first, then a 2 by 2 red square is drawn over its top-left corner for the paint
// test to find.
class FramedBar : public CStatusBar {
 public:
  static const MessageMap* GetThisMessageMap() {
    static const MessageEntry entries[] = {MapMessage<&FramedBar::OnPaint>(WM_PAINT)};
    // The map chains to CStatusBar's map, so messages not listed here still reach the bar's own
    // handlers.
    static const MessageMap map{&CStatusBar::GetThisMessageMap, entries};
    return &map;
  }
  const MessageMap* GetMessageMap() const override { return GetThisMessageMap(); }

 protected:
  void OnPaint() {
    Default();  // the bar's own background and texts
    CClientDC dc(this);
    dc.FillSolidRect(0, 0, 2, 2, RGB(255, 0, 0));
  }
};

class StatusBarTest : public UiTest {
 protected:
  // Each test opens the dialog, creates the bar in it and gives it two panes, both with id 0.
  void SetUp() override {
    UiTest::SetUp();
    Open(dialog);
    ASSERT_TRUE(bar.Create(&dialog));
    const UINT ids[] = {0, 0};
    ASSERT_TRUE(bar.SetIndicators(ids, 2));
  }
  TestDialog dialog;
  FramedBar bar;
};

}  // namespace

TEST_F(StatusBarTest, PanesKeepTheirInfoAndLieSideBySide) {
  EXPECT_EQ(bar.GetCount(), 2);
  bar.SetPaneInfo(0, 0, SBPS_NOBORDERS, 100);
  bar.SetPaneInfo(1, 0, SBPS_NOBORDERS, 300);
  UINT id = 9, style = 0;
  int width = 0;
  bar.GetPaneInfo(1, id, style, width);
  EXPECT_EQ(id, 0u);
  EXPECT_EQ(style, SBPS_NOBORDERS);
  EXPECT_EQ(width, 300);
  CRect first, second;
  bar.GetItemRect(0, &first);
  bar.GetItemRect(1, &second);
  EXPECT_EQ(first.left, 0);
  EXPECT_EQ(first.Width(), 100);
  // The second pane need only start at or past the first one's right edge, which allows a gap
  // between them.
  EXPECT_GE(second.left, first.right);
  EXPECT_EQ(second.Width(), 300);
  EXPECT_TRUE(bar.SetPaneText(0, "RGB(000,000,000) - 010", TRUE));
  EXPECT_EQ(bar.GetPaneText(0), "RGB(000,000,000) - 010");
  // Index 2 is past the two panes, so SetPaneText fails.
  EXPECT_FALSE(bar.SetPaneText(2, "nowhere"));
}

TEST_F(StatusBarTest, MinimumHeightAndRepositioningPutTheBarAlongTheBottom) {
  bar.SendMessage(SB_SETMINHEIGHT, 30);
  EXPECT_GE(bar.CalcHeight(), 30);
  dialog.RepositionBars(AFX_IDW_CONTROLBAR_FIRST, AFX_IDW_CONTROLBAR_LAST, ID_INDICATOR_SCRL);
  CRect client, placed;
  dialog.GetClientRect(&client);
  bar.GetWindowRect(&placed);
  dialog.ScreenToClient(&placed);
  // After repositioning, the bar spans the client width along the bottom edge. Its height is
  // CalcHeight, which the message above raised to at least 30.
  EXPECT_EQ(placed.bottom, client.bottom);
  EXPECT_EQ(placed.left, 0);
  EXPECT_EQ(placed.Width(), client.Width());
  EXPECT_EQ(placed.Height(), bar.CalcHeight());
}

TEST_F(StatusBarTest, PaintHandlerDrawsOverTheBarsOwnPainting) {
  bar.SetPaneInfo(0, 0, SBPS_NOBORDERS, 200);
  bar.SetPaneText(0, "MMMMMMMM");
  dialog.RepositionBars(AFX_IDW_CONTROLBAR_FIRST, AFX_IDW_CONTROLBAR_LAST, ID_INDICATOR_SCRL);
  const QImage shot = Grab(bar);
  EXPECT_EQ(shot.pixelColor(1, 1), QColor(255, 0, 0));
  const QColor face = ToQColor(GetSysColor(COLOR_BTNFACE));
  // At x 150, inside the 200-wide pane but past the short text, the middle row is plain button
  // face.
  EXPECT_EQ(shot.pixelColor(150, shot.height() / 2), face);
  int textPixels = 0;
  // Text is counted as dark pixels in the first 100 columns, leaving out the red corner. More than
  // 10 such pixels show the bar's own painting survived the handler.
  for (int x = 0; x < 100; ++x)
    for (int y = 0; y < shot.height(); ++y)
      if (qGray(shot.pixel(x, y)) < 100 && shot.pixelColor(x, y) != QColor(255, 0, 0)) ++textPixels;
  EXPECT_GT(textPixels, 10);
}

TEST_F(StatusBarTest, ChildCommandsTheBarDoesNotHandleReachItsOwner) {
  CWnd* link = dialog.GetDlgItem(kLink);
  link->SetParent(&bar);
  // The link now lies inside the bar. Its click goes to its parent, the bar, which does not handle
  // it, so the dialog sees it only if the bar passes it to its owner.
  link->SetWindowPos(&CWnd::wndTop, 2, 3, 40, 12, 0);
  EXPECT_EQ(link->GetParent(), &bar);
  EXPECT_EQ(bar.GetOwner(), &dialog);
  QTest::mouseClick(WindowOf(dialog), Qt::LeftButton, {}, CentreInWindow(link));
  EXPECT_EQ(dialog.linkClicks, 1);
}
