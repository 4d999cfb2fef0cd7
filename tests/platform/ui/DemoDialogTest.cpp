// Shows the test dialog with every kind of control and keeps a picture of it
// (ui_demo.png in the build folder) for people to look at.
#include "tests/support/UiTestSupport.h"

using DemoDialogTest = UiTest;

TEST_F(DemoDialogTest, DialogRendersItsControls) {
  TestDialog dialog;
  dialog.m_strOutput = "Kx7#pQ2\r\nm9(Lz_4\r\nWq3&vN8\r\n";
  dialog.m_bWrapFlag = 2;
  Open(dialog);
  CSpinButtonCtrl spin;
  ASSERT_TRUE(spin.SubclassDlgItem(kSpin, &dialog));
  spin.SetBuddy(dialog.GetDlgItem(kCount));
  CStatusBar bar;
  ASSERT_TRUE(bar.Create(&dialog));
  const UINT ids[] = {0, 0};
  bar.SetIndicators(ids, 2);
  bar.SetPaneInfo(0, 0, SBPS_NORMAL, 200);
  bar.SetPaneInfo(1, 0, SBPS_NORMAL, 200);
  bar.SetPaneText(0, "RGB(128,128,128) - 3884");
  bar.SetPaneText(1, "Stavový řádek"_cp);
  dialog.RepositionBars(AFX_IDW_CONTROLBAR_FIRST, AFX_IDW_CONTROLBAR_LAST, ID_INDICATOR_SCRL);

  const QImage shot = Grab(dialog);
  ASSERT_FALSE(shot.isNull());
  const QString path = QStringLiteral(QUILRA_UI_TEST_OUTPUT_DIR "/ui_demo.png");
  EXPECT_TRUE(shot.save(path));

  // The picture shows its greys where the bitmap static stands.
  CRect picture;
  dialog.GetDlgItem(kPicture)->GetWindowRect(&picture);
  dialog.ScreenToClient(&picture);
  int greys = 0;
  for (int x = picture.left; x < picture.right; x += 7) {
    const QColor c = shot.pixelColor(x, picture.top + 10);
    if (c == QColor(128, 128, 128) || c == QColor(192, 192, 192)) ++greys;
  }
  EXPECT_GT(greys, 3);

  // Keeps the dialog on the screen for a screenshot of a real display when asked.
  if (const int holdMs = qEnvironmentVariableIntValue("QUILRA_UI_DEMO_HOLD_MS")) QTest::qWait(holdMs);
}
