#pragma once
// A window object: the class library's view of a window. Each window is a Qt
// widget (its handle); the widget turns Qt's events into messages for the
// object attached to it, and what the object leaves to default processing
// gets the widget's own Qt behaviour.
#include "platform/files/PathName.h"
#include "platform/gfx/Font.h"
#include "platform/gfx/Geometry.h"
#include "platform/gfx/Icon.h"
#include "platform/text/CString.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/Messages.h"

class WindowHost;

// SetWindowPos flags.
inline constexpr UINT SWP_NOSIZE = 0x0001;
inline constexpr UINT SWP_NOMOVE = 0x0002;
inline constexpr UINT SWP_NOZORDER = 0x0004;
inline constexpr UINT SWP_NOREDRAW = 0x0008;
inline constexpr UINT SWP_NOACTIVATE = 0x0010;
inline constexpr UINT SWP_SHOWWINDOW = 0x0040;
inline constexpr UINT SWP_HIDEWINDOW = 0x0080;

// RedrawWindow flags.
inline constexpr UINT RDW_INVALIDATE = 0x0001;
inline constexpr UINT RDW_ERASE = 0x0004;
inline constexpr UINT RDW_UPDATENOW = 0x0100;

// ShowWindow commands.
inline constexpr int SW_HIDE = 0;
inline constexpr int SW_SHOWNORMAL = 1;
inline constexpr int SW_SHOW = 5;

// RepositionBars.
inline constexpr UINT AFX_IDW_CONTROLBAR_FIRST = 0xE800;
inline constexpr UINT AFX_IDW_CONTROLBAR_LAST = 0xE8FF;
inline constexpr UINT AFX_IDW_STATUS_BAR = 0xE801;
inline constexpr UINT AFX_IDW_PANE_FIRST = 0xE900;

class CWnd {
 public:
  CWnd();
  virtual ~CWnd();
  CWnd(const CWnd&) = delete;
  CWnd& operator=(const CWnd&) = delete;

  HWND m_hWnd = nullptr;
  HWND GetSafeHwnd() const { return m_hWnd; }
  operator HWND() const { return m_hWnd; }  // NOLINT: the class library's conversion
  // The object attached to a window, or null.
  static CWnd* FromHandle(HWND hwnd);
  BOOL IsWindow() const;

  // Placement in the z-order for SetWindowPos.
  static const CWnd wndTop;
  static const CWnd wndBottom;

  // Takes over an existing window: from now on its messages come here.
  // PreSubclassWindow runs first. FALSE when the handle is not a window or
  // this object already has one.
  BOOL SubclassWindow(HWND hwnd);
  BOOL SubclassDlgItem(UINT id, CWnd* parent);
  // Gives the window back to the object that had it before.
  HWND UnsubclassWindow();
  virtual void PreSubclassWindow() {}

  // Input (mouse and keys) passes here before dispatch, from the target
  // window up to its top-level window; TRUE eats the message.
  virtual BOOL PreTranslateMessage(MSG* msg);

  LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  // Queued; delivered by the event loop. FALSE when there is no window.
  BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
  // A notification of this window offered to its own class before its
  // parent; TRUE when it was handled here.
  virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
  virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
  virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result);
  // Default processing of the message being handled.
  LRESULT Default();
  virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);

  CWnd* GetDlgItem(int id) const;
  int GetDlgCtrlID() const;
  CWnd* GetParent() const;
  CWnd* SetParent(CWnd* newParent);
  // The window notifications go to: the owner when one was set, else the parent.
  CWnd* GetOwner() const;
  void SetOwner(CWnd* owner);
  CWnd* GetTopLevelParent() const;

  void SetWindowText(LPCTSTR text);
  void GetWindowText(CString& text) const;
  int GetWindowTextLength() const;

  DWORD GetStyle() const;
  DWORD GetExStyle() const;
  BOOL ModifyStyle(DWORD remove, DWORD add, UINT flags = 0);

  void GetWindowRect(LPRECT rect) const;  // screen coordinates
  void GetClientRect(LPRECT rect) const;
  void ScreenToClient(LPPOINT point) const;
  void ScreenToClient(LPRECT rect) const;
  void ClientToScreen(LPPOINT point) const;
  void ClientToScreen(LPRECT rect) const;
  // Positions are in the parent's client coordinates.
  void MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE);
  void MoveWindow(LPCRECT rect, BOOL repaint = TRUE);
  BOOL SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags);
  BOOL ShowWindow(int command);
  BOOL IsWindowVisible() const;

  void Invalidate(BOOL erase = TRUE);
  void InvalidateRect(LPCRECT rect, BOOL erase = TRUE);
  void UpdateWindow();
  BOOL RedrawWindow(LPCRECT rect = nullptr, void* region = nullptr,
                    UINT flags = RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);

  BOOL EnableWindow(BOOL enable = TRUE);
  BOOL IsWindowEnabled() const;
  CWnd* SetFocus();
  static CWnd* GetFocus();

  virtual BOOL DestroyWindow();

  HICON SetIcon(HICON icon, BOOL bigIcon);
  HICON GetIcon(BOOL bigIcon) const;
  void SetFont(CFont* font, BOOL redraw = TRUE);
  CFont* GetFont() const;

  int MessageBox(LPCTSTR text, LPCTSTR caption = nullptr, UINT type = 0);
  // With %1 in text standing for a path (see CSystemServices::MessageBox).
  int MessageBox(LPCTSTR text, const PathName& insert, LPCTSTR caption, UINT type);

  enum RepositionFlags : UINT { reposDefault = 0, reposQuery = 1, reposExtra = 2 };
  // Stacks the control bars among the children with identifiers first..last
  // along the edges they ask for and gives the rest of the client area to
  // the child idLeftOver (when there is one).
  void RepositionBars(UINT first, UINT last, UINT idLeftOver, UINT flags = reposDefault, LPRECT rectParam = nullptr,
                      LPCRECT rectClient = nullptr, BOOL stretch = TRUE);

  static const MessageMap* GetThisMessageMap();
  virtual const MessageMap* GetMessageMap() const { return GetThisMessageMap(); }

  // Creates a child window of a class of the dialog templates (WC_BUTTON,
  // WC_EDIT, ...) attached to this object; WM_CREATE reaches its map.
  BOOL CreateControl(const char* windowClass, LPCTSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id);

 protected:
  // Base handlers for derived maps that pass a message on ("the base class's
  // handling"): each is the default processing of its message.
  void OnPaint() { Default(); }
  void OnSize(UINT, int, int) { Default(); }
  void OnMouseMove(UINT, CPoint) { Default(); }
  void OnLButtonDown(UINT, CPoint) { Default(); }
  void OnLButtonUp(UINT, CPoint) { Default(); }
  BOOL OnSetCursor(CWnd*, UINT, UINT) { return static_cast<BOOL>(Default()); }
  int OnCreate(LPCREATESTRUCT) { return static_cast<int>(Default()); }

  // The widget of the window; null without one.
  WindowHost* Host() const;
  // The message whose default processing Default() runs.
  UINT m_nCurrentMessage = 0;
  WPARAM m_currentWParam = 0;
  LPARAM m_currentLParam = 0;

 private:
  friend class WindowHost;
};

// Whether a handle names a live window.
BOOL IsWindow(HWND hwnd);
