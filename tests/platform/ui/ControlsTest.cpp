// The standard controls: notifications, mouse routing, owner-draw, up-down,
// the multi-line edit and pictures.
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>

#include "platform/ui/qt/UpDownWidget.h"
#include "tests/support/UiTestSupport.h"

namespace {

// Owner-draw probe. It counts DrawItem calls and keeps the last item state so a disabled paint can
// be checked. It fills the whole item rectangle red so that a grab shows whether the class did the
// drawing.
class RedButton : public CButton {
 public:
  int draws = 0;
  UINT lastState = 0;
  void DrawItem(LPDRAWITEMSTRUCT item) override {
    ++draws;
    lastState = item->itemState;
    CDC* dc = CDC::FromHandle(item->hDC);
    dc->FillSolidRect(&item->rcItem, RGB(255, 0, 0));
  }
};

// Up-down probe that receives UDN_DELTAPOS reflected to itself before the parent sees it. It
// records each delta and the position at that moment. It writes refuse as the notification's
// result, and the tests show that a nonzero result cancels the step. It returns keepFromParent,
// and TRUE keeps the notification from reaching the parent.
class SpinProbe : public CSpinButtonCtrl {
 public:
  BOOL keepFromParent = FALSE;
  LRESULT refuse = 0;
  std::vector<int> deltas;
  std::vector<int> positionsSeen;
  static const MessageMap* GetThisMessageMap() {
    static const MessageEntry entries[] = {MapNotifyReflect<&SpinProbe::OnDeltaPos>(UDN_DELTAPOS)};
    static const MessageMap map{&CSpinButtonCtrl::GetThisMessageMap, entries};
    return &map;
  }
  const MessageMap* GetMessageMap() const override { return GetThisMessageMap(); }

 protected:
  BOOL OnDeltaPos(NMHDR* header, LRESULT* result) {
    deltas.push_back(reinterpret_cast<NMUPDOWN*>(header)->iDelta);
    positionsSeen.push_back(GetPos());
    *result = refuse;
    return keepFromParent;
  }
};

// Static that answers WM_SETCURSOR. With wantHand it sets the hand cursor and returns TRUE, which
// decides the cursor shown over it. Returning FALSE leaves the default arrow. The EXPECTs check
// the arguments that a mouse move over its own client area brings.
class HandOver : public CStatic {
 public:
  BOOL wantHand = TRUE;
  static const MessageMap* GetThisMessageMap() {
    static const MessageEntry entries[] = {MapMessage<&HandOver::OnSetCursor>(WM_SETCURSOR)};
    static const MessageMap map{&CStatic::GetThisMessageMap, entries};
    return &map;
  }
  const MessageMap* GetMessageMap() const override { return GetThisMessageMap(); }

 protected:
  BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message) {
    EXPECT_EQ(wnd, this);
    EXPECT_EQ(hitTest, HTCLIENT);
    EXPECT_EQ(message, WM_MOUSEMOVE);
    if (!wantHand) return FALSE;
    SetCursor(LoadCursor(nullptr, IDC_HAND));
    return TRUE;
  }
};

// Points a quarter and three quarters down the control hit the upper and lower arrows. They are
// mapped to the top-level window, because that is where the QTest mouse calls deliver them.
QPoint UpArrow(CWnd* spin) {
  QWidget* w = spin->m_hWnd;
  return w->mapTo(w->window(), QPoint(w->width() / 2, w->height() / 4));
}

QPoint DownArrow(CWnd* spin) {
  QWidget* w = spin->m_hWnd;
  return w->mapTo(w->window(), QPoint(w->width() / 2, w->height() * 3 / 4));
}

}  // namespace

using ControlsTest = UiTest;

