#pragma once
// The widgets behind the standard controls. Only the window layer sees
// these; the system's code talks to the controls through CEdit, CButton,
// CStatic, CSpinButtonCtrl, CToolTipCtrl and CStatusBar.
#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "platform/ui/qt/EditMultiWidget.h"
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
