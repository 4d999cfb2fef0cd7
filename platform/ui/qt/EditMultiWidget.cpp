#include "platform/ui/qt/EditMultiWidget.h"

#include <QAccessible>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QStyleHints>
#include <QStyleOptionFrame>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/text/Wipe.h"
#include "platform/ui/qt/EditBuffer.h"
#include "platform/ui/qt/EditMultiAccessible.h"
#include "platform/ui/qt/QtText.h"
#include "platform/ui/qt/SecretCopies.h"

namespace {

// Room between the frame and the text, as Qt's text edits leave it.
constexpr int kTextMargin = 4;

QColor Colour(const QPalette& palette, QPalette::ColorRole role) { return palette.color(QPalette::Active, role); }

// What the wipe takes the component's buffer to be. The checked builds stop
// where it is not, so that a different layout fails the tests; elsewhere
// the bytes in doubt are left as they are.
bool LayoutHolds(bool holds, const char* what) {
#ifdef QUILRA_CHECKED
  if (!holds) {
    std::fprintf(stderr, "edit buffer layout: %s\n", what);
    std::abort();
  }
#else
  (void)what;
#endif
  return holds;
}

// An edit box's words are runs of anything but blanks: a password with
// punctuation in it is one word.
std::string NonBlankCharacters() {
  std::string characters;
  for (char c = '!'; c <= '~'; ++c) characters.push_back(c);
  return characters;
}

}  // namespace

// A change made by the program, not by the user: no undo step is recorded
// for it. Undo steps of earlier edits no longer fit the text and go.
class EditMultiWidget::Quiet {
 public:
  explicit Quiet(EditMultiWidget& box) : m_box(box), m_readOnly(box.Send(SCI_GETREADONLY) != 0) {
    m_box.Send(SCI_SETUNDOCOLLECTION, 0);
    // The program sets the text of a read-only box too.
    m_box.Send(SCI_SETREADONLY, 0);
  }
  ~Quiet() {
    m_box.Send(SCI_SETREADONLY, m_readOnly);
    m_box.Send(SCI_EMPTYUNDOBUFFER);
    m_box.Send(SCI_SETUNDOCOLLECTION, 1);
  }
  Quiet(const Quiet&) = delete;
  Quiet& operator=(const Quiet&) = delete;

 private:
  EditMultiWidget& m_box;
  bool m_readOnly;
};

EditMultiWidget::EditMultiWidget(DWORD style, int id, QWidget* parent) : HostWidget(style, id, parent) {
  Send(SCI_SETCODEPAGE, SC_CP_UTF8);
  // Plain text needs no style byte beside each character.
  const long document = Send(SCI_CREATEDOCUMENT, 0, SC_DOCUMENTOPTION_STYLES_NONE);
  Send(SCI_SETDOCPOINTER, 0, document);
  Send(SCI_RELEASEDOCUMENT, 0, document);
  // No notification of each change: the component's Qt layer would copy
  // every inserted or deleted text (a whole batch) to hand it on, and count
  // its place in characters from the start of the text (a tenth of a second
  // for a key pressed at the end of a million lines). What changed on screen
  // is looked at when it is painted instead.
  Send(SCI_SETMODEVENTMASK, 0);
  Send(SCI_SETEOLMODE, SC_EOL_CRLF);
  for (int margin = 0; margin < 5; ++margin) Send(SCI_SETMARGINWIDTHN, static_cast<unsigned long>(margin), 0);
  Send(SCI_SETMARGINLEFT, 0, kTextMargin);
  Send(SCI_SETMARGINRIGHT, 0, kTextMargin);
  // The first line stands as far below the frame as the text from its left.
  setViewportMargins(0, kTextMargin, 0, 0);
  // The frame's panel is the paper around the text, as in the one-line
  // edits: nothing fills the box beyond it.
  setBackgroundRole(QPalette::Base);
  // The cache of measured pieces keeps copies of the text it measured.
  Send(SCI_SETPOSITIONCACHE, 0);
  // Horizontal scrolling only as far as the widest line, and the caret
  // scrolls the view only when it would leave it.
  Send(SCI_SETSCROLLWIDTH, 1);
  Send(SCI_SETSCROLLWIDTHTRACKING, 1);
  Send(SCI_SETXCARETPOLICY, 0, 0);
  Send(SCI_USEPOPUP, SC_POPUP_NEVER);
  SendScintilla(SCI_SETWORDCHARS, 0UL, NonBlankCharacters().c_str());
  setFocusPolicy(Qt::StrongFocus);
  AssignKeys();
  ApplyLook();
  ApplyScrollBars();
  QObject::connect(this, &QsciScintillaBase::SCN_UPDATEUI, [this](int updated) { OnUpdated(updated); });
  // The box keeps one size of text.
  QObject::connect(this, &QsciScintillaBase::SCN_ZOOM, [this] { Send(SCI_SETZOOM, 0); });
}