TEST_F(ControlsTest, ClicksNotifyTheParentAndTransparentStaticsPassTheMouseOn) {
  TestDialog dialog;
  Open(dialog);
  // Clicks are sent to the top-level window at a control's centre, so what is tested is the
  // routing to the control under the point.
  QTest::mouseClick(WindowOf(dialog), Qt::LeftButton, {}, CentreInWindow(dialog.GetDlgItem(kGo)));
  EXPECT_EQ(dialog.goClicks, 1);
  QTest::mouseClick(WindowOf(dialog), Qt::LeftButton, {}, CentreInWindow(dialog.GetDlgItem(kLink)));
  EXPECT_EQ(dialog.linkClicks, 1);
  // Neither the push button nor the static with SS_NOTIFY let their clicks reach the dialog.
  EXPECT_TRUE(dialog.clicksOnDialog.empty());

  // Without SS_NOTIFY the label is not there for the mouse: the dialog gets it.
  const QPoint overLabel = CentreInWindow(dialog.GetDlgItem(kPlainLabel));
  QTest::mouseClick(WindowOf(dialog), Qt::LeftButton, {}, overLabel);
  ASSERT_EQ(dialog.clicksOnDialog.size(), 1u);
  // The dialog gets the click in its own client coordinates, which here match the point clicked.
  EXPECT_EQ(dialog.clicksOnDialog[0], CPoint(overLabel.x(), overLabel.y()));

  // The other controls keep their own mouse movements.
  dialog.mouseMoves.clear();
  QTest::mouseMove(WindowOf(dialog), CentreInWindow(dialog.GetDlgItem(kName)));
  // A move over the edit box reports nothing to the dialog, while a move over the plain label
  // does.
  EXPECT_TRUE(dialog.mouseMoves.empty());
  QTest::mouseMove(WindowOf(dialog), overLabel + QPoint(1, 0));
  EXPECT_FALSE(dialog.mouseMoves.empty());

  // Giving a static SS_NOTIFY later makes it take the mouse.
  dialog.GetDlgItem(kPlainLabel)->ModifyStyle(0, SS_NOTIFY);
  QTest::mouseClick(WindowOf(dialog), Qt::LeftButton, {}, overLabel);
  // The count stays at 1: once SS_NOTIFY is added, the click stops at the label.
  EXPECT_EQ(dialog.clicksOnDialog.size(), 1u);
}

TEST_F(ControlsTest, SetCursorAnswerDecidesTheCursorOverTheWindow) {
  TestDialog dialog;
  Open(dialog);
  HandOver link;
  ASSERT_TRUE(link.SubclassDlgItem(kLink, &dialog));
  const QPoint over = CentreInWindow(&link);
  QTest::mouseMove(WindowOf(dialog), QPoint(1, 1));
  // Starting off the link means the second move lands over it and triggers WM_SETCURSOR there.
  QTest::mouseMove(WindowOf(dialog), over);
  EXPECT_EQ(link.m_hWnd->cursor().shape(), Qt::PointingHandCursor);
  link.wantHand = FALSE;
  // Moving one pixel further sends a fresh mouse move, now answered with FALSE.
  QTest::mouseMove(WindowOf(dialog), over + QPoint(1, 0));
  EXPECT_EQ(link.m_hWnd->cursor().shape(), Qt::ArrowCursor);
  // LoadCursor with no module and an ID that names no system cursor returns null.
  EXPECT_EQ(LoadCursor(nullptr, reinterpret_cast<LPCTSTR>(std::uintptr_t{1})), nullptr);
}

