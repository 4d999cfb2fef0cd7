// The dialog manager's keyboard manners: a field that the dialog gives the
// focus has its text selected, a click does not select; a label names the
// field after it and its mnemonic hands that field the focus.
#include <QAccessible>
#include <QLineEdit>

#include "tests/support/UiTestSupport.h"

namespace {

using LabelsAndFocusTest = UiTest;

QLineEdit* Field(TestDialog& dialog, int id) { return dynamic_cast<QLineEdit*>(dialog.GetDlgItem(id)->m_hWnd); }

}  // namespace

TEST_F(LabelsAndFocusTest, FocusFromTheDialogSelectsAFieldsWholeTextAClickSelectsNothing) {
  TestDialog dialog;
  Open(dialog);
  ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.m_hWnd));
  QWindow* window = WindowOf(dialog);
  const struct {
    const char* how;
    std::function<void()> move;
    int field;
    const char* selected;
  } steps[] = {
      {"at start", [] {}, kName, "first"},
      {"by Tab", [&] { QTest::keyClick(window, Qt::Key_Tab); }, kCount, "3"},
      {"by the label's mnemonic", [&] { QTest::keyClick(window, Qt::Key_J, Qt::AltModifier); }, kName, "first"},
      {"by a click", [&] { QTest::mouseClick(window, Qt::LeftButton, {}, CentreInWindow(dialog.GetDlgItem(kAfter))); },
       kAfter, ""},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.how);
    step.move();
    QLineEdit* field = Field(dialog, step.field);
    EXPECT_EQ(QApplication::focusWidget(), field);
    EXPECT_EQ(field->selectedText().toStdString(), step.selected);
  }
}

TEST_F(LabelsAndFocusTest, ALabelNamesTheFieldAfterItInTheTemplate) {
  TestDialog dialog;
  Open(dialog);
  auto name = [&](int id) {
    return QAccessible::queryAccessibleInterface(dialog.GetDlgItem(id)->m_hWnd)->text(QAccessible::Name).toStdString();
  };
  EXPECT_EQ(name(kName), "Jméno:");
  EXPECT_EQ(name(kCount), "");  // no label before it, none to its left
}