EditMultiWidget::~EditMultiWidget() {
  Quiet quiet(*this);
  WipeContent();
}

void EditMultiWidget::AssignKeys() {
  // The keys of a plain edit box, no more: Scintilla's own map has editor
  // commands (duplicate, transpose or cut a line, change case, zoom) that an
  // edit box does not.
  Send(SCI_CLEARALLCMDKEYS);
  constexpr int kShift = SCMOD_SHIFT;
  constexpr int kCtrl = SCMOD_CTRL;
  struct Binding {
    int key;
    int modifiers;
    int command;
  };
  static constexpr Binding kBindings[] = {
      {SCK_LEFT, 0, SCI_CHARLEFT},
      {SCK_LEFT, kShift, SCI_CHARLEFTEXTEND},
      {SCK_LEFT, kCtrl, SCI_WORDLEFT},
      {SCK_LEFT, kCtrl | kShift, SCI_WORDLEFTEXTEND},
      {SCK_RIGHT, 0, SCI_CHARRIGHT},
      {SCK_RIGHT, kShift, SCI_CHARRIGHTEXTEND},
      {SCK_RIGHT, kCtrl, SCI_WORDRIGHT},
      {SCK_RIGHT, kCtrl | kShift, SCI_WORDRIGHTEXTEND},
      {SCK_UP, 0, SCI_LINEUP},
      {SCK_UP, kShift, SCI_LINEUPEXTEND},
      {SCK_DOWN, 0, SCI_LINEDOWN},
      {SCK_DOWN, kShift, SCI_LINEDOWNEXTEND},
      {SCK_HOME, 0, SCI_HOMEDISPLAY},
      {SCK_HOME, kShift, SCI_HOMEDISPLAYEXTEND},
      {SCK_HOME, kCtrl, SCI_DOCUMENTSTART},
      {SCK_HOME, kCtrl | kShift, SCI_DOCUMENTSTARTEXTEND},
      {SCK_END, 0, SCI_LINEENDDISPLAY},
      {SCK_END, kShift, SCI_LINEENDDISPLAYEXTEND},
      {SCK_END, kCtrl, SCI_DOCUMENTEND},
      {SCK_END, kCtrl | kShift, SCI_DOCUMENTENDEXTEND},
      {SCK_PRIOR, 0, SCI_PAGEUP},
      {SCK_PRIOR, kShift, SCI_PAGEUPEXTEND},
      {SCK_NEXT, 0, SCI_PAGEDOWN},
      {SCK_NEXT, kShift, SCI_PAGEDOWNEXTEND},
      {SCK_BACK, 0, SCI_DELETEBACK},
      {SCK_BACK, kShift, SCI_DELETEBACK},
      {SCK_BACK, kCtrl, SCI_DELWORDLEFT},
      {SCK_DELETE, 0, SCI_CLEAR},
      {SCK_DELETE, kCtrl, SCI_DELWORDRIGHT},
      {SCK_DELETE, kShift, SCI_CUT},
      {SCK_INSERT, kCtrl, SCI_COPY},
      {SCK_INSERT, kShift, SCI_PASTE},
      // Enter reaches the box only when it takes it (the dialog ends on it
      // otherwise); Ctrl+Enter breaks the line in any multi-line box.
      {SCK_RETURN, 0, SCI_NEWLINE},
      {SCK_RETURN, kShift, SCI_NEWLINE},
      {SCK_RETURN, kCtrl, SCI_NEWLINE},
      {'A', kCtrl, SCI_SELECTALL},
      {'C', kCtrl, SCI_COPY},
      {'V', kCtrl, SCI_PASTE},
      {'X', kCtrl, SCI_CUT},
      {'Z', kCtrl, SCI_UNDO},
      {'Y', kCtrl, SCI_REDO},
      {'Z', kCtrl | kShift, SCI_REDO},
  };
  for (const Binding& b : kBindings)
    Send(SCI_ASSIGNCMDKEY, static_cast<unsigned long>(b.key | (b.modifiers << 16)), b.command);
}

