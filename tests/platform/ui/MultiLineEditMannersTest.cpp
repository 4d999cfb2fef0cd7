// The multi-line edit box as users know a dialog's edit box: where the caret
// and the selection show, what Tab and a double-click select, where lines
// break, the frame; and copies of a box whose text is secret.
#include <Qsci/qsciscintillabase.h>

#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QStyle>
#include <QStyleFactory>
#include <cmath>
#include <functional>
#include <memory>

#include "platform/ui/qt/EditMultiWidget.h"
#include "tests/support/UiTestSupport.h"

namespace {

using Sci = QsciScintillaBase;

QsciScintillaBase* Component(CEdit& box) { return dynamic_cast<QsciScintillaBase*>(box.m_hWnd); }

long Send(CEdit& box, unsigned int message, unsigned long wParam = 0, long lParam = 0) {
  return Component(box)->SendScintilla(message, wParam, lParam);
}

// Whether the caret's whole line is inside the part of the box that shows
// text, once the box has painted.
bool CaretOnScreen(CEdit& box) {
  box.m_hWnd->repaint();
  Settle();
  const long caret = Send(box, Sci::SCI_GETCURRENTPOS);
  const long top = Send(box, Sci::SCI_POINTYFROMPOSITION, 0, caret);
  const long height = Send(box, Sci::SCI_TEXTHEIGHT);
  return top >= 0 && top + height <= Component(box)->viewport()->height();
}

// Where a character is drawn, in the box's viewport.
QPoint CharacterAt(CEdit& box, long position) {
  return {static_cast<int>(Send(box, Sci::SCI_POINTXFROMPOSITION, 0, position)) + 1,
          static_cast<int>(Send(box, Sci::SCI_POINTYFROMPOSITION, 0, position)) +
              static_cast<int>(Send(box, Sci::SCI_TEXTHEIGHT)) / 2};
}

// The row of the box's screen a character is drawn on.
int RowOf(CEdit& box, long position) {
  return static_cast<int>(Send(box, Sci::SCI_POINTYFROMPOSITION, 0, position) / Send(box, Sci::SCI_TEXTHEIGHT));
}

CString SelectedText(CEdit& box) {
  const long start = Send(box, Sci::SCI_GETSELECTIONSTART);
  const long end = Send(box, Sci::SCI_GETSELECTIONEND);
  CString text;
  box.GetWindowText(text);
  return text.Mid(static_cast<int>(start), static_cast<int>(end - start));
}

bool HighlightShown(CEdit& box) {
  const QImage shot = Grab(box);
  const QColor highlight = box.m_hWnd->palette().color(QPalette::Active, QPalette::Highlight);
  for (int y = 0; y < shot.height(); ++y)
    for (int x = 0; x < shot.width(); ++x)
      if (shot.pixelColor(x, y) == highlight) return true;
  return false;
}

CString Words(int lines, int wordsPerLine) {
  CString text;
  for (int line = 0; line < lines; ++line) {
    for (int word = 0; word < wordsPerLine; ++word) text += word ? " slovo" : "slovo";
    text += "\r\n";
  }
  return text;
}

}  // namespace

using MultiLineEditMannersTest = UiTest;

