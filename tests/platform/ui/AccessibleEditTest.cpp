// The multi-line edit box as a screen reader reads it: its text, lines and
// caret in UTF-16 offsets (Czech letters take two bytes in the component's
// buffer, one offset here), and the edits told as they happen.
#include <QAccessible>
#include <ostream>
#include <string>
#include <vector>

#include "platform/ui/qt/EditMultiAccessible.h"
#include "platform/ui/qt/EditMultiWidget.h"
#include "tests/support/UiTestSupport.h"

namespace {

// Looks up Qt's accessible object for the box's widget and returns its text interface. It returns
// null when there is no accessible object or it offers no text, so callers can assert on the
// result.
QAccessibleTextInterface* TextOf(CWnd& box) {
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(box.m_hWnd);
  return accessible ? accessible->textInterface() : nullptr;
}

// One accessible event in a comparable form. Events without a position or text keep -1 and an
// empty string, and the defaulted == lets whole expected sequences be compared at once.
struct Told {
  QAccessible::Event type;
  int offset;
  std::string text;
  bool operator==(const Told&) const = default;
};

// Lets gtest print a Told readably when an expected event sequence does not match.
std::ostream& operator<<(std::ostream& out, const Told& told) {
  return out << told.type << " at " << told.offset << " '" << told.text << "'";
}

// Casts each event by its reported type. For an update it reads the inserted text, so a
// replacement reads as the new text at its position. For a caret move the cursor position stands
// as the offset.
std::vector<Told> Read(const AccessibleEvents& events) {
  std::vector<Told> read;
  for (const auto& event : events) {
    Told told{event->type(), -1, {}};
    if (event->type() == QAccessible::TextInserted) {
      auto* e = static_cast<QAccessibleTextInsertEvent*>(event.get());
      told = {event->type(), e->changePosition(), e->textInserted().toStdString()};
    } else if (event->type() == QAccessible::TextRemoved) {
      auto* e = static_cast<QAccessibleTextRemoveEvent*>(event.get());
      told = {event->type(), e->changePosition(), e->textRemoved().toStdString()};
    } else if (event->type() == QAccessible::TextUpdated) {
      auto* e = static_cast<QAccessibleTextUpdateEvent*>(event.get());
      told = {event->type(), e->changePosition(), e->textInserted().toStdString()};
    } else if (event->type() == QAccessible::TextCaretMoved) {
      told = {event->type(), static_cast<QAccessibleTextCursorEvent*>(event.get())->cursorPosition(), {}};
    }
    read.push_back(told);
  }
  return read;
}

}  // namespace

using AccessibleEditTest = UiTest;

TEST_F(AccessibleEditTest, TextLinesAndCaretInUtf16Offsets) {
  TestDialog dialog;
  Open(dialog);
  CEdit& box = dialog.m_editOutput;
  box.SetWindowText("Žluť\r\nkůň\r\nx"_cp);
  QAccessibleTextInterface* text = TextOf(box);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(QAccessible::queryAccessibleInterface(box.m_hWnd)->role(), QAccessible::EditableText);
  // 12 UTF-16 units: Žluť 4, CR LF 2, kůň 3, CR LF 2, x 1.
  EXPECT_EQ(text->characterCount(), 12);
  EXPECT_EQ(text->text(0, 12), QString::fromUtf8("Žluť\r\nkůň\r\nx"));
  EXPECT_EQ(text->text(6, 9), QString::fromUtf8("kůň"));

  const struct {
    int offset;
    QAccessible::TextBoundaryType boundary;
    const char* at;
    int start;
    int end;
  } table[] = {
      {7, QAccessible::LineBoundary, "kůň\r\n", 6, 11}, {0, QAccessible::LineBoundary, "Žluť\r\n", 0, 6},
      {11, QAccessible::LineBoundary, "x", 11, 12},     {12, QAccessible::LineBoundary, "x", 11, 12},
      {3, QAccessible::CharBoundary, "ť", 3, 4},        {7, QAccessible::WordBoundary, "kůň", 6, 9},
  };
  // A line includes its CR LF, so offset 7 lies in 6..11. The last line has no line end, and
  // offset 12, the very end of the text, still belongs to it. A word stops before the line end.
  for (const auto& row : table) {
    SCOPED_TRACE(row.at);
    int start = -1;
    int end = -1;
    EXPECT_EQ(text->textAtOffset(row.offset, row.boundary, &start, &end).toStdString(), row.at);
    EXPECT_EQ(start, row.start);
    EXPECT_EQ(end, row.end);
  }
  int start = -1;
  int end = -1;
  EXPECT_EQ(text->textAfterOffset(2, QAccessible::LineBoundary, &start, &end).toStdString(), "kůň\r\n");
  EXPECT_EQ(text->textBeforeOffset(7, QAccessible::LineBoundary, &start, &end).toStdString(), "Žluť\r\n");
  // Nothing comes before the first line, so an empty string comes back.
  EXPECT_EQ(text->textBeforeOffset(2, QAccessible::LineBoundary, &start, &end).toStdString(), "");

  // The caret and the selection, both ways.
  text->setCursorPosition(8);
  EXPECT_EQ(text->cursorPosition(), 8);
  // Selection 0 set to 6..9 covers exactly "kůň", and it reads back in the same UTF-16 offsets.
  text->setSelection(0, 6, 9);
  text->selection(0, &start, &end);
  EXPECT_EQ(start, 6);
  EXPECT_EQ(end, 9);
  EXPECT_EQ(text->selectionCount(), 1);
  // replaceText takes the same UTF-16 range and writes it through to the box, so GetWindowText
  // returns code-page bytes with the CR LFs intact.
  QAccessible::queryAccessibleInterface(box.m_hWnd)->editableTextInterface()->replaceText(6, 9, "kůl");
  CString now;
  box.GetWindowText(now);
  EXPECT_EQ(now, "Žluť\r\nkůl\r\nx"_cp);
}

