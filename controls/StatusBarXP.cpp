/*
 * Draws flat pane frames on a status bar. SetIndicators adds SBPS_NOBORDERS to every pane after
 * the base set-up. The paint handler first lets the default painting draw the background and
 * texts, then outlines each pane in the button-shadow colour.
 */
#include "controls/StatusBarXP.h"

#include "platform/gfx/PenBrush.h"
#include "platform/ui/WindowDC.h"

const MessageMap* CStatusBarXP::GetThisMessageMap() {
  static const MessageEntry entries[] = {
      MapMessage<&CStatusBarXP::OnPaint>(WM_PAINT),
  };
  static const MessageMap map{&CStatusBar::GetThisMessageMap, entries};
  return &map;
}

BOOL CStatusBarXP::SetIndicators(const UINT* ids, int count) {
  if (!CStatusBar::SetIndicators(ids, count)) return FALSE;
  SendMessage(SB_SETMINHEIGHT, 20);
  for (int i = 0; i < count; ++i) {
    UINT id = 0;
    UINT style = 0;
    int width = 0;
    // Each pane's id, style and width are read back first, so the only change is the added
    // no-border flag.
    GetPaneInfo(i, id, style, width);
    SetPaneInfo(i, id, style | SBPS_NOBORDERS, width);
  }
  return TRUE;
}

void CStatusBarXP::UpdatePaneText(CString text, int pane) {
  if (IsWindow()) SetPaneText(pane, text, TRUE);
}

void CStatusBarXP::OnPaint() {
  Default();  // background and pane texts
  CClientDC dc(this);
  CPen pen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
  CPen* oldPen = dc.SelectObject(&pen);
  dc.SelectStockObject(NULL_BRUSH);
  CRect window;
  // This rectangle is in screen coordinates, but only its width is used, as the client-relative
  // right edge of the last frame.
  GetWindowRect(&window);
  const int count = GetCount();
  for (int i = 0; i < count; ++i) {
    CRect r;
    GetItemRect(i, &r);
    // The last frame closes at the bar's right edge, however wide the pane.
    if (i == count - 1) r.right = window.Width();
    dc.Rectangle(&r);
  }
  // The old pen goes back in before the local pen is deleted, because a pen still selected into a
  // DC cannot be deleted.
  if (oldPen) dc.SelectObject(oldPen);
  pen.DeleteObject();
}