void EditMultiWidget::ApplyLook() {
  // The widget's font and the palette's edit colours, as every edit box has.
  const QFont f = font();
  const QByteArray family = f.family().toUtf8();
  const double points = f.pixelSize() > 0 ? f.pixelSize() * 72.0 / std::max(1, logicalDpiY()) : f.pointSizeF();
  SendScintilla(SCI_STYLESETFONT, STYLE_DEFAULT, family.constData());
  Send(SCI_STYLESETSIZEFRACTIONAL, STYLE_DEFAULT, std::lround(points * static_cast<int>(SC_FONT_SIZE_MULTIPLIER)));
  Send(SCI_STYLESETWEIGHT, STYLE_DEFAULT, f.weight());
  Send(SCI_STYLESETITALIC, STYLE_DEFAULT, f.italic());
  const QPalette& p = palette();
  SendScintilla(SCI_STYLESETFORE, STYLE_DEFAULT, Colour(p, QPalette::Text));
  SendScintilla(SCI_STYLESETBACK, STYLE_DEFAULT, Colour(p, QPalette::Base));
  Send(SCI_STYLECLEARALL);
  SendScintilla(SCI_SETSELFORE, 1, Colour(p, QPalette::HighlightedText));
  SendScintilla(SCI_SETSELBACK, 1, Colour(p, QPalette::Highlight));
  SendScintilla(SCI_SETCARETFORE, Colour(p, QPalette::Text));
  // What each character of the code page takes on a line, rounded up; a
  // tab is counted as a whole tab stop wherever it stands.
  const QFontMetricsF metrics(f);
  for (int byte = 0; byte < 0x100; ++byte) {
    char32_t c = cp1250::ToUnicode(static_cast<unsigned char>(byte));
    if (c == cp1250::kNoCharacter) c = 0xFFFD;
    m_advance[byte] = static_cast<int>(std::ceil(metrics.horizontalAdvance(QChar(static_cast<char16_t>(c)))));
  }
  m_advance[static_cast<unsigned char>('\r')] = 0;
  m_advance[static_cast<unsigned char>('\n')] = 0;
  m_advance[static_cast<unsigned char>('\t')] = static_cast<int>(
      std::ceil(metrics.horizontalAdvance(QLatin1Char(' ')) * static_cast<double>(Send(SCI_GETTABWIDTH))));
  m_widestOther = static_cast<int>(std::ceil(metrics.maxWidth()));
  UpdateWrap();
}