TEST_F(ControlsTest, OwnerDrawnButtonPaintsThroughItsClassAfterTheStyleChange) {
  TestDialog dialog;
  Open(dialog);
  RedButton button;
  ASSERT_TRUE(button.SubclassDlgItem(kDraw, &dialog));
  const QPoint centre(button.m_hWnd->width() / 2, button.m_hWnd->height() / 2);
  // Before BS_OWNERDRAW the button paints itself, so its centre is not red and DrawItem has not
  // run.
  EXPECT_NE(Grab(button).pixelColor(centre), QColor(255, 0, 0));
  EXPECT_EQ(button.draws, 0);

  // Adding the style after creation is enough to send painting to DrawItem, and GetButtonStyle
  // reports the new style.
  button.ModifyStyle(0, BS_OWNERDRAW);
  EXPECT_EQ(button.GetButtonStyle(), BS_OWNERDRAW);
  const QImage drawn = Grab(button);
  EXPECT_GT(button.draws, 0);
  EXPECT_EQ(drawn.pixelColor(centre), QColor(255, 0, 0));
  // A red pixel at (0, 0) shows that rcItem covers the whole button, corners included.
  EXPECT_EQ(drawn.pixelColor(0, 0), QColor(255, 0, 0));

  button.EnableWindow(FALSE);
  Grab(button);
  // The next paint after disabling passes ODS_DISABLED in itemState.
  EXPECT_TRUE(button.lastState & ODS_DISABLED);
}

TEST_F(ControlsTest, UpDownOffersEachStepToItsClassBeforeMoving) {
  struct Case {
    BOOL keepFromParent;
    LRESULT refuse;
    int parentSees;
    int posAfter;
  };
  // Each case starts at position 5 and clicks the up arrow once. In the plain case the parent sees
  // one notification and the position becomes 6. keepFromParent TRUE hides the notification from
  // the parent, but the step still happens. refuse 1 lets the parent see it, yet the position
  // stays at 5.
  for (const Case& c : {Case{FALSE, 0, 1, 6}, Case{TRUE, 0, 0, 6}, Case{FALSE, 1, 1, 5}}) {
    // The trace label is 0, 10 or 1, built from the two settings.
    SCOPED_TRACE(c.keepFromParent * 10 + c.refuse);
    TestDialog dialog;
    Open(dialog);
    SpinProbe spin;
    ASSERT_TRUE(spin.SubclassDlgItem(kSpin, &dialog));
    spin.SetRange32(0, 10);
    spin.SetPos(5);
    spin.keepFromParent = c.keepFromParent;
    spin.refuse = c.refuse;
    QTest::mousePress(WindowOf(dialog), Qt::LeftButton, {}, UpArrow(&spin));
    QTest::mouseRelease(WindowOf(dialog), Qt::LeftButton, {}, UpArrow(&spin));
    ASSERT_EQ(spin.deltas.size(), 1u);
    EXPECT_EQ(spin.deltas[0], 1);
    EXPECT_EQ(spin.positionsSeen[0], 5);  // not moved yet when asked
    EXPECT_EQ(dialog.spinNotifications, c.parentSees);
    EXPECT_EQ(spin.GetPos(), c.posAfter);
  }
}

TEST_F(ControlsTest, UpDownArrowKeysInTheBuddyStepAndWrapAtTheEnds) {
  TestDialog dialog;
  Open(dialog);
  SpinProbe spin;
  ASSERT_TRUE(spin.SubclassDlgItem(kSpin, &dialog));
  CWnd* buddy = dialog.GetDlgItem(kCount);
  // SetBuddy returns the previous buddy, and there was none.
  EXPECT_EQ(spin.SetBuddy(buddy), nullptr);
  EXPECT_EQ(spin.GetBuddy(), buddy);
  spin.SetRange32(0, 2);
  spin.SetPos(1);
  QTest::keyClick(buddy->m_hWnd, Qt::Key_Down);
  QTest::keyClick(buddy->m_hWnd, Qt::Key_Down);
  // From 1, the first Down reaches 0 and the second stops there.
  EXPECT_EQ(spin.GetPos(), 0);  // stops at the end without UDS_WRAP
  spin.ModifyStyle(0, UDS_WRAP);
  QTest::keyClick(buddy->m_hWnd, Qt::Key_Down);
  // With UDS_WRAP, Down from 0 goes to the top of the range, 2, and Up from 2 wraps back to 0.
  EXPECT_EQ(spin.GetPos(), 2);
  QTest::keyClick(buddy->m_hWnd, Qt::Key_Up);
  EXPECT_EQ(spin.GetPos(), 0);
  // Every press is offered as a delta, including the one that could not move below 0.
  EXPECT_EQ(spin.deltas, (std::vector<int>{-1, -1, -1, 1}));
}

