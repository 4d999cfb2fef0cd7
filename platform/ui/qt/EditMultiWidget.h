#pragma once
// The multi-line edit box, on a text component made for large texts: the
// text lives in one buffer (UTF-8, the window text's CR LF kept as they are)
// with an index of line starts, and only the lines on screen are laid out,
// so that a million lines are set, shown and scrolled through at the cost of
// a copy.
#include <Qsci/qsciscintillabase.h>

#include <array>
#include <memory>
#include <string_view>

#include "platform/ui/qt/WindowHost.h"

class QMenu;
class SecretCopies;

class EditMultiWidget : public HostWidget<QsciScintillaBase> {
 public:
  EditMultiWidget(DWORD style, int id, QWidget* parent);
  // The text is wiped before the buffer goes.
  ~EditMultiWidget() override;

  CString Text() const override;
  // The old text is overwritten in place before it is let go: it may be
  // passwords. Undo starts afresh, as after any text set from outside.
  void SetText(const CString& text) override;
  // Whether the box shows exactly text: one pass over the buffer, no copy.
  bool TextEquals(const CString& text) const;
  // Puts text before the present text, the view at the top.
  void Prepend(const CString& text);

  int LineCount() const;
  // Selects characters start to end; end -1 runs to the end, start -1
  // selects nothing.
  void Select(int start, int end);
  void ReplaceSelection(const CString& text);
  void SetReadOnly(bool readOnly);
  // Leaves the box as a text set anew would, the text kept: the caret at
  // the start, nothing selected, no undo.
  void ResetAsSet();
  // Copies of the text are marked as secrets and cleared seconds after they
  // are made (0: when the box goes).
  void MarkCopiesSecret(unsigned seconds);
  // The Czech edit menu that Qt's own edit boxes show, for this box.
  QMenu* CreateStandardContextMenu();

  // What assistive technology was last told of the text, in the UTF-16
  // units it counts in; length -1 when nothing was told yet.
  struct Announced {
    int length = -1;
    int caret = 0;
    int anchor = 0;
  };
  Announced& LastAnnounced() { return m_announced; }

 protected:
  Qt::CursorShape ClassCursor() const override { return Qt::IBeamCursor; }
  void StyleChanged(DWORD oldStyle) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool focusNextPrevChild(bool next) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  bool event(QEvent* event) override;
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  QMimeData* toMimeData(const QByteArray& text, bool rectangular) const override;

 private:
  class Quiet;
  long Send(unsigned int message, unsigned long wParam = 0, long lParam = 0) const {
    return SendScintilla(message, wParam, lParam);
  }
  void ApplyLook();
  void ApplyScrollBars();
  void AssignKeys();
  void Insert(long position, std::string_view utf8);
  // Gives the empty buffer room for bytes and some more.
  void Reserve(long bytes);
  // Overwrites every byte the buffer holds, the gap between its two parts
  // included, then empties it.
  void WipeContent();
  // Lines that may be wider than the box make it wrap them; while every
  // line fits, nothing needs laying out beyond the lines on screen.
  // Widths are sums of rounded-up advances, never less than the line shown.
  int WidestLine(std::string_view bytes) const;  // code page 1250
  int LineWidth(long line) const;                // a line of the buffer
  void NoteLineWidth(int pixels);
  void UpdateWrap();
  void OnUpdated(int updated);
  bool CaretOnScreen() const;
  void ScrollToCaret();
  // Runs the user's action; an edit brings the caret into view.
  template <class Action>
  void Edit(Action action);
  // The frame of the one-line edits, with their sign of the focus.
  void PaintFrame();

  // The widest line the box may hold, in pixels.
  int m_widestLine = 0;
  // The buffer's size as last given; the component makes it larger on its
  // own only when the user's typing fills it.
  long m_capacity = 0;
  // Each code page byte's advance in the present font, in whole pixels; and
  // of any other character the buffer may hold.
  std::array<int, 256> m_advance{};
  int m_widestOther = 0;
  bool m_changingWrap = false;
  std::unique_ptr<SecretCopies> m_secretCopies;
  Announced m_announced;
};
