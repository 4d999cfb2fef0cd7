/*
 * Gives the multi-line edit box a Qt accessibility interface whose offsets are UTF-16 units.
 * Offsets converts these to and from the component's byte positions through the component's
 * per-line UTF-16 index, so each conversion costs one line lookup plus a count within that line.
 * EditMultiAccessible answers text, selection, caret, geometry and edit queries through those
 * conversions and sends its edits straight to the component. The box keeps a record of the length,
 * caret and anchor last told. ChangeEvents, NewTextEvents and InsertionEvents build their events
 * against that record and then overwrite it through Remember, so each telling is compared with the
 * one before it.
 */
#include "platform/ui/qt/EditMultiAccessible.h"

#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QTextBoundaryFinder>
#include <algorithm>

#include "platform/ui/qt/EditMultiWidget.h"

namespace {

using Sci = QsciScintillaBase;

// Offsets in UTF-16 units (what the accessibility interfaces count in) and
// byte positions of the buffer, through the component's index of lines.
class Offsets {
 public:
  // The UTF-16 index is requested only when the component does not already keep one, so the
  // Offsets built for each query or telling do not request it again.
  explicit Offsets(const EditMultiWidget* box) : m_box(box) {
    if (Send(Sci::SCI_GETLINECHARACTERINDEX) & Sci::SC_LINECHARACTERINDEX_UTF16) return;
    Send(Sci::SCI_ALLOCATELINECHARACTERINDEX, Sci::SC_LINECHARACTERINDEX_UTF16);
  }

  int Length() const { return OffsetOf(Send(Sci::SCI_GETLENGTH)); }