TEST_F(ControlsTest, AHeldArrowRepeatsOnlyWhileThePointerIsOnIt) {
  TestDialog dialog;
  Open(dialog);
  SpinProbe spin;
  ASSERT_TRUE(spin.SubclassDlgItem(kSpin, &dialog));
  spin.SetRange32(0, 1000);
  QWindow* window = WindowOf(dialog);
  QTest::mousePress(window, Qt::LeftButton, {}, UpArrow(&spin));
  // The press itself makes one step at once, before any repeat.
  ASSERT_EQ(spin.deltas.size(), 1u);
  // Held onto the other arrow, well past the first repeat: no step.
  QTest::mouseMove(window, DownArrow(&spin));
  QTest::qWait(700);
  // Pressed on one arrow and held over the other, the control does not repeat and does not switch
  // direction.
  EXPECT_EQ(spin.deltas.size(), 1u);
  // Back on it, the steps go on, upwards still.
  QTest::mouseMove(window, UpArrow(&spin));
  EXPECT_TRUE(QTest::qWaitFor([&] { return spin.deltas.size() > 1; }, 2000));
  QTest::mouseRelease(window, Qt::LeftButton, {}, UpArrow(&spin));
  // Back over the arrow, repeats resume, and the last step still goes up.
  EXPECT_EQ(spin.deltas.back(), 1);
}

TEST_F(ControlsTest, HeldArrowAcceleratesInTheUsualSteps) {
  // The step size grows with how long the arrow has been held, as passed in: 1 up to 1999, 5 at
  // 2000, 20 at 5000.
  EXPECT_EQ(UpDownWidget::AcceleratedDelta(0), 1);
  EXPECT_EQ(UpDownWidget::AcceleratedDelta(1999), 1);
  EXPECT_EQ(UpDownWidget::AcceleratedDelta(2000), 5);
  EXPECT_EQ(UpDownWidget::AcceleratedDelta(5000), 20);
}

TEST_F(ControlsTest, MultiLineEditSpeaksCrLfAndPrependsCheaply) {
  TestDialog dialog;
  Open(dialog);
  CEdit& box = dialog.m_editOutput;  // attached at the first exchange
  ASSERT_TRUE(box.IsWindow());

  box.SetWindowText("ab\r\ncd\r\n");
  // The closing CR LF starts an empty third line, so the count is 3.
  EXPECT_EQ(box.GetLineCount(), 3);
  EXPECT_TRUE(box.IsTextEqual("ab\r\ncd\r\n"));
  EXPECT_FALSE(box.IsTextEqual("ab\ncd\n"));
  EXPECT_FALSE(box.IsTextEqual("ab\r\ncd\r"));
  // IsTextEqual compares exactly: a bare LF, a lone CR or an extra line end each make it false.
  EXPECT_FALSE(box.IsTextEqual("ab\r\ncd\r\n\r\n"));

  box.PrependText("new\r\n");
  EXPECT_TRUE(box.IsTextEqual("new\r\nab\r\ncd\r\n"));
  ASSERT_TRUE(dialog.UpdateData(TRUE));
  // UpdateData(TRUE) copies the box into m_strOutput, with the prepended line in front.
  EXPECT_EQ(dialog.m_strOutput, "new\r\nab\r\ncd\r\n");

  // What the user types is read back with CR LF.
  QTest::keyClick(box.m_hWnd, Qt::Key_End, Qt::ControlModifier);
  QTest::keyClicks(box.m_hWnd, "x");
  EXPECT_FALSE(box.IsTextEqual("new\r\nab\r\ncd\r\n"));
  ASSERT_TRUE(dialog.UpdateData(TRUE));
  EXPECT_EQ(dialog.m_strOutput, "new\r\nab\r\ncd\r\nx");
  // Ctrl+End puts the caret after the last CR LF, so the typed x opens a fourth line, read back
  // with CR LF endings.
  EXPECT_EQ(box.GetLineCount(), 4);
}

