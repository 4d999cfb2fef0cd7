// The flat-framed status bar: its frames, its panes' set-up, pane texts and
// the way its children's commands reach its owner.
#include <QTest>

#include "tests/controls/selfdrawn/SelfDrawnTest.h"

namespace {

class StatusBarXPTest : public SelfDrawnTest {
 protected:
  void SetUp() override {
    SelfDrawnTest::SetUp();
    OpenDialog();
  }
  // Along the bottom of the dialog, as the dialog's set-up places its bar.
  void Place() {
    dialog->RepositionBars(AFX_IDW_CONTROLBAR_FIRST, AFX_IDW_CONTROLBAR_LAST, ID_INDICATOR_SCRL);
    Settle();
  }
};

// The bar as it should look with empty panes: face colour and one-pixel
// shadow outlines, the last one closed at the bar's right edge.
QImage ExpectedFrames(CStatusBar& bar) {
  CRect client;
  bar.GetClientRect(&client);
  return RenderWithDC(client.Width(), client.Height(), kFace, [&](CDC& dc) {
    for (int i = 0; i < bar.GetCount(); ++i) {
      CRect r;
      bar.GetItemRect(i, &r);
      if (i == bar.GetCount() - 1) r.right = client.right;
      dc.FillSolidRect(r.left, r.top, r.Width(), 1, kShadow);
      dc.FillSolidRect(r.left, r.bottom - 1, r.Width(), 1, kShadow);
      dc.FillSolidRect(r.left, r.top, 1, r.Height(), kShadow);
      dc.FillSolidRect(r.right - 1, r.top, 1, r.Height(), kShadow);
    }
  });
}

TEST_F(StatusBarXPTest, EveryPaneHasAFlatShadowFrameAndTheLastReachesTheRightEdge) {
  CRect dialogClient;
  dialog->GetClientRect(&dialogClient);
  const std::vector<std::vector<int>> layouts = {
      {100, dialogClient.Width() + 50},  // the dialog's case: last pane wider than the bar
      {60},                              // one pane, narrower than the bar
      {80, 60, 40},                      // last pane ends short of the edge
  };
  for (const std::vector<int>& widths : layouts) {
    SCOPED_TRACE(testing::Message() << widths.size() << " panes");
    CStatusBarXP bar;
    ASSERT_TRUE(bar.Create(dialog.get()));
    std::vector<UINT> ids(widths.size(), 0);
    ASSERT_TRUE(bar.SetIndicators(ids.data(), static_cast<int>(ids.size())));
    for (int i = 0; i < static_cast<int>(widths.size()); ++i)
      bar.SetPaneInfo(i, 0, SBPS_NOBORDERS, widths[static_cast<std::size_t>(i)]);
    Place();
    const QImage shot = Grab(bar);
    const CRect all(0, 0, shot.width(), shot.height());
    EXPECT_EQ(CountDifferences(shot, ExpectedFrames(bar), all), 0);
    EXPECT_EQ(PixelAt(shot, shot.width() - 1, shot.height() / 2), kShadow);
    bar.DestroyWindow();
  }
}

TEST_F(StatusBarXPTest, SetIndicatorsMakesPanesBorderlessAndTheDrawingAreaAtLeastTwentyHigh) {
  CStatusBar plain;
  ASSERT_TRUE(plain.Create(dialog.get(), WS_CHILD | CBRS_BOTTOM, AFX_IDW_STATUS_BAR + 1));
  CStatusBarXP bar;
  ASSERT_TRUE(bar.Create(dialog.get()));
  const UINT ids[] = {0, 0, 0};
  ASSERT_TRUE(plain.SetIndicators(ids, 3));
  // With the dialog's small font the plain bar's panes are lower than 20.
  ASSERT_LT(plain.CalcHeight(), 24);
  const int heightBefore = bar.CalcHeight();

  // A failing base set-up changes nothing.
  EXPECT_FALSE(bar.SetIndicators(nullptr, 2));
  EXPECT_EQ(bar.CalcHeight(), heightBefore);
  CStatusBarXP unmade;
  EXPECT_FALSE(unmade.SetIndicators(ids, 3));

  ASSERT_TRUE(bar.SetIndicators(ids, 3));
  EXPECT_EQ(bar.CalcHeight(), 24);  // 20 for the panes, 2 above and below
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    UINT plainId = 9, plainStyle = 0, id = 9, style = 0;
    int plainWidth = -1, width = -1;
    plain.GetPaneInfo(i, plainId, plainStyle, plainWidth);
    bar.GetPaneInfo(i, id, style, width);
    EXPECT_EQ(id, plainId);
    EXPECT_EQ(style, plainStyle | SBPS_NOBORDERS);
    EXPECT_EQ(width, plainWidth);
  }
  Place();
  CRect pane;
  bar.GetItemRect(1, &pane);
  EXPECT_EQ(pane.Height(), 20);
}

TEST_F(StatusBarXPTest, UpdatePaneTextShowsTextOnceTheWindowExistsAndKeepsNothingBefore) {
  CStatusBarXP bar;
  bar.UpdatePaneText("předem"_cp, 0);  // no window: nothing happens
  ASSERT_TRUE(bar.Create(dialog.get()));
  const UINT ids[] = {0, 0};
  ASSERT_TRUE(bar.SetIndicators(ids, 2));
  bar.SetPaneInfo(0, 0, SBPS_NOBORDERS, 200);
  bar.SetPaneInfo(1, 0, SBPS_NOBORDERS, 100);
  Place();
  EXPECT_EQ(bar.GetPaneText(0), "");

  bar.UpdatePaneText("RGB(010,020,030) - 4711", 0);
  EXPECT_EQ(bar.GetPaneText(0), "RGB(010,020,030) - 4711");
  QImage shot = Grab(bar);
  CRect pane;
  bar.GetItemRect(0, &pane);
  pane.DeflateRect(1, 1);
  EXPECT_GT(CountDifferences(shot, ExpectedFrames(bar), pane), 20);

  bar.UpdatePaneText("", 0);
  shot = Grab(bar);
  EXPECT_EQ(CountDifferences(shot, ExpectedFrames(bar), CRect(0, 0, shot.width(), shot.height())), 0);
}

TEST_F(StatusBarXPTest, ClickOnALabelInsideTheBarReachesTheBarsOwner) {
  CStatusBarXP bar;
  ASSERT_TRUE(bar.Create(dialog.get(), WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, AFX_IDW_STATUS_BAR));
  const UINT ids[] = {0, 0};
  ASSERT_TRUE(bar.SetIndicators(ids, 2));
  bar.SetPaneInfo(0, 0, SBPS_NOBORDERS, 100);
  bar.SetPaneInfo(1, 0, SBPS_NOBORDERS, 400);
  Place();
  ProbeStatic& link = dialog->m_link;
  link.SetLinkMode(3);
  CRect pane;
  bar.GetItemRect(1, &pane);
  link.SetParent(&bar);
  link.SetWindowPos(&CWnd::wndTop, pane.left + 2, pane.top + 1, pane.Width() - 10, pane.Height() - 2, 0);
  Settle();
  QTest::mouseClick(WindowOf(*dialog), Qt::LeftButton, {}, InWindow(link, CPoint(3, 3)));
  EXPECT_EQ(dialog->linkClicks, 1);
  EXPECT_TRUE(world.opened.empty());
}

}  // namespace
