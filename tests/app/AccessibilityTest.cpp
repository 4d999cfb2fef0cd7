// What assistive technology is told about the controls of both dialogs, as
// Qt's accessibility hands it on: each control's role, name and description
// (its tool tip), and what the status bar shows: the source and strength, or
// the colour and the seed.
#include <QAccessible>
#include <QApplication>
#include <QTimer>

#include "tests/app/QuilraDlgFixture.h"

namespace {

struct Announced {
  int id;  // 0: the dialog itself
  QAccessible::Role role;
  const char* name;
  const char* description = "";  // the tool tip
};

QAccessibleInterface* AccessibleOf(QWidget* widget) { return QAccessible::queryAccessibleInterface(widget); }

void ExpectAnnounced(CWnd& dialog, const Announced& row) {
  SCOPED_TRACE(row.id);
  CWnd* control = row.id ? dialog.GetDlgItem(row.id) : &dialog;
  ASSERT_NE(control, nullptr);
  QAccessibleInterface* accessible = AccessibleOf(control->m_hWnd);
  ASSERT_NE(accessible, nullptr);
  EXPECT_EQ(accessible->role(), row.role);
  EXPECT_EQ(accessible->text(QAccessible::Name).toStdString(), row.name);
  EXPECT_EQ(accessible->text(QAccessible::Description).toStdString(), row.description);
}

}  // namespace

TEST_F(QuilraDlgTest, EveryControlIsAnnouncedByItsRoleAndName) {
  Open();
  // Fields, spins and the picture take the label before them on their row;
  // the output box and the picture, which have none, are named by the
  // program; captions lose their mnemonic's '&' (the one in the symbols'
  // caption too, which the box does not show either).
  static const Announced mainDialog[] = {
      {0, QAccessible::Dialog, "Quilra"},
      // The header's tip never shows: it has no description either.
      {IDC_HEADER, QAccessible::StaticText, "Generátor hesel"},
      {IDC_COUNT, QAccessible::EditableText, "Počet hesel:", "Počet vygenerovaných hesel"},
      {IDC_SPIN_COUNT, QAccessible::SpinBox, "Počet hesel:"},
      {IDC_LENGTH, QAccessible::EditableText, "Počet znaku:", "Počet znaků jednoho hesla"},
      {IDC_SPIN_LENGTH, QAccessible::SpinBox, "Počet znaku:"},
      {IDC_UPPER, QAccessible::CheckBox, "Velká písmena (A,B, C,... Z)", "Heslo bude obsahovat velká písmena"},
      {IDC_DIGITS, QAccessible::CheckBox, "Číslice (0,1,2,... 9)", "Heslo bude obsahovat číslice"},
      {IDC_BRACKETS, QAccessible::CheckBox, "Závorky ((, {, <, {)"},
      {IDC_LOWER, QAccessible::CheckBox, "Malá písmena (a,b,c,... z)", "Heslo bude obsahovat malá písmena"},
      {IDC_SYMBOLS, QAccessible::CheckBox, "Symboly (!,\",#,$,%,,*,+)", "Heslo bude obsahovat znaky"},
      {IDC_SEPARATORS, QAccessible::CheckBox, "Oddělovače (-, _,/,|,:,;)"},
      {IDC_LINK_TEMPLATE, QAccessible::Link, "Šablona hesla", "Možnosti šablony"},
      {IDC_TEMPLATE, QAccessible::EditableText, "Šablona hesla", "Šablona pro generování hesla"},
      {IDC_EXCLUDED, QAccessible::EditableText, "Negenerovat znaky",
       "Znaky (bez mezer), které nemají být v hesle generovány"},
      {IDC_LINE_FIELDS, QAccessible::Separator, ""},
      {IDC_GENERATE, QAccessible::Button, "Generovat", "Spustí generování hesel"},
      {IDC_PICTURE, QAccessible::Graphic, "Obrázek pro náhodné generování"},
      {IDC_OUTPUT, QAccessible::EditableText, "Vygenerovaná hesla"},
      {IDC_RANDOM, QAccessible::CheckBox,
       "Náhodné generování (pohybujte myší uvnitř obrázku se stisknutou klávesou CTRL)"},
      {IDC_CLEAR, QAccessible::Button, "Vymazat"},
      {IDC_SAVE, QAccessible::Button, "Uložit", "Uloží vygenerováná hesla do souboru"},
      // The source and the strength of one password of the defaults.
      {AFX_IDW_STATUS_BAR, QAccessible::StatusBar, "Systémový zdroj: 42 bitů na heslo"},
  };
  for (const Announced& row : mainDialog) ExpectAnnounced(*dlg, row);
  // A tick changes what the status bar says.
  Click(IDC_BRACKETS);
  ExpectAnnounced(*dlg, {AFX_IDW_STATUS_BAR, QAccessible::StatusBar, "Systémový zdroj: 43 bitů na heslo"});
  // The About link lives in the status bar.
  ExpectAnnounced(dlg->m_statusBar, {IDC_LINK_ABOUT, QAccessible::Link, "O programu", "O programu"});

  // The status bar says the colour and the seed of a batch stirred up with
  // the mouse.
  world.pixel = RGB(128, 128, 128);
  world.cursor = CPoint(500, 300);
  world.ctrlDown = true;
  SetChecked(IDC_RANDOM, true);
  CRect picture = PictureRect();
  MoveMouse(picture.TopLeft() + CPoint(5, 5));
  const std::string status = dlg->m_statusBar.GetPaneText(0).GetString();
  ASSERT_EQ(status.rfind("RGB(128,128,128) - ", 0), 0u) << status;
  ExpectAnnounced(*dlg, {AFX_IDW_STATUS_BAR, QAccessible::StatusBar, status.c_str()});

  // The About dialog runs its own loop: its links are read from inside it,
  // and the web link is pressed as a screen reader presses it.
  bool seen = false;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* about = dynamic_cast<CDialog*>(CWnd::FromHandle(QApplication::activeModalWidget()));
    if (!about || about == dlg.get()) return;
    poll.stop();
    seen = true;
    about->EndDialog(IDCANCEL);  // once this handler returns, whatever it finds
    ExpectAnnounced(*about,
                    {IDC_ABOUT_WEB, QAccessible::Link, "www.example.org/quilra", "https://www.example.org/quilra"});
    ExpectAnnounced(*about, {IDC_ABOUT_MAIL, QAccessible::Link, "quilra@example.org", "mailto:quilra@example.org"});
    QAccessibleInterface* web = AccessibleOf(about->GetDlgItem(IDC_ABOUT_WEB)->m_hWnd);
    ASSERT_TRUE(web->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    web->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  });
  poll.start(10);
  QAccessibleInterface* aboutLink = AccessibleOf(dlg->m_linkAbout.m_hWnd);
  aboutLink->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_TRUE(seen);
  EXPECT_EQ(world.opened, std::vector<CString>{"https://www.example.org/quilra"});
}
