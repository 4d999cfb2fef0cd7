/*
 * Runs WM_COMMAND and WM_NOTIFY through the bar's own map first, then sends unhandled ones to an
 * owner other than itself, else returns 0.
 */
#include "platform/ui/ControlBar.h"

LRESULT CControlBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_COMMAND && message != WM_NOTIFY) return CWnd::WindowProc(message, wParam, lParam);
  LRESULT result = 0;
  if (OnWndMsg(message, wParam, lParam, &result)) return result;
  CWnd* owner = GetOwner();
  if (owner && owner != this) return owner->SendMessage(message, wParam, lParam);
  return 0;
}