void EditMultiWidget::ApplyScrollBars() {
  const DWORD style = Style();
  const bool wrapping = !(style & ES_AUTOHSCROLL);
  Send(SCI_SETHSCROLLBAR, !wrapping && (style & WS_HSCROLL));
  Send(SCI_SETVSCROLLBAR, (style & WS_VSCROLL) != 0);
  // A scroll bar the window asks for is always there, as with Qt's edits.
  setVerticalScrollBarPolicy((style & WS_VSCROLL) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  setHorizontalScrollBarPolicy(!wrapping && (style & WS_HSCROLL) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  if (!(style & WS_BORDER)) setFrameShape(QFrame::NoFrame);
  else setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
}

void EditMultiWidget::StyleChanged(DWORD oldStyle) {
  HostWidget::StyleChanged(oldStyle);
  ApplyScrollBars();
  UpdateWrap();
}

int EditMultiWidget::WidestLine(std::string_view bytes) const {
  int widest = 0;
  int line = 0;
  for (const char byte : bytes) {
    if (byte == '\n') {
      widest = std::max(widest, line);
      line = 0;
    } else {
      line += m_advance[static_cast<unsigned char>(byte)];
    }
  }
  return std::max(widest, line);
}

int EditMultiWidget::LineWidth(long line) const {
  const long start = Send(SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
  const long length = Send(SCI_LINELENGTH, static_cast<unsigned long>(line));
  if (length <= 0) return 0;
  const auto* bytes =
      reinterpret_cast<const char*>(Send(SCI_GETRANGEPOINTER, static_cast<unsigned long>(start), length));
  Utf8Reader reader({std::string_view(bytes, static_cast<std::size_t>(length)), {}});
  int width = 0;
  while (!reader.AtEnd()) {
    const char32_t c = reader.Next();
    const int byte = c <= 0xFFFF ? cp1250::FromUnicode(c) : -1;
    width += byte < 0 ? m_widestOther : m_advance[byte];
  }
  return width;
}

void EditMultiWidget::NoteLineWidth(int pixels) {
  if (pixels <= m_widestLine) return;
  m_widestLine = pixels;
  UpdateWrap();
}

void EditMultiWidget::UpdateWrap() {
  // Without ES_AUTOHSCROLL a line too long for the box breaks at a word.
  // Wrapping asks the component to lay out every line, which a million
  // lines cannot afford: it is on only while some line may not fit.
  const int room = viewport()->width() - 2 * kTextMargin - 1;
  const bool wrap = !(Style() & ES_AUTOHSCROLL) && m_widestLine > room;
  // Lines break at blanks only, or inside a word longer than a line.
  const long mode = wrap ? SC_WRAP_WHITESPACE : SC_WRAP_NONE;
  if (m_changingWrap || Send(SCI_GETWRAPMODE) == mode) return;
  const bool caretShown = CaretOnScreen();
  // The component shows and hides scroll bars on the change, which resizes
  // the box in the middle of it.
  m_changingWrap = true;
  Send(SCI_SETWRAPMODE, mode);
  ApplyScrollBars();
  m_changingWrap = false;
  // Lines laid out anew move the caret: a caret the user saw stays in view.
  if (caretShown) ScrollToCaret();
}

void EditMultiWidget::ScrollToCaret() {
  // The component wraps lines as they are painted and, until then, counts
  // each as one row. The view is put just above the caret and painted, which
  // wraps the lines up to the caret's (and no more: asking it to wrap them
  // all would lay out every line of the text first); the caret's place is
  // then known.
  const long line = Send(SCI_LINEFROMPOSITION, Send(SCI_GETCURRENTPOS));
  const long row = Send(SCI_VISIBLEFROMDOCLINE, static_cast<unsigned long>(line));
  Send(SCI_SETFIRSTVISIBLELINE, static_cast<unsigned long>(std::max(0L, row - Send(SCI_LINESONSCREEN))));
  viewport()->repaint();
  Send(SCI_SCROLLCARET);
}

bool EditMultiWidget::CaretOnScreen() const {
  const long caret = Send(SCI_GETCURRENTPOS);
  const long line = Send(SCI_VISIBLEFROMDOCLINE, static_cast<unsigned long>(Send(SCI_LINEFROMPOSITION, caret)));
  const long first = Send(SCI_GETFIRSTVISIBLELINE);
  return line >= first && line <= first + Send(SCI_LINESONSCREEN);
}

void EditMultiWidget::OnUpdated(int updated) {
  // Lines the user changed, or that come into view, are measured here, as
  // they are painted: a line that does not fit turns wrapping on once the
  // paint is over (not in the middle of it).
  if (updated & (SC_UPDATE_CONTENT | SC_UPDATE_V_SCROLL)) {
    const int before = m_widestLine;
    const long first = Send(SCI_DOCLINEFROMVISIBLE, static_cast<unsigned long>(Send(SCI_GETFIRSTVISIBLELINE)));
    const long last = std::min(first + Send(SCI_LINESONSCREEN) + 1, Send(SCI_GETLINECOUNT) - 1);
    for (long line = first; line <= last; ++line) m_widestLine = std::max(m_widestLine, LineWidth(line));
    if (m_widestLine > before) QTimer::singleShot(0, this, [this] { UpdateWrap(); });
  }
  if (QAccessible::isActive()) Tell(ChangeEvents(this, updated));
}

void EditMultiWidget::resizeEvent(QResizeEvent* event) {
  HostWidget::resizeEvent(event);
  UpdateWrap();
}

void EditMultiWidget::changeEvent(QEvent* event) {
  HostWidget::changeEvent(event);
  if (event->type() == QEvent::FontChange || event->type() == QEvent::PaletteChange) ApplyLook();
}

void EditMultiWidget::keyPressEvent(QKeyEvent* event) {
  // With Ctrl held a key is a command, as in Qt's edits: one the box does
  // not know types nothing (a test's or a layout's Ctrl+U still carries "u").
  const Qt::KeyboardModifiers held =
      event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier | Qt::MetaModifier);
  if (!event->text().isEmpty() && (held == Qt::ControlModifier || held == (Qt::ControlModifier | Qt::ShiftModifier))) {
    QKeyEvent command(event->type(), event->key(), event->modifiers(), event->nativeScanCode(),
                      event->nativeVirtualKey(), event->nativeModifiers(), QString(), event->isAutoRepeat(),
                      static_cast<quint16>(event->count()));
    Edit([&] { HostWidget::keyPressEvent(&command); });
    event->setAccepted(command.isAccepted());
    return;
  }
  Edit([&] { HostWidget::keyPressEvent(event); });
}

template <class Action>
void EditMultiWidget::Edit(Action action) {
  const long length = Send(SCI_GETLENGTH);
  action();
  // The component scrolled to the caret as though the lines not yet
  // wrapped took one row each.
  if (Send(SCI_GETLENGTH) != length && Send(SCI_GETWRAPMODE) != SC_WRAP_NONE) ScrollToCaret();
}

bool EditMultiWidget::focusNextPrevChild(bool next) {
  // Tab moves on to the next control, as in the other boxes of a dialog.
  return QAbstractScrollArea::focusNextPrevChild(next);
}

void EditMultiWidget::focusInEvent(QFocusEvent* event) {
  HostWidget::focusInEvent(event);
  Send(SCI_HIDESELECTION, 0);
  // Reached by Tab, an edit box of a dialog selects its whole text; a click
  // only places the caret.
  if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason) Send(SCI_SELECTALL);
}

void EditMultiWidget::focusOutEvent(QFocusEvent* event) {
  HostWidget::focusOutEvent(event);
  // The selection shows only while the box has the focus; a menu opened
  // over the box leaves it where it is.
  if (event->reason() != Qt::PopupFocusReason) Send(SCI_HIDESELECTION, 1);
}

bool EditMultiWidget::event(QEvent* event) {
  if (event->type() != QEvent::Paint || frameShape() == QFrame::NoFrame) return HostWidget::event(event);
  PaintFrame();
  return true;
}

void EditMultiWidget::PaintFrame() {
  QPainter painter(this);
  QStyleOptionFrame panel;
  panel.initFrom(this);
  panel.rect = rect();
  panel.lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &panel, this);
  panel.midLineWidth = 0;
  panel.state |= QStyle::State_Sunken;
  if (Send(SCI_GETREADONLY)) panel.state |= QStyle::State_ReadOnly;
  style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
  // Where the two scroll bars meet.
  if (verticalScrollBar()->isVisible() && horizontalScrollBar()->isVisible()) {
    QStyleOption corner;
    corner.initFrom(this);
    corner.rect = QRect(verticalScrollBar()->x(), horizontalScrollBar()->y(), verticalScrollBar()->width(),
                        horizontalScrollBar()->height());
    style()->drawPrimitive(QStyle::PE_PanelScrollAreaCorner, &corner, &painter, this);
  }
}

