#pragma once
// The standard controls as window objects: edit boxes, buttons and statics.
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Icon.h"
#include "platform/ui/DrawItem.h"
#include "platform/ui/Wnd.h"

// Button messages and check states.
inline constexpr UINT BST_UNCHECKED = 0;
inline constexpr UINT BST_CHECKED = 1;
inline constexpr UINT BST_INDETERMINATE = 2;

class CEdit : public CWnd {
 public:
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CreateControl(WC_EDIT, "", style, rect, parent, id);
  }
  // Whether the window text equals text; for a multi-line box with a text
  // just set this is one comparison, whatever its size.
  BOOL IsTextEqual(const CString& text) const;
  // Puts text before the present text without setting all of it anew (a
  // multi-line box); other edits set the joined text.
  void PrependText(const CString& text);
  int GetLineCount() const;
  void SetSel(int start, int end, BOOL noScroll = FALSE);
  void ReplaceSel(LPCTSTR text, BOOL canUndo = FALSE);
  void SetReadOnly(BOOL readOnly = TRUE);
  void LimitText(int maxChars = 0);
  // A multi-line box whose text is secret: what is copied or dragged from
  // it carries the mark that clipboard managers keep out of their history,
  // and the clipboard and the X selection are cleared clearSeconds after a
  // copy they still hold (0: never), and when the box goes.
  void MarkCopiesSecret(UINT clearSeconds);
};

class CButton : public CWnd {
 public:
  BOOL Create(LPCTSTR caption, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CreateControl(WC_BUTTON, caption, style, rect, parent, id);
  }
  int GetCheck() const;
  void SetCheck(int state);
  UINT GetButtonStyle() const { return GetStyle() & BS_TYPEMASK; }
  // Paints an owner-drawn button; the parent's WM_DRAWITEM reaches it first.
  virtual void DrawItem(LPDRAWITEMSTRUCT item);
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
};

class CStatic : public CWnd {
 public:
  BOOL Create(LPCTSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id = 0xFFFF) {
    return CreateControl(WC_STATIC, text, style, rect, parent, id);
  }
  // The bitmap and icon of SS_BITMAP and SS_ICON statics; the previous one
  // is returned, the caller keeps ownership.
  HBITMAP SetBitmap(HBITMAP bitmap);
  HBITMAP GetBitmap() const;
  HICON SetIcon(HICON icon);
  HICON GetIcon() const;
};
