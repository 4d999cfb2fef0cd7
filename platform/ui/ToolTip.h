#pragma once
// Tool tips: registered windows (or rectangles of them) show a text when the
// pointer rests over them. The control learns about the pointer only from the
// messages relayed to it (RelayEvent); without the relay no tip ever shows.
// A tip goes when the pointer leaves its tool's window, a mouse button is
// pressed or after a while, and when any other tip shows: one at a time.
#include <memory>
#include <vector>

#include "platform/ui/Wnd.h"

class CToolTipCtrl : public CWnd {
 public:
  CToolTipCtrl();
  ~CToolTipCtrl() override;

  BOOL Create(CWnd* parent, DWORD style = 0);
  void Activate(BOOL activate);
  // A tool is the window's whole client area, or rect within it.
  BOOL AddTool(CWnd* wnd, LPCTSTR text, LPCRECT rect = nullptr, UINT toolId = 0);
  void DelTool(CWnd* wnd, UINT toolId = 0);
  void UpdateTipText(LPCTSTR text, CWnd* wnd, UINT toolId = 0);
  int GetToolCount() const;
  void RelayEvent(MSG* msg);
  // Milliseconds from the pointer coming to rest over a tool to its tip.
  void SetInitialDelay(int ms) { m_initialDelay = ms; }
  // The text of the tip on show, or empty while none is.
  CString GetShownText() const;
  void Pop();

  BOOL DestroyWindow() override;

 private:
  struct Tool;
  // The tip's own top-level label and its two timers.
  struct Popup;
  const Tool* ToolAt(HWND hwnd, CPoint client) const;
  void Show();

  std::vector<Tool> m_tools;
  bool m_active = true;
  int m_initialDelay = 500;
  int m_current = -1;         // index of the tool under the pointer
  bool m_suppressed = false;  // a click hides the tip until the pointer leaves the tool
  CPoint m_lastScreen;
  std::unique_ptr<Popup> m_popup;
};
