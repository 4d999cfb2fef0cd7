#pragma once
// The widgets behind the standard controls. Only the window layer sees
// these; the system's code talks to the controls through CEdit, CButton,
// CStatic, CSpinButtonCtrl, CToolTipCtrl and CStatusBar.
#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include "platform/ui/qt/WindowHost.h"

class CBitmap;

// Makes the widget of a template control, parented to parent, with its
// permanent window object; null for an unknown class.
QWidget* CreateControlWidget(const char* windowClass, const CString& text, DWORD style, int id, QWidget* parent,
                             CFont* font);

// Gives a control the focus as the dialog does at start and on GotoDlgCtrl:
// a one-line edit has its whole text selected, so that typing replaces it.
// (Qt's line edit does the same itself for Tab and mnemonics.)
void SetDialogFocus(QWidget* control);

class EditLineWidget : public HostWidget<QLineEdit> {
 public:
  EditLineWidget(DWORD style, int id, QWidget* parent);
  CString Text() const override;
  void SetText(const CString& text) override;

 protected:
  Qt::CursorShape ClassCursor() const override { return Qt::IBeamCursor; }
};

// Multi-line edit. Its window text has CR LF line ends; Qt's has \n. The text
// last set is kept, so that asking whether the box still shows a given text
// costs a comparison, not a conversion of millions of lines. That copy may be
// passwords: it is wiped when replaced, gone stale or destroyed. Qt's own
// copies (the document, its undo steps, the strings in between) are beyond
// our reach.
class EditMultiWidget : public HostWidget<QPlainTextEdit> {
 public:
  EditMultiWidget(DWORD style, int id, QWidget* parent);
  ~EditMultiWidget() override;
  CString Text() const override;
  void SetText(const CString& text) override;
  bool TextEquals(const CString& text) const;
  // Whether the box still shows exactly what it was last given as text:
  // told without reading the document back.
  bool StillShows(const CString& text) const { return m_lastSetValid && m_lastSet == text; }
  void Prepend(const CString& text);

 protected:
  Qt::CursorShape ClassCursor() const override { return Qt::IBeamCursor; }

 private:
  CString m_lastSet;
  bool m_lastSetValid = true;  // false once the user or a partial change made it stale
  bool m_settingText = false;
};

class PushButtonWidget : public HostWidget<QPushButton> {
 public:
  PushButtonWidget(DWORD style, int id, QWidget* parent);
  CString Text() const override;
  void SetText(const CString& text) override;
  LRESULT DefaultProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 protected:
  void StyleChanged(DWORD oldStyle) override;

 private:
  bool OwnerDrawn() const { return (Style() & BS_TYPEMASK) == BS_OWNERDRAW; }
  void DrawByOwner();
};

// Automatic check box: the box at the top left, the caption beside it, broken
// into lines when BS_MULTILINE asks for it. States 0, 1 and 2 (indeterminate).
class CheckBoxWidget : public HostWidget<QAbstractButton> {
 public:
  CheckBoxWidget(DWORD style, int id, QWidget* parent);
  CString Text() const override;
  void SetText(const CString& text) override;
  int State() const { return m_state; }
  void SetState(int state);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void nextCheckState() override;
  bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }

 private:
  int m_state = 0;
};

// Static control: text, a picture or an etched line. A label whose text has
// a mnemonic and a control after it in its dialog hands that control the
// focus, as QLabel's buddy.
class StaticWidget : public HostWidget<QLabel> {
 public:
  StaticWidget(DWORD style, int id, QWidget* parent);
  ~StaticWidget() override;
  // A bitmap loaded for the window, deleted with it.
  void SetOwnBitmap(CBitmap* bitmap);
  CString Text() const override;
  void SetText(const CString& text) override;
  LRESULT DefaultProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void SetBitmapImage(CBitmap* bitmap);
  void SetIconImage(HICON icon);
  CBitmap* Bitmap() const { return m_bitmap; }
  HICON IconImage() const { return m_icon; }
  // The text as the label shows it, its mnemonic's '&' resolved; empty for
  // pictures and lines.
  QString Caption() const;
  // The control that the label's mnemonic gives the focus to.
  void SetMnemonicTarget(QWidget* control);

 protected:
  void StyleChanged(DWORD oldStyle) override;
  void paintEvent(QPaintEvent* event) override;
  QAccessible::Role ClassAccessibleRole() const override;

 private:
  void ApplyStyle();
  bool ShowsText() const;
  CString m_text;
  CBitmap* m_bitmap = nullptr;
  CBitmap* m_ownBitmap = nullptr;
  HICON m_icon = nullptr;
};