QMimeData* EditMultiWidget::toMimeData(const QByteArray& text, bool rectangular) const {
  // Other programs on this desktop take lines that end in LF. What goes to
  // the clipboard or the X selection is theirs: out of the program's reach
  // to wipe.
  QByteArray lines = text;
  lines.replace("\r\n", "\n");
  QMimeData* data = HostWidget::toMimeData(lines, rectangular);
  WipeBytes(lines.data(), static_cast<std::size_t>(lines.size()));
  return m_secretCopies ? SecretCopies::Marked(data) : data;
}

void EditMultiWidget::MarkCopiesSecret(unsigned seconds) { m_secretCopies = std::make_unique<SecretCopies>(seconds); }

QMenu* EditMultiWidget::CreateStandardContextMenu() {
  // The entries of Qt's own edit menu, in its words (and so in its Czech).
  auto text = [](const char* source, QKeySequence::StandardKey key) {
    QString entry = QCoreApplication::translate("QWidgetTextControl", source);
    const QString shortcut = QKeySequence(key).toString(QKeySequence::NativeText);
    if (key != QKeySequence::UnknownKey && !shortcut.isEmpty() &&
        QGuiApplication::styleHints()->showShortcutsInContextMenus())
      entry += QLatin1Char('\t') + shortcut;
    return entry;
  };
  const bool editable = !Send(SCI_GETREADONLY);
  const bool selection = !Send(SCI_GETSELECTIONEMPTY);
  auto* menu = new QMenu(this);
  auto add = [&](const QString& label, const char* icon, bool enabled, unsigned int command) {
    QAction* action = menu->addAction(label, [this, command] { Edit([&] { Send(command); }); });
    action->setEnabled(enabled);
    if (icon) action->setIcon(QIcon::fromTheme(QLatin1String(icon)));
    return action;
  };
  if (editable) {
    add(text("&Undo", QKeySequence::Undo), "edit-undo", Send(SCI_CANUNDO), SCI_UNDO);
    add(text("&Redo", QKeySequence::Redo), "edit-redo", Send(SCI_CANREDO), SCI_REDO);
    menu->addSeparator();
    add(text("Cu&t", QKeySequence::Cut), "edit-cut", selection, SCI_CUT);
  }
  add(text("&Copy", QKeySequence::Copy), "edit-copy", selection, SCI_COPY);
  if (editable) {
    add(text("&Paste", QKeySequence::Paste), "edit-paste", Send(SCI_CANPASTE), SCI_PASTE);
    add(text("Delete", QKeySequence::UnknownKey), "edit-delete", selection, SCI_CLEAR);
  }
  menu->addSeparator();
  add(text("Select All", QKeySequence::SelectAll), "edit-select-all", Send(SCI_GETLENGTH) > 0, SCI_SELECTALL);
  return menu;
}