TEST_F(AccessibleEditTest, EditsAreToldAsTheyHappen) {
  // The box tells only while assistive technology listens, which Qt's
  // offscreen platform never does: what it would tell is read here as the
  // box asks for it when it has updated.
  TestDialog dialog;
  Open(dialog);
  CEdit& box = dialog.m_editOutput;
  auto* widget = dynamic_cast<EditMultiWidget*>(box.m_hWnd);
  ASSERT_NE(widget, nullptr);
  box.SetWindowText("ab\r\n");
  // Setting the text reads as a single update that carries the whole new text from offset 0.
  EXPECT_EQ(Read(NewTextEvents(widget)), (std::vector<Told>{{QAccessible::TextUpdated, 0, "ab\r\n"}}));

  constexpr auto kMoved = QAccessible::TextCaretMoved;
  // From "ab\r\n" with the caret at 0, Right moves it to 1. Typing ž inserts at 1 and moves the
  // caret to 2. Backspace and Delete each remove at 1, and Delete tells no caret move. Shift+Left
  // selects "a", and typing "xy" over it is told as one update at 0, then the caret at 2.
  const struct {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    QString text;
    std::vector<Told> told;
  } table[] = {
      {Qt::Key_Right, Qt::NoModifier, {}, {{kMoved, 1, {}}}},
      {Qt::Key_unknown, Qt::NoModifier, QString::fromUtf8("ž"), {{QAccessible::TextInserted, 1, "ž"}, {kMoved, 2, {}}}},
      {Qt::Key_Backspace, Qt::NoModifier, {}, {{QAccessible::TextRemoved, 1, " "}, {kMoved, 1, {}}}},
      {Qt::Key_Delete, Qt::NoModifier, {}, {{QAccessible::TextRemoved, 1, " "}}},
      {Qt::Key_Left, Qt::ShiftModifier, {}, {{kMoved, 0, {}}}},
      {Qt::Key_unknown,
       Qt::NoModifier,
       QString::fromUtf8("xy"),
       {{QAccessible::TextUpdated, 0, "xy"}, {kMoved, 2, {}}}},
  };
  // Each key press is read as an update of both content and selection, so edits and caret moves
  // are both told.
  const int updated = QsciScintillaBase::SC_UPDATE_CONTENT | QsciScintillaBase::SC_UPDATE_SELECTION;
  for (const auto& row : table) {
    SCOPED_TRACE(row.key);
    QKeyEvent press(QEvent::KeyPress, row.key, row.modifiers, row.text);
    QApplication::sendEvent(box.m_hWnd, &press);
    EXPECT_EQ(Read(ChangeEvents(widget, updated)), row.told);
  }
  CString now;
  box.GetWindowText(now);
  // The table's edits leave "xy\r\n".
  EXPECT_EQ(now, "xy\r\n");
  // The byte range 0..7 given to InsertionEvents is told as the six UTF-16 characters of the
  // prepended text.
  box.PrependText("nové\r\n"_cp);
  // é takes two bytes in the buffer.
  EXPECT_EQ(Read(InsertionEvents(widget, 0, 7)), (std::vector<Told>{{QAccessible::TextInserted, 0, "nové\r\n"}}));
}