TEST_F(MultiLineEditMannersTest, TheCaretStaysInViewAfterEveryPasteAndLineBreak) {
  // Each row: what the box holds first (a long line turns wrapping on before
  // the edit), what is pasted at its end, and Ctrl+Enter pressed after.
  const CString longLine = CString('x', 5000);
  const struct {
    const char* what;
    CString before;
    CString pasted;
    int breaks;
  } table[] = {
      {"30 lines of 20 words, wrapping turned on by them", "", Words(30, 20), 0},
      {"one 5,000-character line, wrapping turned on by it", "", longLine, 0},
      {"30 lines of 20 words, wrapping on already", longLine, Words(30, 20), 0},
      {"line breaks after a long line, wrapping on already", "a\r\n" + longLine, "", 5},
      {"line breaks after short lines", Words(40, 1), "", 5},
  };
  TestDialog dialog;
  Open(dialog);
  CEdit& box = dialog.m_editOutput;
  for (const auto& row : table) {
    SCOPED_TRACE(row.what);
    box.SetWindowText(row.before);
    box.SetFocus();
    Settle();
    QTest::keyClick(box.m_hWnd, Qt::Key_End, Qt::ControlModifier);
    if (!row.pasted.IsEmpty()) {
      QGuiApplication::clipboard()->setText(QString::fromUtf8(row.pasted.GetString()));
      QTest::keyClick(box.m_hWnd, Qt::Key_V, Qt::ControlModifier);
    }
    services.ctrlDown = true;
    for (int i = 0; i < row.breaks; ++i) QTest::keyClick(box.m_hWnd, Qt::Key_Return, Qt::ControlModifier);
    services.ctrlDown = false;
    EXPECT_EQ(Send(box, Sci::SCI_GETCURRENTPOS), Send(box, Sci::SCI_GETLENGTH));
    EXPECT_TRUE(CaretOnScreen(box));
  }
}

TEST_F(MultiLineEditMannersTest, TheSelectionShowsOnlyWhileTheBoxHasTheFocus) {
  TestDialog dialog;
  Open(dialog);
  CEdit& box = dialog.m_editOutput;
  box.SetWindowText("heslo\r\nheslo\r\n");
  box.SetFocus();
  box.SetSel(0, -1);
  EXPECT_TRUE(HighlightShown(box));
  QTest::mouseClick(WindowOf(dialog), Qt::LeftButton, {}, CentreInWindow(dialog.GetDlgItem(kFlag)));
  ASSERT_NE(QApplication::focusWidget(), box.m_hWnd);
  EXPECT_FALSE(HighlightShown(box));
  box.SetFocus();
  EXPECT_TRUE(HighlightShown(box)) << "the selection comes back with the focus";
  EXPECT_EQ(SelectedText(box), "heslo\r\nheslo\r\n");
}

TEST_F(MultiLineEditMannersTest, TabSelectsTheWholeTextAndAClickOnlyPlacesTheCaret) {
  TestDialog dialog;
  Open(dialog);
  CEdit& box = dialog.m_editOutput;
  const CString text = "+,Q3p1Q\r\nheslo\r\n";
  box.SetWindowText(text);
  // Forwards from the field before it, backwards from the button after it.
  const struct {
    int from;
    Qt::KeyboardModifiers modifiers;
  } table[] = {{kAfter, Qt::NoModifier}, {kGo, Qt::ShiftModifier}};
  for (const auto& row : table) {
    SCOPED_TRACE(row.from);
    dialog.GetDlgItem(row.from)->SetFocus();
    QTest::keyClick(dialog.GetDlgItem(row.from)->m_hWnd, Qt::Key_Tab, row.modifiers);
    ASSERT_EQ(QApplication::focusWidget(), box.m_hWnd);
    EXPECT_EQ(SelectedText(box), text);
  }
  dialog.GetDlgItem(kGo)->SetFocus();
  QTest::mouseClick(Component(box)->viewport(), Qt::LeftButton, {}, CharacterAt(box, 2));
  ASSERT_EQ(QApplication::focusWidget(), box.m_hWnd);
  EXPECT_EQ(Send(box, Sci::SCI_GETSELECTIONEMPTY), 1);
  EXPECT_EQ(Send(box, Sci::SCI_GETCURRENTPOS), 2);
}