void EditMultiWidget::contextMenuEvent(QContextMenuEvent* event) {
  QMenu* menu = CreateStandardContextMenu();
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(event->globalPos());
}

CString EditMultiWidget::Text() const { return CodePageText(PartsOf(*this)); }

bool EditMultiWidget::TextEquals(const CString& text) const { return HoldsText(PartsOf(*this), text.View()); }

void EditMultiWidget::Insert(long position, std::string_view utf8) {
  if (utf8.empty()) return;
  Send(SCI_SETTARGETRANGE, static_cast<unsigned long>(position), position);
  SendScintilla(SCI_REPLACETARGET, static_cast<unsigned long>(utf8.size()), utf8.data());
}

void EditMultiWidget::Reserve(long bytes) {
  // Room for a lot of text put in front before the buffer has to grow.
  const long room = std::max(bytes / 8, 64L * 1024);
  m_capacity = bytes + room;
  Send(SCI_ALLOCATE, static_cast<unsigned long>(m_capacity));
}

void EditMultiWidget::WipeContent() {
  const long length = Send(SCI_GETLENGTH);
  if (length > 0) {
    // The text is overwritten where it lies, its two parts read without
    // moving the gap between them, each write within the length the
    // component reports for its part. Line ends stay: the component's index
    // of lines counts them until the text goes.
    const BufferParts text = PartsOf(*this);
    for (std::string_view part : {text.first, text.second}) {
      char* bytes = const_cast<char*>(part.data());
      for (std::size_t i = 0; i < part.size(); ++i)
        if (bytes[i] != '\r' && bytes[i] != '\n') bytes[i] = 0;
    }
    // The gap may hold text moved or deleted before. A byte put in the
    // middle brings it between two parts whose ends are known; the
    // component itself then fills it with zeros, as text inserted there
    // (no write of ours reaches past what it reports). Two bytes short of
    // full, it has no cause to move the buffer; those two are covered by
    // wiped text when the gap goes to the end.
    Send(SCI_SETTARGETRANGE, static_cast<unsigned long>(length / 2), length / 2);
    SendScintilla(SCI_REPLACETARGET, 1UL, "");
    const BufferParts around = PartsOf(*this);
    const char* gapStart = around.first.data() + around.first.size();
    const std::intptr_t gap =
        reinterpret_cast<std::intptr_t>(around.second.data()) - reinterpret_cast<std::intptr_t>(gapStart);
    // A gap far larger than any text the box was given would be a misreading
    // of the parts: nothing is filled then (nor, past the bound, what a user
    // pasted by the tens of megabytes and deleted again).
    const std::intptr_t plausible = std::max(m_capacity, 4 * length) + (16L << 20);
    const bool fill = LayoutHolds(gap >= 1, "the second part lies before the first") &&
                      LayoutHolds(gap <= plausible, "the gap is larger than the box ever needed");
    static constexpr char kZeros[64 * 1024] = {};
    for (std::intptr_t left = fill ? gap - 2 : 0; left > 0;) {
      const long chunk = static_cast<long>(std::min<std::intptr_t>(left, sizeof kZeros));
      const long at = Send(SCI_GETGAPPOSITION);
      Send(SCI_SETTARGETRANGE, static_cast<unsigned long>(at), at);
      SendScintilla(SCI_REPLACETARGET, static_cast<unsigned long>(chunk), kZeros);
      left -= chunk;
    }
    if (fill && gap > 2) {
      const BufferParts filled = PartsOf(*this);
      LayoutHolds(filled.first.data() == around.first.data(), "the buffer moved while its gap was filled");
      LayoutHolds(filled.second.data() == around.second.data() &&
                      filled.first.data() + filled.first.size() + 2 == filled.second.data(),
                  "the gap was not where the parts' ends put it");
    }
    const auto* whole = reinterpret_cast<const char*>(Send(SCI_GETCHARACTERPOINTER));
    LayoutHolds(whole == around.first.data(), "the text does not start its buffer");
  }
  Send(SCI_CLEARALL);
  m_capacity = 0;
  m_widestLine = 0;
}

