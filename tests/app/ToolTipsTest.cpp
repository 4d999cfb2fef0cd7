// Tool tips as the user meets them in both dialogs: each comes after the
// pointer has rested on its control, every time, and goes as soon as the
// pointer leaves the control or the window; one tip at a time.
#include <QWindow>

#include "app/DlgAbout.h"
#include "tests/app/QuilraDlgFixture.h"
#include "tests/support/DialogTesting.h"

namespace {

struct Hover {
  CWnd* control;
  const char* tip;
};

// Near the control's left edge, half way down: the About link runs on
// beyond the window's right edge.
QPoint PointOver(CWnd& dialog, CWnd* control) {
  return control->m_hWnd->mapTo(dialog.m_hWnd, QPoint(4, control->m_hWnd->height() / 2));
}

void MoveTo(CWnd& dialog, QPoint inWindow) {
  QTest::mouseMove(dialog.m_hWnd->windowHandle(), inWindow);
  Settle();
}

bool TipShows(const char* tip) {
  return QTest::qWaitFor([&] { return ShownTips() == QStringList{QString::fromUtf8(tip)}; }, 3000);
}

// Over each control three times: the pointer comes by moving over the
// dialog, leaves the window, jumps straight back in onto the control, leaves
// for the dialog's own surface and moves back.
void HoverLeaveHoverAgain(CWnd& dialog, QPoint surface, std::initializer_list<Hover> rows) {
  for (const Hover& row : rows) {
    SCOPED_TRACE(row.tip);
    const QPoint over = PointOver(dialog, row.control);
    MoveTo(dialog, surface);
    for (int round = 0; round < 3; ++round) {
      if (round == 1) EnterWindowAt(dialog, over);
      else MoveTo(dialog, over);
      EXPECT_TRUE(ShownTips().isEmpty()) << "not before the delay";
      ASSERT_TRUE(TipShows(row.tip)) << "round " << round << ": " << ShownTips().join(" | ").toStdString();
      if (round == 0) LeaveWindow(dialog);
      else MoveTo(dialog, surface);
      EXPECT_TRUE(ShownTips().isEmpty()) << "round " << round << ": " << ShownTips().join(" | ").toStdString();
    }
  }
}

}  // namespace

TEST_F(QuilraDlgTest, TipsComeBackOnEveryHoverAndGoWhenThePointerLeaves) {
  Open();
  // Left of the Generate button no control lies.
  const QPoint surface(4, Item(IDC_GENERATE)->m_hWnd->geometry().center().y());
  HoverLeaveHoverAgain(*dlg, surface,
                       {{Item(IDC_COUNT), "Počet vygenerovaných hesel"},
                        {&dlg->m_linkTemplate, "Možnosti šablony"},
                        {&dlg->m_linkAbout, "O programu"},
                        {Item(IDC_SAVE), "Uloží vygenerováná hesla do souboru"}});
}

TEST_F(QuilraDlgTest, TheAboutDialogsLinksShowTheirTargetsOnEveryHoverOneAtATime) {
  CDlgAbout about;
  // Its template is not visible of itself.
  ASSERT_TRUE(about.Create(IDD_ABOUTBOX));
  about.ShowWindow(SW_SHOW);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(about.m_hWnd));
  // Between the divider and the links, left of them.
  const QPoint surface(2, about.m_linkMail.m_hWnd->geometry().top() - 4);
  HoverLeaveHoverAgain(
      about, surface,
      {{&about.m_linkWeb, "https://www.example.org/quilra"}, {&about.m_linkMail, "mailto:quilra@example.org"}});

  // From one link straight onto the other: its tip goes, the other's comes.
  MoveTo(about, PointOver(about, &about.m_linkWeb));
  ASSERT_TRUE(TipShows("https://www.example.org/quilra"));
  MoveTo(about, PointOver(about, &about.m_linkMail));
  EXPECT_TRUE(ShownTips().isEmpty());
  EXPECT_TRUE(TipShows("mailto:quilra@example.org"));
  about.EndDialog(IDCANCEL);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !about.IsWindow(); }, 3000));
}