TEST_F(MultiLineEditMannersTest, AnEqualTextExchangedLeavesTheBoxAsASetWould) {
  // A batch put in front is followed by an exchange that finds the text
  // shown already: caret and selection go to the start, undo is emptied.
  TestDialog dialog;
  Open(dialog);
  CEdit& box = dialog.m_editOutput;
  dialog.m_strOutput = "old1\r\nold2\r\n";
  ASSERT_TRUE(dialog.UpdateData(FALSE));
  box.SetFocus();
  box.SetSel(6, 10);
  box.ReplaceSel("OLD2");
  box.SetSel(6, 10);
  dialog.m_strOutput = "new\r\nold1\r\nOLD2\r\n";
  box.PrependText("new\r\n");
  ASSERT_TRUE(dialog.UpdateData(FALSE));
  EXPECT_TRUE(box.IsTextEqual(dialog.m_strOutput));
  EXPECT_EQ(Send(box, Sci::SCI_GETCURRENTPOS), 0);
  EXPECT_EQ(Send(box, Sci::SCI_GETSELECTIONEMPTY), 1);
  EXPECT_EQ(Send(box, Sci::SCI_CANUNDO), 0);
  EXPECT_EQ(Send(box, Sci::SCI_GETFIRSTVISIBLELINE), 0);
}

TEST_F(MultiLineEditMannersTest, AWordIsARunOfNonBlankCharacters) {
  TestDialog dialog;
  Open(dialog);
  CEdit& box = dialog.m_editOutput;
  // A double-click anywhere in a password selects it whole, and no more.
  const struct {
    CString text;
    long at;
    CString selected;
  } table[] = {
      {"+,Q3p1Q\r\n", 4, "+,Q3p1Q"},
      {"+,Q3p1Q\r\n", 0, "+,Q3p1Q"},
      {"ab.cd ef-gh\r\n", 1, "ab.cd"},
      {"ab.cd ef-gh\r\n", 9, "ef-gh"},
      {"x\r\n{[(<'\"`>)]}\r\n", 5, "{[(<'\"`>)]}"},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.text.GetString());
    box.SetWindowText(row.text);
    box.SetFocus();
    // As the window system delivers one: a click, then the double-click.
    QTest::mouseClick(Component(box)->viewport(), Qt::LeftButton, {}, CharacterAt(box, row.at));
    QTest::mouseDClick(Component(box)->viewport(), Qt::LeftButton, {}, CharacterAt(box, row.at));
    EXPECT_EQ(SelectedText(box), row.selected);
  }

  // Lines break at a blank: a first word that leaves too little room for
  // the second puts the second, punctuation and all, on the next row whole.
  const CString second = "k-l.m,n;o:p!q?r";
  auto width = [&](const CString& text) {
    return static_cast<int>(Component(box)->SendScintilla(Sci::SCI_TEXTWIDTH, Sci::STYLE_DEFAULT, text.GetString()));
  };
  const int room = Component(box)->viewport()->width() - 2 * 4;
  const CString first('w', (room - width(second) / 2) / width("w"));
  box.SetWindowText(first + " " + second);
  box.m_hWnd->repaint();
  Settle();
  const long start = first.GetLength() + 1;
  EXPECT_EQ(RowOf(box, start - 2), 0);
  EXPECT_EQ(RowOf(box, start), 1) << "the word after the blank starts the next row";
  EXPECT_EQ(RowOf(box, start + second.GetLength() - 1), 1) << "and stays whole";

  // A word longer than a row fills each row to the edge, punctuation or not.
  const CString password = "pp+,Q3" + CString('q', 400);
  box.SetWindowText(password);
  box.m_hWnd->repaint();
  Settle();
  const QPoint firstCharacter = CharacterAt(box, 0);
  const long nextRow = Send(box, Sci::SCI_POSITIONFROMPOINT, static_cast<unsigned long>(firstCharacter.x()),
                            firstCharacter.y() + Send(box, Sci::SCI_TEXTHEIGHT));
  EXPECT_GE(RowOf(box, password.GetLength() - 1), 2);
  EXPECT_GT(nextRow, 6) << "the row goes on past the punctuation";
  EXPECT_GT(width(password.Left(static_cast<int>(nextRow) + 2)), room) << "as far as the edge";
}

