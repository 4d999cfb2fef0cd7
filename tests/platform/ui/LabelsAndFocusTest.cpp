// The dialog manager's labels: a label names the field after it.
#include <QAccessible>

#include "tests/support/UiTestSupport.h"

namespace {

using LabelsAndFocusTest = UiTest;

}  // namespace

TEST_F(LabelsAndFocusTest, ALabelNamesTheFieldAfterItInTheTemplate) {
  TestDialog dialog;
  Open(dialog);
  auto name = [&](int id) {
    return QAccessible::queryAccessibleInterface(dialog.GetDlgItem(id)->m_hWnd)->text(QAccessible::Name).toStdString();
  };
  EXPECT_EQ(name(kName), "Jméno:");
  EXPECT_EQ(name(kCount), "");  // no label before it, none to its left
}
