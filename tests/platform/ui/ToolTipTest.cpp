// Tool tips see the mouse only through relayed messages.
#include "tests/support/UiTestSupport.h"

namespace {

// Qt drops a movement to where the pointer already is: come from elsewhere.
void HoverOver(CWnd& dialog, CWnd* control) {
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
    const bool shown = QTest::qWaitFor([&] { return !tips.GetShownText().IsEmpty(); }, c.shows ? 3000 : 400);
    EXPECT_EQ(shown, c.shows);
    if (shown) {
      EXPECT_EQ(tips.GetShownText(), "Jméno uživatele"_cp);
    }
  }
}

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