TEST_F(MultiLineEditMannersTest, TheFrameIsTheOneLineEditsInEveryStyleAndScale) {
  TestDialog dialog;
  Open(dialog);
  CEdit& box = dialog.m_editOutput;
  box.SetWindowText("heslo\r\n");
  QWidget* multi = box.m_hWnd;
  QLineEdit line(multi->parentWidget());
  line.setGeometry(multi->geometry().translated(0, multi->height() + 4));
  line.setFont(multi->font());
  line.show();
  QWidget* away = dialog.GetDlgItem(kGo)->m_hWnd;

  QPalette dark;
  dark.setColor(QPalette::Window, QColor(0x35, 0x35, 0x35));
  dark.setColor(QPalette::WindowText, Qt::white);
  dark.setColor(QPalette::Base, QColor(0x2a, 0x2a, 0x2a));
  dark.setColor(QPalette::Text, Qt::white);
  dark.setColor(QPalette::Button, QColor(0x35, 0x35, 0x35));
  dark.setColor(QPalette::Highlight, QColor(0x2a, 0x82, 0xda));
  const QStringList styles = QStyleFactory::keys();
  ASSERT_TRUE(styles.contains(QStringLiteral("Fusion")));

  // The ring of the frame's outline, at a scale (the pixels it covers
  // wholly), of a widget with the focus or not.
  auto frame = [](QWidget* w, qreal scale, int width) {
    QImage image((QSizeF(w->size()) * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::transparent);
    w->render(&image);
    const int ring = static_cast<int>(std::floor(width * scale));
    for (int y = ring; y < image.height() - ring; ++y)
      for (int x = ring; x < image.width() - ring; ++x) image.setPixel(x, y, 0);
    return image;
  };
  for (const QString& name : styles) {
    std::unique_ptr<QStyle> style(QStyleFactory::create(name));
    for (const bool isDark : {false, true}) {
      const QPalette palette = isDark ? dark : style->standardPalette();
      for (QWidget* w : {multi, static_cast<QWidget*>(&line)}) {
        w->setStyle(style.get());
        w->setPalette(palette);
      }
      const int width = style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &line);
      for (const qreal scale : {1.0, 1.5, 2.0}) {
        for (const bool focused : {false, true}) {
          SCOPED_TRACE(QStringLiteral("%1 %2 %3 %4")
                           .arg(name, isDark ? QStringLiteral("dark") : QStringLiteral("light"))
                           .arg(scale)
                           .arg(focused ? QStringLiteral("focused") : QStringLiteral("not focused"))
                           .toStdString());
          (focused ? multi : away)->setFocus();
          Settle();
          const QImage multiFrame = frame(multi, scale, width);
          (focused ? static_cast<QWidget*>(&line) : away)->setFocus();
          Settle();
          EXPECT_EQ(multiFrame, frame(&line, scale, width));
        }
      }
    }
  }
  // Fusion's light border, as the one-line edits have it.
  std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
  multi->setStyle(fusion.get());
  multi->setPalette(fusion->standardPalette());
  away->setFocus();
  Settle();
  EXPECT_EQ(Grab(box).pixelColor(0, multi->height() / 2), QColor(0xAB, 0xAB, 0xAB));
  multi->setStyle(nullptr);
  line.setStyle(nullptr);
}

namespace {

// A copy from the box, made each of the ways a user makes one.
void CopyByKeys(CEdit& box, Qt::Key key) {
  box.SetFocus();
  box.SetSel(0, -1);
  QTest::keyClick(box.m_hWnd, key, Qt::ControlModifier);
}

bool MarkedSecret(const QMimeData* data) {
  return data && data->data(QStringLiteral("x-kde-passwordManagerHint")) == QByteArray("secret");
}

}  // namespace