TEST_F(ControlsTest, MultiLineEditTakesTheKeysOfAnEditBoxAndNoOthers) {
  TestDialog dialog;
  Open(dialog);
  CEdit& box = dialog.m_editOutput;
  const CString text = "Ab\r\ncD\r\n";
  const CString twice = text + text;
  box.SetWindowText(text);
  box.SetFocus();
  const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
  // Ctrl+A and Ctrl+C leave the text unchanged. Ctrl+V at the end doubles it, and Ctrl+Z and
  // Ctrl+Y undo and redo that paste. Ctrl+X with everything selected empties the box, and Ctrl+Z
  // brings the text back.
  const struct {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    CString after;
  } steps[] = {
      {Qt::Key_A, ctrl, text},
      {Qt::Key_C, ctrl, text},
      {Qt::Key_End, ctrl, text},
      {Qt::Key_V, ctrl, twice},
      {Qt::Key_Z, ctrl, text},
      {Qt::Key_Y, ctrl, twice},
      {Qt::Key_Z, ctrl, text},
      {Qt::Key_A, ctrl, text},
      {Qt::Key_X, ctrl, ""},
      {Qt::Key_Z, ctrl, text},
      // Editor commands that an edit box lacks: change the selection's case,
      // duplicate, cut or swap lines.
      {Qt::Key_A, ctrl, text},
      {Qt::Key_U, ctrl, text},
      {Qt::Key_U, ctrl | Qt::ShiftModifier, text},
      {Qt::Key_D, ctrl, text},
      {Qt::Key_L, ctrl, text},
      {Qt::Key_T, ctrl, text},
  };
  // The step index in the failure message points to the table row that went wrong.
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    QTest::keyClick(box.m_hWnd, steps[i].key, steps[i].modifiers);
    EXPECT_TRUE(box.IsTextEqual(steps[i].after)) << "step " << i;
  }
  // Other programs here take lines ending in LF.
  EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "Ab\ncD\n");
  // Tab moves on to the next control, as in a one-line box.
  QTest::keyClick(box.m_hWnd, Qt::Key_Tab);
  // Tab inserts nothing: focus moves to the Go button and the text stays as it was.
  EXPECT_EQ(QApplication::focusWidget(), dialog.GetDlgItem(kGo)->m_hWnd);
  EXPECT_TRUE(box.IsTextEqual(text));
}

TEST_F(ControlsTest, TextsCrossTheCodePageBothWays) {
  TestDialog dialog;
  Open(dialog);
  const CString czech = "Žluťoučký kůň"_cp;
  dialog.GetDlgItem(kName)->SetWindowText(czech);
  // The line edit shows the code-page bytes as the matching Unicode text, and GetWindowText gives
  // back the same bytes.
  EXPECT_EQ(dynamic_cast<QLineEdit*>(dialog.GetDlgItem(kName)->m_hWnd)->text(), QString::fromUtf8("Žluťoučký kůň"));
  CString back;
  dialog.GetDlgItem(kName)->GetWindowText(back);
  EXPECT_EQ(back, czech);
  CString caption;
  dialog.GetWindowText(caption);
  EXPECT_EQ(caption, "Zkušební dialog"_cp);

  // The output box: what is set is shown and read back; a byte the code
  // page leaves undefined, or a typed character it lacks, reads as '?'.
  CEdit& box = dialog.m_editOutput;
  // Row one sets code-page letters and symbols and reads them back unchanged. Row two holds byte
  // 0x81, which the code page leaves undefined, and reads back as '?'. Row three types ě, which
  // the code page has, and Ω, which it lacks and which reads back as '?'.
  const struct {
    CString set;
    CString typed;
    CString read;
  } table[] = {
      {"Žluťoučký kůň\r\n€‰"_cp, "", "Žluťoučký kůň\r\n€‰"_cp},
      {"a\x81"
       "b",
       "", "a?b"},
      {"x\r\n", "ěΩ", "x\r\ně?"_cp},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.read.GetString());
    box.SetWindowText(row.set);
    // IsTextEqual matches the bytes as set, even in row two, whose read-back differs.
    EXPECT_TRUE(box.IsTextEqual(row.set));
    QTest::keyClick(box.m_hWnd, Qt::Key_End, Qt::ControlModifier);
    // As a keyboard layout types them (QTest spells out ASCII only).
    for (const QChar c : QString::fromUtf8(row.typed.GetString())) {
      // Key code 0 with only text attached, so the box receives the character as typed text, not
      // as a key.
      QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
      QApplication::sendEvent(box.m_hWnd, &press);
    }
    ASSERT_TRUE(dialog.UpdateData(TRUE));
    EXPECT_EQ(dialog.m_strOutput, row.read);
  }
}