void EditMultiWidget::SetText(const CString& text) {
  {
    Quiet quiet(*this);
    WipeContent();
    const Utf8Text utf8(text);
    Reserve(static_cast<long>(utf8.View().size()));
    Insert(0, utf8.View());
    NoteLineWidth(WidestLine(text.View()));
  }
  Send(SCI_GOTOPOS, 0);
  UpdateWrap();
  if (QAccessible::isActive()) Tell(NewTextEvents(this));
}

void EditMultiWidget::Prepend(const CString& text) {
  const Utf8Text utf8(text);
  const auto inserted = static_cast<long>(utf8.View().size());
  {
    Quiet quiet(*this);
    const long length = Send(SCI_GETLENGTH);
    if (length + inserted + 1 >= m_capacity) {
      // A larger buffer, with the present text moved over by hand: the
      // component would let go of the old one as it is.
      const long caret = Send(SCI_GETCURRENTPOS);
      const long anchor = Send(SCI_GETANCHOR);
      const int widest = m_widestLine;
      const BufferParts parts = PartsOf(*this);
      std::string kept;
      kept.reserve(static_cast<std::size_t>(length));
      kept.append(parts.first).append(parts.second);
      WipeContent();
      Reserve(length + inserted);
      Insert(0, kept);
      WipeString(kept);
      m_widestLine = widest;
      Send(SCI_SETSEL, static_cast<unsigned long>(anchor), caret);
    }
    Insert(0, utf8.View());
    NoteLineWidth(WidestLine(text.View()));
    // Where the new text meets the old, a line may have grown.
    NoteLineWidth(LineWidth(Send(SCI_LINEFROMPOSITION, static_cast<unsigned long>(inserted))));
  }
  Send(SCI_SETFIRSTVISIBLELINE, 0);
  if (QAccessible::isActive()) Tell(InsertionEvents(this, 0, inserted));
}

int EditMultiWidget::LineCount() const { return static_cast<int>(Send(SCI_GETLINECOUNT)); }

void EditMultiWidget::Select(int start, int end) {
  if (start < 0) {
    const long caret = Send(SCI_GETCURRENTPOS);
    Send(SCI_SETSEL, static_cast<unsigned long>(caret), caret);
    return;
  }
  // Characters of the code page to bytes of the buffer.
  const long from = Send(SCI_POSITIONRELATIVE, 0, start);
  const long to = end < 0 ? Send(SCI_GETLENGTH) : Send(SCI_POSITIONRELATIVE, 0, end);
  Send(SCI_SETSEL, static_cast<unsigned long>(from), to);
}

void EditMultiWidget::ReplaceSelection(const CString& text) {
  const std::string utf8 = text.ToUtf8();
  SendScintilla(SCI_REPLACESEL, 0UL, utf8.c_str());
}

void EditMultiWidget::SetReadOnly(bool readOnly) { Send(SCI_SETREADONLY, readOnly); }

void EditMultiWidget::ResetAsSet() {
  Send(SCI_EMPTYUNDOBUFFER);
  Send(SCI_GOTOPOS, 0);
}