TEST_F(MultiLineEditMannersTest, CopiesOfASecretBoxAreMarkedAndForgotten) {
  const struct {
    const char* what;
    std::function<void(TestDialog&)> copy;
  } ways[] = {
      {"Ctrl+C", [](TestDialog& d) { CopyByKeys(d.m_editOutput, Qt::Key_C); }},
      {"Ctrl+X", [](TestDialog& d) { CopyByKeys(d.m_editOutput, Qt::Key_X); }},
      {"Ctrl+Insert", [](TestDialog& d) { CopyByKeys(d.m_editOutput, Qt::Key_Insert); }},
      {"the context menu",
       [](TestDialog& d) {
         d.m_editOutput.SetSel(0, -1);
         std::unique_ptr<QMenu> menu(
             dynamic_cast<EditMultiWidget*>(d.m_editOutput.m_hWnd)->CreateStandardContextMenu());
         for (QAction* action : menu->actions())
           if (action->text().startsWith(QStringLiteral("&Copy"))) action->trigger();
       }},
  };
  QClipboard* clipboard = QGuiApplication::clipboard();
  for (const auto& way : ways) {
    SCOPED_TRACE(way.what);
    TestDialog dialog;
    Open(dialog);
    CEdit& box = dialog.m_editOutput;
    box.SetWindowText("+,Q3p1Q\r\nheslo\r\n");
    box.MarkCopiesSecret(1);
    clipboard->clear();
    way.copy(dialog);
    EXPECT_EQ(clipboard->text(), QStringLiteral("+,Q3p1Q\nheslo\n"));
    EXPECT_TRUE(MarkedSecret(clipboard->mimeData()));
    EXPECT_TRUE(QTest::qWaitFor([&] { return clipboard->text().isEmpty(); }, 5000)) << "forgotten";
  }
}

TEST_F(MultiLineEditMannersTest, OnlyTheBoxsOwnCopyIsClearedAndOtherBoxesCopyAsBefore) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  TestDialog dialog;
  Open(dialog);
  CEdit& box = dialog.m_editOutput;
  box.SetWindowText("heslo\r\n");
  box.MarkCopiesSecret(1);
  CopyByKeys(box, Qt::Key_C);
  ASSERT_TRUE(MarkedSecret(clipboard->mimeData()));
  // A copy from a one-line box comes after it: unmarked, and kept.
  CEdit name;
  ASSERT_TRUE(name.SubclassDlgItem(kName, &dialog));
  name.SetWindowText("jméno"_cp);
  name.SetFocus();
  name.SetSel(0, -1);
  QTest::keyClick(name.m_hWnd, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(clipboard->text(), QString::fromUtf8("jméno"));
  EXPECT_FALSE(MarkedSecret(clipboard->mimeData()));
  QTest::qWait(1500);
  EXPECT_EQ(clipboard->text(), QString::fromUtf8("jméno"));

  // At the end, the box's copy goes with it; another's stays.
  for (const bool ours : {true, false}) {
    SCOPED_TRACE(ours);
    TestDialog other;
    Open(other);
    other.m_editOutput.SetWindowText("heslo\r\n");
    other.m_editOutput.MarkCopiesSecret(0);
    if (ours) CopyByKeys(other.m_editOutput, Qt::Key_C);
    else clipboard->setText(QStringLiteral("cizí"));
    other.DestroyWindow();
    Settle();
    EXPECT_EQ(clipboard->text(), ours ? QString() : QStringLiteral("cizí"));
  }

  // An unmarked box copies as the other boxes do.
  TestDialog plain;
  Open(plain);
  plain.m_editOutput.SetWindowText("heslo\r\n");
  CopyByKeys(plain.m_editOutput, Qt::Key_C);
  EXPECT_EQ(clipboard->text(), QStringLiteral("heslo\n"));
  EXPECT_FALSE(MarkedSecret(clipboard->mimeData()));
}
