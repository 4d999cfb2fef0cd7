// Pane 0 of the status bar: the source in use and what one password of the
// options shown is worth, kept up as the user types and ticks, and the
// colour and seed of a mouse-driven batch until the options or the source
// change.
#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QMenu>
#include <QTimer>
#include <functional>

#include "tests/app/QuilraDlgFixture.h"

namespace {

CString Pane(CQuilraDlg& dlg) { return dlg.m_statusBar.GetPaneText(0); }

}  // namespace

class StatusLineTest : public QuilraDlgTest {
 protected:
  // Keys typed over the field's text, as the user types them.
  void TypeKeys(int id, const char* text) {
    QWidget* field = Item(id)->m_hWnd;
    Item(id)->SetFocus();
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    if (*text) QTest::keyClicks(field, text);
    else QTest::keyClick(field, Qt::Key_Delete);
  }
  // The context menu on the header (off the picture, where a right click
  // could stir a batch up), and the item of the letter picked.
  void PickFromMenu(Qt::Key letter) {
    QTimer::singleShot(0, [letter] {
      QMenu* menu = nullptr;
      if (!QTest::qWaitFor([&] { return (menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) != nullptr; },
                           2000))
        return;
      QTest::keyClick(menu, letter);
      if (QApplication::activePopupWidget() == menu) menu->close();
    });
    QWidget* header = Item(IDC_HEADER)->m_hWnd;
    QTest::mouseClick(dlg->m_hWnd->windowHandle(), Qt::RightButton, {},
                      header->mapTo(dlg->m_hWnd, header->rect().center()));
    QTest::qWait(1);
  }
};

TEST_F(StatusLineTest, TheLineFollowsTheFieldsAsTheyAreTypedAndTickedWithoutABatch) {
  Open();
  const struct {
    const char* what;
    std::function<void()> change;
    CString line;
  } table[] = {
      // Upper and lower case but O, Y, Z and o, y, z, nine digits, ten
      // symbols: 65 characters, seven times.
      {"the defaults", [] {}, "Systémový zdroj: 42 bitů na heslo"_cp},
      {"Závorky ticked", [&] { Click(IDC_BRACKETS); }, "Systémový zdroj: 43 bitů na heslo"_cp},
      {"a length of 8 typed", [&] { TypeKeys(IDC_LENGTH, "8"); }, "Systémový zdroj: 49 bitů na heslo"_cp},
      {"the length's arrow up", [&] { ClickArrow(dlg->m_spinLength, true); }, "Systémový zdroj: 55 bitů na heslo"_cp},
      {"letters typed in the count", [&] { TypeKeys(IDC_COUNT, "abc"); }, "Systémový zdroj: –"_cp},
      {"a count again", [&] { TypeKeys(IDC_COUNT, "3"); }, "Systémový zdroj: 55 bitů na heslo"_cp},
      // 80 characters.
      {"nothing excluded", [&] { TypeKeys(IDC_EXCLUDED, ""); }, "Systémový zdroj: 56 bitů na heslo"_cp},
      // One digit, then eight of 80.
      {"a template of one placeholder", [&] { TypeKeys(IDC_TEMPLATE, "1"); }, "Systémový zdroj: 53 bitů na heslo"_cp},
      {"every class unticked",
       [&] {
         for (int id : {IDC_UPPER, IDC_LOWER, IDC_DIGITS, IDC_SYMBOLS, IDC_BRACKETS}) Click(id);
       },
       "Systémový zdroj: –"_cp},
      {"the classic source chosen, a class ticked",
       [&] {
         PickFromMenu(Qt::Key_K);
         Click(IDC_DIGITS);
       },
       "Klasický generátor: 29 bitů na heslo, předvídatelné"_cp},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.what);
    row.change();
    EXPECT_EQ(Pane(*dlg), row.line) << Pane(*dlg).ToUtf8();
    // Counted, not made.
    EXPECT_EQ(dlg->m_generator.GetPasswordCount(), 0);
  }
  EXPECT_TRUE(world.boxes.empty());
}

TEST_F(StatusLineTest, TheLongestLineFitsItsPane) {
  ChooseClassicSource();
  Open();
  const CString line = Pane(*dlg);
  ASSERT_EQ(line, "Klasický generátor: 31 bitů na heslo, předvídatelné"_cp);
  const QFontMetrics metrics(dlg->m_statusBar.m_hWnd->font());
  EXPECT_LT(metrics.horizontalAdvance(QString::fromStdString(line.ToUtf8())), 400 - 8);
}

TEST_F(StatusLineTest, AMouseDrivenBatchShowsItsSeedUntilTheOptionsOrTheSourceChange) {
  Open();
  SetChecked(IDC_RANDOM, true);
  world.ctrlDown = true;
  world.pixel = RGB(0, 0, 0);
  world.cursor = CPoint(10, 0);
  const CRect picture = PictureRect();
  int x = 5;
  const CString seed = "RGB(000,000,000) - 010";
  const struct {
    const char* what;
    std::function<void()> act;
    bool lineBack;
  } table[] = {
      {"the output cleared", [&] { Click(IDC_CLEAR); }, false},
      {"the count typed", [&] { TypeKeys(IDC_COUNT, "2"); }, true},
      {"a class ticked", [&] { Click(IDC_SEPARATORS); }, true},
      {"Generate", [&] { Click(IDC_GENERATE); }, true},
      {"the source chosen", [&] { PickFromMenu(Qt::Key_N); }, true},
      {"the mode switched off", [&] { Click(IDC_RANDOM); }, true},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.what);
    MoveMouse(picture.TopLeft() + CPoint(++x, 7));
    ASSERT_EQ(Pane(*dlg), seed);
    row.act();
    if (row.lineBack) EXPECT_EQ(Pane(*dlg).Left(17), "Systémový zdroj: "_cp) << Pane(*dlg).ToUtf8();
    else EXPECT_EQ(Pane(*dlg), seed);
  }
}
