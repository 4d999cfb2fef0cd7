// The dialog as a desktop program behaves: typing into the field it starts
// in replaces its text, the text cursor over the edit boxes, numbers with a
// decimal point whatever the locale, Qt's own texts in Czech, links that
// read well in a dark style, and the window's icon in every size asked for.
#include <QAbstractScrollArea>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPalette>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <fstream>

#include "app/DlgAbout.h"
#include "controls/ContrastRatio.h"
#include "tests/app/QuilraDlgFixture.h"
#include "tests/support/DialogTesting.h"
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

// How well the label's best-reading pixel (its underline, for a link) reads
// on the dialog's face.
double BestContrast(CWnd& label) {
  const QImage shot = Grab(label);
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  double best = 1;
  for (int y = 0; y < shot.height(); ++y)
    for (int x = 0; x < shot.width(); ++x)
      best = std::max(best, quilra::ContrastRatio(FromQColor(shot.pixelColor(x, y)), face));
  return best;
}

bool Shows(CWnd& label, COLORREF color) {
  const QImage shot = Grab(label);
  for (int y = 0; y < shot.height(); ++y)
    for (int x = 0; x < shot.width(); ++x)
      if (FromQColor(shot.pixelColor(x, y)) == color) return true;
  return false;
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

TEST_F(QuilraDlgTest, LinksAreBlueOnTheLightFaceAndReadWellOnADarkOne) {
  Open();
  CDlgAbout about;
  // Its template is not visible of itself.
  ASSERT_TRUE(about.Create(IDD_ABOUTBOX));
  about.ShowWindow(SW_SHOW);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(about.m_hWnd));
  CWnd* const links[] = {&dlg->m_linkTemplate, &dlg->m_linkAbout, &about.m_linkWeb, &about.m_linkMail};
  for (CWnd* link : links) {
    SCOPED_TRACE(link->GetDlgCtrlID());
    EXPECT_TRUE(Shows(*link, RGB(0, 0, 255)));
  }

  // A dark style, its link colour made for it.
  const QPalette light = QApplication::palette();
  QPalette dark = light;
  dark.setColor(QPalette::Window, QColor(45, 45, 45));
  dark.setColor(QPalette::WindowText, QColor(220, 220, 220));
  dark.setColor(QPalette::Link, QColor(138, 180, 248));
  QApplication::setPalette(dark);
  for (CWnd* link : links) {
    SCOPED_TRACE(link->GetDlgCtrlID());
    EXPECT_GE(BestContrast(*link), quilra::kReadableContrast);
    EXPECT_TRUE(Shows(*link, RGB(138, 180, 248)));
  }
  QApplication::setPalette(light);
  about.EndDialog(IDCANCEL);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !about.IsWindow(); }, 3000));
}

TEST_F(QuilraDlgTest, TheWindowHasBothImagesOfItsIconAndTheThemesLargerOnes) {
  // A desktop theme holding the program's icon (by the program's name) in
  // a size above the two of icon 128.
  QTemporaryDir themes;
  ASSERT_TRUE(themes.isValid());
  const QString folder = themes.path() + "/hicolor/48x48/apps";
  ASSERT_TRUE(QDir().mkpath(folder));
  std::ofstream(QString(themes.path() + "/hicolor/index.theme").toStdString())
      << "[Icon Theme]\nName=Hicolor\nDirectories=48x48/apps\n\n[48x48/apps]\nSize=48\nType=Fixed\n";
  QImage large(48, 48, QImage::Format_ARGB32);
  large.fill(Qt::darkCyan);
  ASSERT_TRUE(large.save(folder + "/" + QCoreApplication::applicationName() + ".png"));
  const QStringList searchPaths = QIcon::themeSearchPaths();
  const QString themeName = QIcon::themeName();
  QIcon::setThemeSearchPaths({themes.path()});
  QIcon::setThemeName("hicolor");

  Open();
  const QIcon icon = dlg->m_hWnd->windowIcon();
  QIcon::setThemeSearchPaths(searchPaths);
  QIcon::setThemeName(themeName);
  for (int size : {16, 32}) {
    SCOPED_TRACE(size);
    ASSERT_TRUE(icon.availableSizes().contains(QSize(size, size)));
    // Each its own image, not the other scaled.
    EXPECT_EQ(icon.pixmap(QSize(size, size)).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
              LoadIconOfSize(IDR_MAINFRAME, size, size)->GetImage());
  }
  ASSERT_TRUE(icon.availableSizes().contains(QSize(48, 48)));
  EXPECT_EQ(icon.pixmap(QSize(48, 48)).toImage().pixelColor(24, 24), QColor(Qt::darkCyan));
}
