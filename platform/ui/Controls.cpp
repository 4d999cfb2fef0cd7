/*
 * Implements the edit, button and static wrappers by finding which widget class stands behind
 * m_hWnd with dynamic_cast and calling into it. On a window of another kind a call does nothing or
 * returns a neutral value (0, BST_UNCHECKED, null). Multi-line edits compare, prepend and select
 * through their widget's own calls; other edits go through the window text.
 */
#include "platform/ui/Controls.h"

#include "platform/ui/qt/ControlWidgets.h"
#include "platform/ui/qt/QtText.h"

BOOL CEdit::IsTextEqual(const CString& text) const {
  if (auto* multi = dynamic_cast<EditMultiWidget*>(m_hWnd)) return multi->TextEquals(text);
  CString current;
  GetWindowText(current);
  return current == text;
}

void CEdit::PrependText(const CString& text) {
  if (auto* multi = dynamic_cast<EditMultiWidget*>(m_hWnd)) {
    multi->Prepend(text);
    return;
  }
  CString current;
  GetWindowText(current);
  SetWindowText(text + current);
}

int CEdit::GetLineCount() const {
  if (auto* multi = dynamic_cast<EditMultiWidget*>(m_hWnd)) return multi->LineCount();
  // Any other existing window counts as one line; no window gives zero.
  return m_hWnd ? 1 : 0;
}

void CEdit::SetSel(int start, int end, BOOL) {
  if (auto* line = dynamic_cast<EditLineWidget*>(m_hWnd)) {
    // (0, -1) selects all and a negative start clears the selection; otherwise end becomes a
    // length, so (2, 5) selects 3 characters from position 2.
    if (start == 0 && end == -1) line->selectAll();
    else if (start < 0) line->deselect();
    else line->setSelection(start, end - start);
  } else if (auto* multi = dynamic_cast<EditMultiWidget*>(m_hWnd)) {
    multi->Select(start, end);
  }
}

void CEdit::ReplaceSel(LPCTSTR text, BOOL) {
  // Inserting into a line edit replaces its selection; the canUndo flag is ignored.
  if (auto* line = dynamic_cast<EditLineWidget*>(m_hWnd)) line->insert(ToQString(text));
  else if (auto* multi = dynamic_cast<EditMultiWidget*>(m_hWnd)) multi->ReplaceSelection(text);
}

void CEdit::SetReadOnly(BOOL readOnly) {
  if (auto* line = dynamic_cast<EditLineWidget*>(m_hWnd)) line->setReadOnly(readOnly);
  else if (auto* multi = dynamic_cast<EditMultiWidget*>(m_hWnd)) multi->SetReadOnly(readOnly);
}

void CEdit::LimitText(int maxChars) {
  // Zero or a negative count sets the limit 32767; only single-line edits take a limit.
  if (auto* line = dynamic_cast<EditLineWidget*>(m_hWnd)) line->setMaxLength(maxChars > 0 ? maxChars : 32767);
}

void CEdit::MarkCopiesSecret(UINT clearSeconds) {
  if (auto* multi = dynamic_cast<EditMultiWidget*>(m_hWnd)) multi->MarkCopiesSecret(clearSeconds);
}

int CButton::GetCheck() const {
  if (auto* box = dynamic_cast<CheckBoxWidget*>(m_hWnd)) return box->State();
  return BST_UNCHECKED;
}

void CButton::SetCheck(int state) {
  if (auto* box = dynamic_cast<CheckBoxWidget*>(m_hWnd)) box->SetState(state);
}

void CButton::DrawItem(LPDRAWITEMSTRUCT) {}

BOOL CButton::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message == WM_DRAWITEM) {
    // Owner-draw requests reflected from the parent are painted here and reported handled with
    // TRUE; other messages go to the base class.
    DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
    *result = TRUE;
    return TRUE;
  }
  return CWnd::OnChildNotify(message, wParam, lParam, result);
}

HBITMAP CStatic::SetBitmap(HBITMAP bitmap) {
  auto* label = dynamic_cast<StaticWidget*>(m_hWnd);
  if (!label) return nullptr;
  // The old picture is read before the new one is set so it can be handed back to the caller, who
  // owns it.
  HBITMAP old = label->Bitmap();
  label->SetBitmapImage(bitmap);
  return old;
}

HBITMAP CStatic::GetBitmap() const {
  auto* label = dynamic_cast<StaticWidget*>(m_hWnd);
  return label ? label->Bitmap() : nullptr;
}

HICON CStatic::SetIcon(HICON icon) {
  auto* label = dynamic_cast<StaticWidget*>(m_hWnd);
  if (!label) return nullptr;
  // Same order as SetBitmap: read the old icon, then replace it.
  HICON old = label->IconImage();
  label->SetIconImage(icon);
  return old;
}

HICON CStatic::GetIcon() const {
  auto* label = dynamic_cast<StaticWidget*>(m_hWnd);
  return label ? label->IconImage() : nullptr;
}
