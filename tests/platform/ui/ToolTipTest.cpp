// Tool tips see the mouse only through relayed messages, and show on the
// screen whatever the pointer's place.
#include <QGuiApplication>
#include <QScreen>

#include "tests/support/UiTestSupport.h"

namespace {

// Qt drops a movement to where the pointer already is: come from elsewhere.
void HoverOver(CWnd& dialog, CWnd* control) {
  // Moving first to (1,1) makes the second move a real change of position.
  QTest::mouseMove(WindowOf(dialog), QPoint(1, 1));
  QTest::mouseMove(WindowOf(dialog), CentreInWindow(control));
}

}  // namespace

using ToolTipTest = UiTest;

TEST_F(ToolTipTest, TipShowsAfterTheDelayOnlyWhenRelayedAndActive) {
  struct Case {
    bool relay;
    bool active;
    bool shows;
  };
  // Relayed and active shows the tip. Unrelayed never lets the control see the mouse, and inactive
  // ignores what it is given. The trace prints 11, 1 and 10 for the three cases.
  for (const Case& c : {Case{true, true, true}, Case{false, true, false}, Case{true, false, false}}) {
    SCOPED_TRACE(c.relay * 10 + c.active);
    TestDialog dialog;
    Open(dialog);
    CToolTipCtrl tips;
    ASSERT_TRUE(tips.Create(&dialog));
    tips.Activate(c.active);
    tips.SetInitialDelay(50);
    ASSERT_TRUE(tips.AddTool(dialog.GetDlgItem(kName), "Jméno uživatele"_cp));
    if (c.relay)
      dialog.preTranslate = [&](MSG* msg) {
        tips.RelayEvent(msg);
        return FALSE;
      };
    HoverOver(dialog, dialog.GetDlgItem(kName));
    EXPECT_TRUE(tips.GetShownText().IsEmpty());  // not before the delay
    // A tip that should appear gets up to 3000 ms. One that should not is watched for 400 ms, well
    // past the 50 ms delay.
    const bool shown = QTest::qWaitFor([&] { return !tips.GetShownText().IsEmpty(); }, c.shows ? 3000 : 400);
    EXPECT_EQ(shown, c.shows);
    if (shown) {
      EXPECT_EQ(tips.GetShownText(), "Jméno uživatele"_cp);
    }
  }
}

// A click on the tool hides a shown tip. Moving to kGo, which has no tool, and back is a new hover
// that shows it again, and leaving for kGo hides it.
TEST_F(ToolTipTest, ClickOrLeavingTheToolHidesTheTip) {
  TestDialog dialog;
  Open(dialog);
  CToolTipCtrl tips;
  ASSERT_TRUE(tips.Create(&dialog));
  tips.SetInitialDelay(20);
  ASSERT_TRUE(tips.AddTool(dialog.GetDlgItem(kName), "Jméno"));
  dialog.preTranslate = [&](MSG* msg) {
    tips.RelayEvent(msg);
    return FALSE;
  };
  const QPoint over = CentreInWindow(dialog.GetDlgItem(kName));
  HoverOver(dialog, dialog.GetDlgItem(kName));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !tips.GetShownText().IsEmpty(); }, 3000));
  QTest::mouseClick(WindowOf(dialog), Qt::LeftButton, {}, over);
  EXPECT_TRUE(tips.GetShownText().IsEmpty());

  QTest::mouseMove(WindowOf(dialog), CentreInWindow(dialog.GetDlgItem(kGo)));  // no tool there
  QTest::mouseMove(WindowOf(dialog), over);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !tips.GetShownText().IsEmpty(); }, 3000));
  QTest::mouseMove(WindowOf(dialog), CentreInWindow(dialog.GetDlgItem(kGo)));
  EXPECT_TRUE(tips.GetShownText().IsEmpty());
}

TEST_F(ToolTipTest, OnlyOneTipIsOnScreenAtATime) {
  TestDialog dialog;
  Open(dialog);
  // Two controls watching one window: each would show its tip.
  CToolTipCtrl first;
  CToolTipCtrl second;
  for (CToolTipCtrl* tips : {&first, &second}) {
    ASSERT_TRUE(tips->Create(&dialog));
    tips->SetInitialDelay(20);
  }
  ASSERT_TRUE(first.AddTool(dialog.GetDlgItem(kName), "Jedna"));
  ASSERT_TRUE(second.AddTool(dialog.GetDlgItem(kName), "Dva"));
  // Both controls start at 20 ms, then the second is raised to 200 ms, so "Jedna" shows first.
  // When "Dva" appears it must replace it, with only one tip visible.
  second.SetInitialDelay(200);
  dialog.preTranslate = [&](MSG* msg) {
    first.RelayEvent(msg);
    second.RelayEvent(msg);
    return FALSE;
  };
  HoverOver(dialog, dialog.GetDlgItem(kName));
  ASSERT_TRUE(QTest::qWaitFor([&] { return ShownTips() == QStringList{"Jedna"}; }, 3000));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !second.GetShownText().IsEmpty(); }, 3000));
  EXPECT_EQ(ShownTips(), QStringList{"Dva"});
  EXPECT_TRUE(first.GetShownText().IsEmpty());
}

TEST_F(ToolTipTest, TipStaysOnTheScreenAndFlipsAboveThePointerAtTheBottomEdge) {
  TestDialog dialog;
  Open(dialog);
  CToolTipCtrl tips;
  ASSERT_TRUE(tips.Create(&dialog));
  tips.SetInitialDelay(10);
  // Wide enough to reach past the right edge from near it.
  ASSERT_TRUE(tips.AddTool(dialog.GetDlgItem(kName), "Uloží vygenerováná hesla do souboru"_cp));
  // The available geometry leaves out areas the system reserves, so the tip must fit inside it.
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  const struct {
    const char* where;
    QPoint pointer;
    bool above;       // flipped above the pointer
    bool pushedLeft;  // ends at the screen's right edge instead of starting at the pointer
  } table[] = {
      {"middle", area.center(), false, false},
      {"right edge", QPoint(area.right() - 5, area.center().y()), false, true},
      {"bottom edge", QPoint(area.left() + 10, area.bottom() - 5), true, false},
      {"bottom right corner", area.bottomRight(), true, true},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.where);
    // Off the tool first, so that the move onto it is a new hover.
    MSG away{dialog.m_hWnd, WM_MOUSEMOVE, 0, 0, 0, {row.pointer.x(), row.pointer.y()}};
    tips.RelayEvent(&away);
    MSG over{dialog.GetDlgItem(kName)->m_hWnd, WM_MOUSEMOVE, 0, 0, 0, {row.pointer.x(), row.pointer.y()}};
    tips.RelayEvent(&over);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !tips.GetShownText().IsEmpty(); }, 3000));
    QRect tip;
    // The tip's frame is taken from whichever visible top-level widget is of tool-tip type.
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->windowType() == Qt::ToolTip && w->isVisible()) tip = w->frameGeometry();
    ASSERT_FALSE(tip.isEmpty());
    EXPECT_TRUE(area.contains(tip)) << tip.x() << "," << tip.y() << " " << tip.width() << "x" << tip.height();
    if (row.above) EXPECT_LT(tip.bottom(), row.pointer.y());
    else EXPECT_EQ(tip.top(), row.pointer.y() + 20);
    if (row.pushedLeft) EXPECT_EQ(tip.right(), area.right());
    else EXPECT_EQ(tip.left(), row.pointer.x());
  }
}