TEST_F(ControlsTest, BitmapStaticShowsItsResourceAtThePicturesSize) {
  TestDialog dialog;
  Open(dialog);
  CRect r;
  dialog.GetDlgItem(kPicture)->GetClientRect(&r);
  // The picture's client area is 96 by 56. Two corners and one inner point must each be black,
  // white or one of two greys, so the bitmap fills the control.
  EXPECT_EQ(r.Width(), 96);
  EXPECT_EQ(r.Height(), 56);
  const QImage shot = Grab(*dialog.GetDlgItem(kPicture));
  for (const QPoint p : {QPoint(0, 0), QPoint(40, 20), QPoint(95, 55)}) {
    const QColor c = shot.pixelColor(p);
    EXPECT_TRUE(c == QColor(0, 0, 0) || c == QColor(128, 128, 128) || c == QColor(192, 192, 192) ||
                c == QColor(255, 255, 255))
        << c.name().toStdString();
  }
}

TEST_F(ControlsTest, MultiLineEditLooksLikeQtsOwnTextEdit) {
  // Qt's multi-line edit of the same size, font and text is the measure
  // inside the frame (which is the one-line edits'): the paper, the glyphs
  // and line spacing, the scroll bar, and the selection's colours.
  TestDialog dialog;
  Open(dialog);
  CEdit& box = dialog.m_editOutput;
  box.SetWindowText("Ab3$g\r\nŽluť\r\nAb3$g"_cp);
  QPlainTextEdit reference(box.m_hWnd->parentWidget());
  reference.setGeometry(box.m_hWnd->geometry());
  reference.setFont(box.m_hWnd->font());
  reference.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  reference.setPlainText(QString::fromUtf8("Ab3$g\nŽluť\nAb3$g"));
  reference.show();
  auto shot = [](QWidget* w) { return w->grab().toImage().convertToFormat(QImage::Format_RGB32); };
  // The frame, and the line inside it where the one-line edits shade it.
  const int frame = reference.frameWidth() + 1;
  const QRect inside = box.m_hWnd->rect().adjusted(frame, frame, -frame, -frame);
  EXPECT_EQ(shot(box.m_hWnd).copy(inside), shot(&reference).copy(inside));
  // Five pixels above the bottom edge, the box shows plain Base colour.
  EXPECT_EQ(shot(box.m_hWnd).pixelColor(box.m_hWnd->width() / 3, box.m_hWnd->height() - 5),
            box.m_hWnd->palette().color(QPalette::Base));

  // Selected, as far as the glyphs reach (the marks of the line ends differ
  // in width).
  box.SetWindowText("Žluť$g\r\nŽluť$g"_cp);
  reference.setPlainText(QString::fromUtf8("Žluť$g\nŽluť$g"));
  box.SetSel(0, -1);
  reference.selectAll();
  // The glyphs start 4 pixels inside the frame. The compared area runs from the frame to the end
  // of the line's text advance, past which the line-end marks would differ.
  const int left = reference.frameWidth() + 4;
  const QRect glyphs(frame, frame,
                     left - frame + QFontMetrics(reference.font()).horizontalAdvance(QString::fromUtf8("Žluť$g")),
                     reference.height() - 2 * frame);
  const QImage selected = shot(box.m_hWnd);
  EXPECT_EQ(selected.copy(glyphs), shot(&reference).copy(glyphs));
  // A pixel just inside the first glyph row must be the highlight colour, which shows the
  // selection is drawn from the start.
  EXPECT_EQ(selected.pixelColor(left + 1, left + 1), reference.palette().color(QPalette::Highlight));
}