  // The offset is the UTF-16 offset at which the position's line starts plus the units between
  // that start and the position; e.g. after "aé" (three bytes, two units) on a line starting at
  // offset 100, the offset is 102.
  int OffsetOf(long position) const {
    const long line = Send(Sci::SCI_LINEFROMPOSITION, static_cast<unsigned long>(position));
    const long start = Send(Sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
    return static_cast<int>(
        Send(Sci::SCI_INDEXPOSITIONFROMLINE, static_cast<unsigned long>(line), Sci::SC_LINECHARACTERINDEX_UTF16) +
        Send(Sci::SCI_COUNTCODEUNITS, static_cast<unsigned long>(start), position));
  }

  // Offsets at or past the end map to the byte length and negative ones to 0; otherwise the index
  // finds the offset's line and the rest is walked in code units from that line's start.
  long PositionOf(int offset) const {
    const int length = Length();
    if (offset >= length) return Send(Sci::SCI_GETLENGTH);
    offset = std::max(offset, 0);
    const long line =
        Send(Sci::SCI_LINEFROMINDEXPOSITION, static_cast<unsigned long>(offset), Sci::SC_LINECHARACTERINDEX_UTF16);
    const long start = Send(Sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
    const long lineOffset =
        Send(Sci::SCI_INDEXPOSITIONFROMLINE, static_cast<unsigned long>(line), Sci::SC_LINECHARACTERINDEX_UTF16);
    return Send(Sci::SCI_POSITIONRELATIVECODEUNITS, static_cast<unsigned long>(start), offset - lineOffset);
  }

  // A 'to' before 'from' is taken as 'from', which gives an empty string; otherwise the byte range
  // is decoded as UTF-8.
  QString Text(int from, int to) const {
    const long start = PositionOf(from);
    const long end = PositionOf(std::max(from, to));
    if (end <= start) return {};
    const auto* bytes =
        reinterpret_cast<const char*>(Send(Sci::SCI_GETRANGEPOINTER, static_cast<unsigned long>(start), end - start));
    return QString::fromUtf8(bytes, end - start);
  }

  // The line holding offset, line end included: its first offset and the
  // next line's.
  void LineAround(int offset, int* start, int* end) const {
    // The last line has no next line, so its end is the text's length.
    const long line = Send(Sci::SCI_LINEFROMPOSITION, static_cast<unsigned long>(PositionOf(offset)));
    *start = LineOffset(line);
    *end = line + 1 < Send(Sci::SCI_GETLINECOUNT) ? LineOffset(line + 1) : Length();
  }

  long Send(unsigned int message, unsigned long wParam = 0, long lParam = 0) const {
    return m_box->SendScintilla(message, wParam, lParam);
  }

 private:
  int LineOffset(long line) const {
    return static_cast<int>(
        Send(Sci::SCI_INDEXPOSITIONFROMLINE, static_cast<unsigned long>(line), Sci::SC_LINECHARACTERINDEX_UTF16));
  }

  const EditMultiWidget* m_box;
};

// Exposes at most one selection, index 0; every offset it takes or gives passes through m_offsets.
class EditMultiAccessible : public QAccessibleWidget,
                            public QAccessibleTextInterface,
                            public QAccessibleEditableTextInterface {
 public:
  explicit EditMultiAccessible(EditMultiWidget* box)
      : QAccessibleWidget(box, QAccessible::EditableText), m_box(box), m_offsets(box) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    if (type == QAccessible::EditableTextInterface) return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.multiLine = true;
    s.selectableText = true;
    s.focusable = true;
    if (Send(Sci::SCI_GETREADONLY)) s.readOnly = true;
    else s.editable = true;
    return s;
  }

  void selection(int index, int* startOffset, int* endOffset) const override {
    *startOffset = *endOffset = 0;
    // Other indexes and an empty selection leave both offsets at 0.
    if (index != 0 || Send(Sci::SCI_GETSELECTIONEMPTY)) return;
    *startOffset = m_offsets.OffsetOf(Send(Sci::SCI_GETSELECTIONSTART));
    *endOffset = m_offsets.OffsetOf(Send(Sci::SCI_GETSELECTIONEND));
  }
  int selectionCount() const override { return Send(Sci::SCI_GETSELECTIONEMPTY) ? 0 : 1; }
  void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
  void removeSelection(int index) override {
    // Moving the caret to where it stands collapses the selection onto it.
    if (index == 0) setCursorPosition(cursorPosition());
  }
  void setSelection(int index, int startOffset, int endOffset) override {
    if (index != 0) return;
    // The start becomes the anchor and the end the caret.
    Send(Sci::SCI_SETSEL, static_cast<unsigned long>(m_offsets.PositionOf(startOffset)),
         m_offsets.PositionOf(endOffset));
  }
  int cursorPosition() const override { return m_offsets.OffsetOf(Send(Sci::SCI_GETCURRENTPOS)); }
  void setCursorPosition(int position) override {
    Send(Sci::SCI_GOTOPOS, static_cast<unsigned long>(m_offsets.PositionOf(position)));
  }

  QString text(QAccessible::Text t) const override { return QAccessibleWidget::text(t); }
  QString text(int startOffset, int endOffset) const override { return m_offsets.Text(startOffset, endOffset); }
  int characterCount() const override { return m_offsets.Length(); }

  QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                       int* endOffset) const override {
    *startOffset = *endOffset = -1;
    const int length = m_offsets.Length();
    // -1 stands for the end of the text; any other offset outside 0..length gives an empty string
    // with both offsets left at -1.
    if (offset == -1) offset = length;
    if (offset < 0 || offset > length) return {};
    if (boundary == QAccessible::NoBoundary) {
      *startOffset = 0;
      *endOffset = length;
      return m_offsets.Text(0, length);
    }
    // A character is one UTF-16 unit, or two when the unit at the offset is a high surrogate, so a
    // pair is never split.
    if (boundary == QAccessible::CharBoundary) {
      const QString unit = text(offset, offset + 1);
      if (unit.isEmpty()) return {};
      *startOffset = offset;
      *endOffset = offset + (unit.at(0).isHighSurrogate() ? 2 : 1);
      return m_offsets.Text(*startOffset, *endOffset);
    }
    // Lines and paragraphs are the box's lines; words and sentences are
    // found within the line, as Qt finds them in a whole text.
    int lineStart = 0;
    int lineEnd = 0;
    m_offsets.LineAround(offset, &lineStart, &lineEnd);
    const QString line = m_offsets.Text(lineStart, lineEnd);
    if (boundary == QAccessible::LineBoundary || boundary == QAccessible::ParagraphBoundary) {
      *startOffset = lineStart;
      *endOffset = lineEnd;
      return line;
    }
    QTextBoundaryFinder finder(
        boundary == QAccessible::WordBoundary ? QTextBoundaryFinder::Word : QTextBoundaryFinder::Sentence, line);
    const auto item = QTextBoundaryFinder::StartOfItem | QTextBoundaryFinder::EndOfItem;
    finder.setPosition(offset - lineStart);
    // Walks back to the nearest start or end of an item, stopping at the line's start; e.g. in the
    // line "ab cd" with the offset at 'd' (4), it stops at 3, where "cd" starts.
    while (!(finder.boundaryReasons() & item) && finder.toPreviousBoundary() > 0) {
    }
    // A negative position is read as the line's start.
    const int from = static_cast<int>(std::max<qsizetype>(finder.position(), 0));
    // Then walks forward to the next start or end, or to the line's end: in the example it reaches
    // 5, so "cd" is 3..5 plus the line's first offset.
    while (finder.toNextBoundary() >= 0 && finder.position() < line.size() && !(finder.boundaryReasons() & item)) {
    }
    const int to = static_cast<int>(finder.position() < 0 ? line.size() : finder.position());
    *startOffset = lineStart + from;
    *endOffset = lineStart + to;
    return line.mid(from, to - from);
  }
  QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                           int* endOffset) const override {
    int start = 0;
    int end = 0;
    textAtOffset(offset, boundary, &start, &end);
    *startOffset = *endOffset = -1;
    // The item before is the one holding the offset just before this item's start; an item
    // starting at the text's start has none.
    if (start <= 0) return {};
    return textAtOffset(start - 1, boundary, startOffset, endOffset);
  }
  QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                          int* endOffset) const override {
    int start = 0;
    int end = 0;
    textAtOffset(offset, boundary, &start, &end);
    *startOffset = *endOffset = -1;
    // The item after starts where this one ends; an end at or past the text's end leaves none.
    if (end < 0 || end >= m_offsets.Length()) return {};
    return textAtOffset(end, boundary, startOffset, endOffset);
  }

  // The width is the widget font's advance for the character, not the component's layout; the
  // point is mapped from the viewport to global coordinates.
  QRect characterRect(int offset) const override {
    const long position = m_offsets.PositionOf(offset);
    const int x = static_cast<int>(Send(Sci::SCI_POINTXFROMPOSITION, 0, position));
    const int y = static_cast<int>(Send(Sci::SCI_POINTYFROMPOSITION, 0, position));
    const QFontMetrics metrics(m_box->font());
    const QString ch = text(offset, offset + 1);
    QRect rect(x, y, metrics.horizontalAdvance(ch), metrics.height());
    rect.moveTo(m_box->viewport()->mapToGlobal(rect.topLeft()));
    return rect;
  }
  int offsetAtPoint(const QPoint& point) const override {
    const QPoint p = m_box->viewport()->mapFromGlobal(point);
    // The component answers -1 when the point is not close to any text, and that -1 is passed on.
    const long position = Send(Sci::SCI_POSITIONFROMPOINTCLOSE, static_cast<unsigned long>(p.x()), p.y());
    return position < 0 ? -1 : m_offsets.OffsetOf(position);
  }
  void scrollToSubstring(int startIndex, int endIndex) override {
    // SCI_SCROLLRANGE takes the secondary position first and the primary second, so the start is
    // the end kept in view when both cannot fit.
    Send(Sci::SCI_SCROLLRANGE, static_cast<unsigned long>(m_offsets.PositionOf(endIndex)),
         m_offsets.PositionOf(startIndex));
  }
  // No attributes are reported: the whole text is one run.
  QString attributes(int offset, int* startOffset, int* endOffset) const override {
    *startOffset = 0;
    *endOffset = m_offsets.Length();
    (void)offset;
    return {};
  }

  void deleteText(int startOffset, int endOffset) override { replaceText(startOffset, endOffset, QString()); }
  void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
  void replaceText(int startOffset, int endOffset, const QString& text) override {
    // A read-only box ignores edits from assistive technology.
    if (Send(Sci::SCI_GETREADONLY)) return;
    const QByteArray utf8 = text.toUtf8();
    Send(Sci::SCI_SETTARGETRANGE, static_cast<unsigned long>(m_offsets.PositionOf(startOffset)),
         m_offsets.PositionOf(endOffset));
    // The explicit byte length keeps any null characters in the inserted text.
    m_box->SendScintilla(Sci::SCI_REPLACETARGET, static_cast<unsigned long>(utf8.size()), utf8.constData());
  }

 private:
  long Send(unsigned int message, unsigned long wParam = 0, long lParam = 0) const {
    return m_offsets.Send(message, wParam, lParam);
  }

  EditMultiWidget* m_box;
  Offsets m_offsets;
};

