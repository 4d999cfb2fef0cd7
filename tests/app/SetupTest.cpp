// What the dialog's set-up gives the user: tool tips where they belong, and
// spin arrows that stop at their ranges.
#include <QCursor>

#include "tests/app/QuilraDlgFixture.h"

namespace {

// Rests the pointer over a control, through real mouse movements, and
// returns the tip that the dialog's tool-tip control then shows.
CString TipOver(CQuilraDlg& dlg, CWnd* control) {
  dlg.m_toolTipCtrl.Pop();
  QWidget* w = control->m_hWnd;
  QWindow* window = w->window()->windowHandle();
  const QPoint centre = w->mapTo(w->window(), w->rect().center());
  QTest::mouseMove(window, centre - QPoint(1, 0));
  QTest::mouseMove(window, centre);
  (void)QTest::qWaitFor([&] { return !dlg.m_toolTipCtrl.GetShownText().IsEmpty(); }, 400);
  return dlg.m_toolTipCtrl.GetShownText();
}

}  // namespace

TEST_F(QuilraDlgTest, ToolTipsShowForTheFieldsAndButtonsOnly) {
  Open();
  dlg->m_toolTipCtrl.SetInitialDelay(20);
  EXPECT_EQ(dlg->m_toolTipCtrl.GetToolCount(), 10);
  EXPECT_EQ(TipOver(*dlg, Item(IDC_COUNT)), "Počet vygenerovaných hesel"_cp);
  EXPECT_EQ(TipOver(*dlg, Item(IDC_SAVE)), "Uloží vygenerováná hesla do souboru"_cp);
  EXPECT_EQ(TipOver(*dlg, Item(IDC_CLEAR)), "");
  EXPECT_EQ(TipOver(*dlg, &dlg->m_header), "");
}

TEST_F(QuilraDlgTest, SpinArrowsStepWithinTheirRangesAndTypedValuesStay) {
  Open();
  const struct {
    CValueSpinCtrl& spin;
    int field;
    const char* before;
    bool up;
    const char* after;
  } table[] = {
      {dlg->m_spinCount, IDC_COUNT, "5", true, "6"},    {dlg->m_spinCount, IDC_COUNT, "100", true, "100"},
      {dlg->m_spinCount, IDC_COUNT, "1", false, "1"},   {dlg->m_spinLength, IDC_LENGTH, "20", true, "20"},
      {dlg->m_spinLength, IDC_LENGTH, "7", false, "6"}, {dlg->m_spinLength, IDC_LENGTH, "500", false, "499"},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(std::string(row.before) + (row.up ? " up" : " down"));
    Type(row.field, row.before);
    ClickArrow(row.spin, row.up);
    EXPECT_EQ(Text(row.field), row.after);
  }
  // A typed value beyond the range is kept as typed.
  Type(IDC_COUNT, "500");
  Click(IDC_GENERATE);
  EXPECT_EQ(dlg->m_nCount, 500u);
}