TEST_F(ControlsTest, MultiLineEditScrollsToFollowTheCaret) {
  TestDialog dialog;
  Open(dialog);
  CEdit& box = dialog.m_editOutput;
  QScrollBar* bar = dynamic_cast<QAbstractScrollArea*>(box.m_hWnd)->verticalScrollBar();
  // The vertical bar is already shown while the box is still empty.
  ASSERT_TRUE(bar->isVisible());
  CString lines;
  for (int i = 0; i < 40; ++i) lines += "line\r\n";
  box.SetWindowText(lines);
  EXPECT_EQ(bar->value(), 0);
  // 40 lines overflow the view, giving the bar a range of more than 20.
  ASSERT_GT(bar->maximum(), 20);
  // The caret taken to the end takes the view with it, and lines added
  // there keep it in view.
  QTest::keyClick(box.m_hWnd, Qt::Key_End, Qt::ControlModifier);
  EXPECT_EQ(bar->value(), bar->maximum());
  const int end = bar->value();
  services.ctrlDown = true;
  for (int i = 0; i < 5; ++i) QTest::keyClick(box.m_hWnd, Qt::Key_Return, Qt::ControlModifier);
  services.ctrlDown = false;
  // Five Ctrl+Return presses add five lines at the end. The view follows one line per press and
  // stays at the bottom of the range.
  EXPECT_EQ(bar->value(), end + 5);
  EXPECT_EQ(bar->value(), bar->maximum());
  // Text put in front shows from the top; a text set anew too.
  box.PrependText("new\r\n");
  // Prepending resets the view to the top, and so does setting the text again after scrolling to
  // the end.
  EXPECT_EQ(bar->value(), 0);
  bar->setValue(bar->maximum());
  box.SetWindowText(lines);
  EXPECT_EQ(bar->value(), 0);
}

TEST_F(ControlsTest, MultiLineEditBreaksALineTooLongForIt) {
  // Without ES_AUTOHSCROLL, as Qt's edits at the widget's width: a line that
  // does not fit goes on below, whether set or typed.
  TestDialog dialog;
  Open(dialog);
  CEdit& box = dialog.m_editOutput;
  // Counts rows by dividing the vertical distance between the first and last characters by one
  // line's height. The repaint and Settle come first so that characterRect reads the current
  // layout.
  auto rowsOfLastCharacter = [&](int length) {
    box.m_hWnd->repaint();
    Settle();
    QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(box.m_hWnd)->textInterface();
    const QRect first = text->characterRect(0);
    return (text->characterRect(length - 1).top() - first.top()) / first.height();
  };
  const CString word = "wordy ";
  CString longLine;
  // 12 × "wordy " is 72 characters on one line, more than the box's width holds.
  for (int i = 0; i < 12; ++i) longLine += word;
  const struct {
    CString set;
    CString typed;
    bool broken;
  } table[] = {
      {"short\r\nlines\r\n", "", false},
      {longLine, "", true},
      {"short", longLine, true},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.set.GetString());
    box.SetWindowText(row.set);
    QTest::keyClick(box.m_hWnd, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(box.m_hWnd, row.typed.GetString());
    // Set and typed lengths are counted in bytes; all of them are ASCII, so they equal character
    // counts, and the sum minus one indexes the last character.
    const int rows = rowsOfLastCharacter(row.set.GetLength() + row.typed.GetLength());
    if (row.broken) EXPECT_GE(rows, 2);
    else EXPECT_EQ(rows, 1);  // the second of two lines
  }
}