// Remembers what was told, for the next change to be told against.
void Remember(EditMultiWidget* box, const Offsets& offsets) {
  // The record lives in the box, so it outlasts the Offsets each call builds.
  EditMultiWidget::Announced& told = box->LastAnnounced();
  told.length = offsets.Length();
  told.caret = offsets.OffsetOf(offsets.Send(Sci::SCI_GETCURRENTPOS));
  told.anchor = offsets.OffsetOf(offsets.Send(Sci::SCI_GETANCHOR));
}

}  // namespace

QAccessibleInterface* CreateEditMultiAccessible(EditMultiWidget* box) { return new EditMultiAccessible(box); }

AccessibleEvents ChangeEvents(EditMultiWidget* box, int updated) {
  AccessibleEvents events;
  const Offsets offsets(box);
  // A copy, because Remember on the next line overwrites the box's record with the present state,
  // and the rest of this function compares against the earlier one.
  const EditMultiWidget::Announced told = box->LastAnnounced();
  Remember(box, offsets);
  // With a negative remembered length there is nothing to compare against: the present state is
  // only remembered.
  if (told.length < 0) return events;
  const int length = box->LastAnnounced().length;
  const int caret = box->LastAnnounced().caret;
  if (updated & Sci::SC_UPDATE_CONTENT) {
    // Edits at the caret, as typing, deleting and pasting make them: the
    // selection there replaced by what lies before the caret now.
    const int selStart = std::min(told.caret, told.anchor);
    // removed is the old selection's length, and added is what the text grew by plus that; e.g.
    // length 10, selection 2..5, pasting "ab": new length 9, removed 3, added 9-10+3 = 2, and
    // caret 4 = 2+2 gives an update at 2.
    const int removed = std::max(told.caret, told.anchor) - selStart;
    const int added = length - told.length + removed;
    const int shrunk = told.length - length;
    if (added >= 0 && caret == selStart + added && added + removed > 0) {
      // The removed text is no longer in the buffer; spaces of its length stand for it.
      const QString gone(removed, QLatin1Char(' '));
      if (removed == 0)
        events.push_back(std::make_unique<QAccessibleTextInsertEvent>(box, selStart, offsets.Text(selStart, caret)));
      else if (added == 0) events.push_back(std::make_unique<QAccessibleTextRemoveEvent>(box, selStart, gone));
      else
        events.push_back(
            std::make_unique<QAccessibleTextUpdateEvent>(box, selStart, gone, offsets.Text(selStart, caret)));
    } else if (removed == 0 && shrunk > 0 && (caret == told.caret || caret == told.caret - shrunk)) {
      // Delete leaves the caret in place and Backspace moves it back by what went; e.g. Backspace
      // at 5 in a text of 10 gives added -1, so the first case fails, then shrunk 1 and caret 4 =
      // 5-1 give a removal of one unit at 4.
      events.push_back(std::make_unique<QAccessibleTextRemoveEvent>(box, caret, QString(shrunk, QLatin1Char(' '))));
    } else if (length != told.length) {
      // Anything else (undo, a drop) is told as the whole text anew.
      events.push_back(std::make_unique<QAccessibleTextUpdateEvent>(box, 0, QString(told.length, QLatin1Char(' ')),
                                                                    offsets.Text(0, length)));
    }
  }
  // Sent after any text event, whenever the caret's offset changed.
  if (caret != told.caret) events.push_back(std::make_unique<QAccessibleTextCursorEvent>(box, caret));
  return events;
}

AccessibleEvents NewTextEvents(EditMultiWidget* box) {
  AccessibleEvents events;
  const Offsets offsets(box);
  // A negative record counts as nothing told before, so the replaced text has length 0.
  const int before = std::max(box->LastAnnounced().length, 0);
  events.push_back(std::make_unique<QAccessibleTextUpdateEvent>(box, 0, QString(before, QLatin1Char(' ')),
                                                                offsets.Text(0, offsets.Length())));
  Remember(box, offsets);
  return events;
}

AccessibleEvents InsertionEvents(EditMultiWidget* box, long position, long bytes) {
  AccessibleEvents events;
  const Offsets offsets(box);
  // Both ends are converted after the insertion, so they are the new text's present offsets.
  const int from = offsets.OffsetOf(position);
  events.push_back(
      std::make_unique<QAccessibleTextInsertEvent>(box, from, offsets.Text(from, offsets.OffsetOf(position + bytes))));
  Remember(box, offsets);
  return events;
}

void Tell(const AccessibleEvents& events) {
  // Events go to Qt one by one, in the order they were built.
  for (const auto& event : events) QAccessible::updateAccessibility(event.get());
}
