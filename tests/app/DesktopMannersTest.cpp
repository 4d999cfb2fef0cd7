// The dialog as a desktop program behaves: typing into the field it starts
// in replaces its text, the text cursor over the edit boxes, numbers with a
// decimal point whatever the locale, and Qt's own texts in Czech.
#include <QAbstractScrollArea>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

#include "tests/app/QuilraDlgFixture.h"
#include "tests/support/ScopedLocale.h"

namespace {

// The menu's entries as they read, without mnemonics and shortcuts.
std::string ActionTexts(QMenu* menu) {
  QStringList texts;
  for (QAction* action : menu->actions())
    if (!action->isSeparator()) texts << action->text().section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&'));
  delete menu;
  return texts.join(" | ").toStdString();
}

template <class W>
QStringList TextsOf(QWidget* parent, QString (W::*text)() const) {
  QStringList texts;
  for (W* child : parent->findChildren<W*>())
    if (child->isVisible()) texts << (child->*text)();
  return texts;
}

}  // namespace

TEST_F(QuilraDlgTest, TypingAtStartReplacesTheCountAndAClickPlacesTheCaret) {
  Open();
  ASSERT_TRUE(QTest::qWaitForWindowActive(dlg->m_hWnd));
  ASSERT_EQ(QApplication::focusWidget(), Item(IDC_COUNT)->m_hWnd);
  QTest::keyClicks(QApplication::focusWidget(), "5");
  EXPECT_EQ(Text(IDC_COUNT), "5");
  // Tab skips the spin to the length field, whose text goes the same way.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), Item(IDC_LENGTH)->m_hWnd);
  QTest::keyClicks(QApplication::focusWidget(), "9");
  EXPECT_EQ(Text(IDC_LENGTH), "9");
  // A click puts the caret where it lands and selects nothing.
  ClickAt(Item(IDC_EXCLUDED), CPoint(1, Item(IDC_EXCLUDED)->m_hWnd->height() / 2));
  QTest::keyClicks(QApplication::focusWidget(), "X");
  EXPECT_EQ(Text(IDC_EXCLUDED), "XO0oYZyz");
}

TEST_F(QuilraDlgTest, ThePointerIsATextCursorOverEveryEditBox) {
  Open();
  const struct {
    int id;
    Qt::CursorShape shape;
  } table[] = {
      {IDC_COUNT, Qt::IBeamCursor},    {IDC_LENGTH, Qt::IBeamCursor}, {IDC_TEMPLATE, Qt::IBeamCursor},
      {IDC_EXCLUDED, Qt::IBeamCursor}, {IDC_OUTPUT, Qt::IBeamCursor}, {IDC_GENERATE, Qt::ArrowCursor},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.id);
    QWidget* control = Item(row.id)->m_hWnd;
    const QPoint centre = control->mapTo(dlg->m_hWnd, control->rect().center());
    MoveMouse(CPoint(centre.x(), centre.y()));
    // What the pointer shows is the cursor of the widget right under it.
    QWidget* under = QApplication::widgetAt(dlg->m_hWnd->mapToGlobal(centre));
    ASSERT_NE(under, nullptr);
    EXPECT_EQ(under->cursor().shape(), row.shape);
  }
}

TEST_F(QuilraDlgTest, UnderACzechLocaleTheSpinStillReadsADecimalPoint) {
  const ScopedLocale czech("cs_CZ.UTF-8");
  if (!czech.Active()) GTEST_SKIP() << "the cs_CZ.UTF-8 locale is not installed (locale-gen cs_CZ.UTF-8)";
  app.InitQtApplication();
  Open();
  Type(IDC_COUNT, "7.6");
  ClickArrow(dlg->m_spinCount, true);
  EXPECT_EQ(Text(IDC_COUNT), "9");
}

TEST_F(QuilraDlgTest, QtsOwnTextsAreCzechWhateverTheLocale) {
  app.InitQtApplication();
  EXPECT_EQ(QGuiApplication::desktopFileName().toStdString(), "org.example.quilra");
  Open();
  const std::string editMenu = "Zpět | Znovu | Vyjmout | Kopírovat | Vložit | Smazat | Vybrat vše";
  EXPECT_EQ(ActionTexts(dynamic_cast<QLineEdit*>(Item(IDC_COUNT)->m_hWnd)->createStandardContextMenu()), editMenu);
  // The output box's menu as a right click opens it.
  auto* output = dynamic_cast<QAbstractScrollArea*>(Item(IDC_OUTPUT)->m_hWnd);
  ASSERT_NE(output, nullptr);
  const QPoint inside(10, 10);
  QContextMenuEvent rightClick(QContextMenuEvent::Mouse, inside, output->viewport()->mapToGlobal(inside));
  QApplication::sendEvent(output->viewport(), &rightClick);
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(ActionTexts(menu), editMenu);

  // The file dialog's name for a folder, which Qt 6 asks for under a newer
  // context than the catalog's.
  EXPECT_EQ(QFileIconProvider().type(QFileInfo(QDir::tempPath())).toStdString(), "Složka");

  // The Save button with the real outside world: the dialog is read from
  // inside its own loop and cancelled.
  QString title;
  QStringList labels;
  QStringList buttons;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* files = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!files) return;
    poll.stop();
    title = files->windowTitle();
    labels = TextsOf<QLabel>(files, &QLabel::text);
    buttons = TextsOf<QPushButton>(files, &QPushButton::text);
    files->reject();
  });
  poll.start(10);
  CSystemServices* const scripted = SetSystemServices(nullptr);
  Click(IDC_SAVE);
  SetSystemServices(scripted);
  EXPECT_EQ(title.toStdString(), "Uložit jako");
  EXPECT_TRUE(labels.contains("Hledat v:")) << labels.join(" | ").toStdString();
  EXPECT_TRUE(labels.contains("Název &souboru:")) << labels.join(" | ").toStdString();
  EXPECT_TRUE(buttons.contains("&Uložit")) << buttons.join(" | ").toStdString();
  EXPECT_TRUE(buttons.contains("Zrušit")) << buttons.join(" | ").toStdString();
}
