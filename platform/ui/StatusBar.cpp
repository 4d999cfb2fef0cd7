/*
 * Wraps a StatusBarWidget that serves as the bar's window and holds its panes, recovered by Bar()
 * through dynamic_cast. Create must come first: it makes the widget and docks it along the top or
 * bottom of the parent's client area. SetIndicators rebuilds the pane list. The other methods read
 * or change panes by index and ignore or refuse indexes outside GetCount(), which is zero while
 * there is no widget.
 */
#include "platform/ui/StatusBar.h"

#include "platform/ui/qt/StatusBarWidget.h"

StatusBarWidget* CStatusBar::Bar() const { return dynamic_cast<StatusBarWidget*>(m_hWnd); }

BOOL CStatusBar::Create(CWnd* parent, DWORD style, UINT id) {
  // A second Create fails, and so does a parent that has no window yet.
  if (m_hWnd || !parent || !parent->m_hWnd) return FALSE;
  auto* bar = new StatusBarWidget(style | WS_CHILD, static_cast<int>(id), parent->m_hWnd);
  bar->Attach(this);
  bar->SetOwner(parent);
  // Only the top and bottom bits are kept, and they decide the vertical position set below.
  m_barStyle = style & (CBRS_TOP | CBRS_BOTTOM);
  if (CFont* font = parent->GetFont()) bar->DefaultProc(WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  CRect client;
  parent->GetClientRect(&client);
  const int h = bar->BarHeight();
  // For example, with a parent client area 300 high and a bar 20 high, a bottom bar sits at y =
  // 280.
  bar->setGeometry(0, (m_barStyle & CBRS_TOP) ? 0 : client.bottom - h, client.Width(), h);
  if (style & WS_VISIBLE) bar->show();
  return TRUE;
}

BOOL CStatusBar::SetIndicators(const UINT* ids, int count) {
  StatusBarWidget* bar = Bar();
  // A count of zero with null ids is accepted and simply empties the bar.
  if (!bar || count < 0 || (count > 0 && !ids)) return FALSE;
  auto& panes = bar->Panes();
  panes.clear();
  for (int i = 0; i < count; ++i) {
    StatusBarWidget::Pane pane;
    pane.id = ids[i];
    // A leading pane without an indicator takes the room the others leave.
    if (i == 0 && ids[i] == ID_SEPARATOR) pane.style = SBPS_NOBORDERS | SBPS_STRETCH;
    panes.push_back(pane);
  }
  bar->update();
  return TRUE;
}

int CStatusBar::GetCount() const {
  StatusBarWidget* bar = Bar();
  return bar ? static_cast<int>(bar->Panes().size()) : 0;
}

int CStatusBar::CommandToIndex(UINT id) const {
  // GetCount() is zero without a widget, so Bar() is never dereferenced when it is null.
  for (int i = 0; i < GetCount(); ++i)
    if (Bar()->Panes()[static_cast<std::size_t>(i)].id == id) return i;
  return -1;
}

void CStatusBar::SetPaneInfo(int index, UINT id, UINT style, int width) {
  if (index < 0 || index >= GetCount()) return;
  auto& p = Bar()->Panes()[static_cast<std::size_t>(index)];
  p.id = id;
  p.style = style;
  p.width = width;
  Bar()->update();
}

void CStatusBar::GetPaneInfo(int index, UINT& id, UINT& style, int& width) const {
  // An index out of range leaves the outputs untouched, so GetPaneStyle then returns its initial
  // 0.
  if (index < 0 || index >= GetCount()) return;
  const auto& p = Bar()->Panes()[static_cast<std::size_t>(index)];
  id = p.id;
  style = p.style;
  width = p.width;
}

UINT CStatusBar::GetPaneStyle(int index) const {
  UINT id = 0, style = 0;
  int width = 0;
  GetPaneInfo(index, id, style, width);
  return style;
}

void CStatusBar::SetPaneStyle(int index, UINT style) {
  UINT id = 0, old = 0;
  int width = 0;
  // The old style is read only to carry the id and width over unchanged.
  GetPaneInfo(index, id, old, width);
  SetPaneInfo(index, id, style, width);
}

void CStatusBar::GetItemRect(int index, LPRECT rect) const {
  // Without a widget the caller gets an empty rectangle.
  StatusBarWidget* bar = Bar();
  *rect = bar ? FromQRect(bar->PaneRect(index)) : CRect();
}

BOOL CStatusBar::SetPaneText(int index, LPCTSTR text, BOOL update) {
  if (index < 0 || index >= GetCount()) return FALSE;
  Bar()->SetPaneText(index, CString(text));
  // With update set, only the pane's own rectangle is repainted at once; otherwise a repaint of
  // the whole bar is scheduled.
  if (update) Bar()->repaint(Bar()->PaneRect(index));
  else Bar()->update();
  return TRUE;
}

CString CStatusBar::GetPaneText(int index) const {
  if (index < 0 || index >= GetCount()) return CString();
  return Bar()->Panes()[static_cast<std::size_t>(index)].text;
}

int CStatusBar::CalcHeight() const {
  StatusBarWidget* bar = Bar();
  return bar ? bar->BarHeight() : 0;
}
