/*
 * Maps window-object calls onto the Qt widget behind each handle, found through
 * WindowHost::FromWidget, so an object without a live host answers with zero, null or FALSE.
 * Messages enter through WindowProc, which records the current message for Default(), tries
 * OnWndMsg and otherwise hands the message to the host's default processing. Commands,
 * notifications and item drawing are first offered to the sending child's reflected entries
 * through OnChildNotify, then looked up in this object's message map chain by FindMessageEntry.
 * Geometry, visibility and focus go straight to the QWidget, while style, owner, identifier, text
 * and icon are kept by the host.
 */
#include "platform/ui/Wnd.h"

#include <QApplication>
#include <QMetaObject>
#include <QPointer>

#include "platform/files/StdioFile.h"
#include "platform/ui/ControlBar.h"
#include "platform/ui/DrawItem.h"
#include "platform/ui/SystemServices.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/qt/ControlWidgets.h"
#include "platform/ui/qt/WindowHost.h"

// Only the addresses of these two objects matter: SetWindowPos compares insertAfter against them
// to choose raise or lower.
const CWnd CWnd::wndTop;
const CWnd CWnd::wndBottom;

CWnd::CWnd() = default;

// The host is looked up from the handle rather than kept, so an object whose widget is already
// gone, or that was unsubclassed, skips the detach.
CWnd::~CWnd() {
  if (WindowHost* host = Host()) host->Detach(this);
}

CWnd* WndFromHandle(HWND hwnd) { return CWnd::FromHandle(hwnd); }

// Goes through the widget's host, so a widget that has no host gives null.
CWnd* CWnd::FromHandle(HWND hwnd) {
  WindowHost* host = WindowHost::FromWidget(hwnd);
  return host ? host->Wnd() : nullptr;
}

WindowHost* CWnd::Host() const { return WindowHost::FromWidget(m_hWnd); }
BOOL CWnd::IsWindow() const { return Host() != nullptr; }

// Refuses a handle without a host, or a second window for an object that already holds one; in
// either case nothing changes. The host routes to this object only from Attach on, after
// PreSubclassWindow has returned.
BOOL CWnd::SubclassWindow(HWND hwnd) {
  WindowHost* host = WindowHost::FromWidget(hwnd);
  if (!host || m_hWnd) return FALSE;
  m_hWnd = hwnd;  // PreSubclassWindow already works on the window
  PreSubclassWindow();
  host->Attach(this);
  return TRUE;
}

// A null parent, or no direct child with that identifier, gives FALSE and leaves this object
// untouched.
BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent) {
  CWnd* item = parent ? parent->GetDlgItem(static_cast<int>(id)) : nullptr;
  return item ? SubclassWindow(item->m_hWnd) : FALSE;
}

// Returns the old handle even when its host is gone, and clears m_hWnd in every case, so the
// object can subclass again.
HWND CWnd::UnsubclassWindow() {
  HWND hwnd = m_hWnd;
  if (WindowHost* host = Host()) host->Detach(this);
  m_hWnd = nullptr;
  return hwnd;
}

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

// Synchronous. Without a host the result is 0, which cannot be told apart from a handler that
// returned 0.
LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  WindowHost* host = Host();
  return host ? host->Dispatch(message, wParam, lParam) : 0;
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (!Host()) return FALSE;
  // A QPointer is captured instead of the raw widget: if the widget is deleted before the queued
  // call runs, it reads null, FromWidget finds no host and the message is dropped.
  QPointer<QWidget> target(m_hWnd);
  QMetaObject::invokeMethod(
      m_hWnd,
      [target, message, wParam, lParam] {
        if (WindowHost* host = WindowHost::FromWidget(target)) host->Dispatch(message, wParam, lParam);
      },
      Qt::QueuedConnection);
  return TRUE;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // The current message is saved and restored so that a handler which sends another message still
  // finds its own message in Default() afterwards. For example, an OnPaint that sends WM_SETFONT
  // runs a nested WindowProc, and the restore puts WM_PAINT back before OnPaint calls Default().
  const UINT savedMessage = m_nCurrentMessage;
  const WPARAM savedW = m_currentWParam;
  const LPARAM savedL = m_currentLParam;
  m_nCurrentMessage = message;
  m_currentWParam = wParam;
  m_currentLParam = lParam;
  LRESULT result = 0;
  try {
    // Only a file exception is caught; the return value is then whatever result held when it was
    // thrown, 0 if nothing had set it.
    if (!OnWndMsg(message, wParam, lParam, &result)) result = DefWindowProc(message, wParam, lParam);
  } catch (const CFileException& error) {
    // A file error ends the command; the framework tells the user.
    error.ReportError();
  }
  m_nCurrentMessage = savedMessage;
  m_currentWParam = savedW;
  m_currentLParam = savedL;
  return result;
}

// Walks the map chain from the most derived map to the base, and the first matching entry wins, so
// a derived entry shadows a base one. Commands and notifications must match code and identifier;
// reflected ones match the code only; every other message matches on the message alone. For
// example, WM_COMMAND with code 0 from identifier 1001 skips an entry for 1002 and takes the one
// for 1001.
const MessageEntry* FindMessageEntry(const MessageMap* map, UINT message, UINT code, UINT id) {
  const bool command = message == WM_COMMAND || message == WM_NOTIFY;
  const bool reflected = message == WM_REFLECT_BASE + WM_COMMAND || message == WM_REFLECT_BASE + WM_NOTIFY;
  // A map without a base function ends the chain, as the root map from GetThisMessageMap does.
  for (; map; map = map->base ? map->base() : nullptr) {
    for (const MessageEntry& e : map->entries) {
      if (e.message != message) continue;
      if ((command || reflected) && e.code != code) continue;
      if (command && e.id != id) continue;
      return &e;
    }
  }
  return nullptr;
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  // Commands and notifications never reach the general lookup below; a FALSE from their routers
  // sends the message on to DefWindowProc.
  if (message == WM_COMMAND) return OnCommand(wParam, lParam);
  if (message == WM_NOTIFY) return OnNotify(wParam, lParam, result);
  if (message == WM_DRAWITEM) {
    // Owner-drawn controls draw themselves first.
    auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
    CWnd* child = item ? FromHandle(item->hwndItem) : nullptr;
    // The drawn child gets the first chance through its own reflected entry; the check against
    // this keeps a window from offering a message to itself as its own child.
    if (child && child != this && child->OnChildNotify(message, wParam, lParam, result)) return TRUE;
  }
  // Code and identifier are passed as 0 because FindMessageEntry ignores them for messages other
  // than commands and notifications.
  if (const MessageEntry* e = FindMessageEntry(GetMessageMap(), message, 0, 0)) {
    e->call(this, wParam, lParam, result);
    return TRUE;
  }
  return FALSE;
}

// The high word of wParam is the notification code and the low word the identifier: 0x000503E9
// gives code 5 and identifier 1001. lParam is the sending control's handle; when it has no object,
// the map handles the command directly.
BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT code = HIWORD(wParam);
  const UINT id = LOWORD(wParam);
  LRESULT result = 0;
  CWnd* child = FromHandle(reinterpret_cast<HWND>(lParam));
  // The child's reflected entry takes precedence over this window's map; its result is not passed
  // on, since OnCommand returns only a BOOL.
  if (child && child != this && child->OnChildNotify(WM_COMMAND, wParam, lParam, &result)) return TRUE;
  if (const MessageEntry* e = FindMessageEntry(GetMessageMap(), WM_COMMAND, code, id)) {
    e->call(this, wParam, lParam, &result);
    return TRUE;
  }
  return FALSE;
}

// Code and identifier come from the NMHDR header, not from wParam, and the entry is called with
// wParam 0.
BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* result) {
  auto* header = reinterpret_cast<NMHDR*>(lParam);
  if (!header) return FALSE;
  CWnd* child = FromHandle(header->hwndFrom);
  if (child && child != this && child->OnChildNotify(WM_NOTIFY, 0, lParam, result)) return TRUE;
  const MessageEntry* e = FindMessageEntry(GetMessageMap(), WM_NOTIFY, header->code, static_cast<UINT>(header->idFrom));
  if (!e) return FALSE;
  e->call(this, 0, lParam, result);
  return TRUE;
}

// Looks up WM_REFLECT_BASE plus the message in the child's own map, matching the code but not the
// identifier. The entry's return value decides: an entry that returns FALSE still lets the parent
// handle the notification.
BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  UINT code = 0;
  if (message == WM_COMMAND) code = HIWORD(wParam);
  else if (message == WM_NOTIFY) code = reinterpret_cast<NMHDR*>(lParam)->code;
  const MessageEntry* e = FindMessageEntry(GetMessageMap(), WM_REFLECT_BASE + message, code, 0);
  return e && e->call(this, wParam, lParam, result);
}

// Outside any dispatch the fields hold what was restored last, initially message 0 with zero
// parameters.
LRESULT CWnd::Default() { return DefWindowProc(m_nCurrentMessage, m_currentWParam, m_currentLParam); }

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  WindowHost* host = Host();
  return host ? host->DefaultProc(message, wParam, lParam) : 0;
}

// The root map has no base and no entries, so the lookup ends here and unhandled messages go to
// DefWindowProc.
const MessageMap* CWnd::GetThisMessageMap() {
  static const MessageMap map{nullptr, {}};
  return &map;
}

// Searches direct children only; non-widget children and widgets without a host are skipped, and
// the first match wins when identifiers repeat.
CWnd* CWnd::GetDlgItem(int id) const {
  if (!m_hWnd) return nullptr;
  for (QObject* child : m_hWnd->children()) {
    WindowHost* host = WindowHost::FromWidget(qobject_cast<QWidget*>(child));
    if (host && host->Id() == id) return host->Wnd();
  }
  return nullptr;
}

int CWnd::GetDlgCtrlID() const {
  WindowHost* host = Host();
  return host ? host->Id() : 0;
}

CWnd* CWnd::GetParent() const {
  // A null handle also takes this branch; Host() then finds nothing and null is returned.
  if (!m_hWnd || m_hWnd->isWindow()) {
    // A top-level window's parent is its owner.
    WindowHost* host = Host();
    return host ? host->Owner() : nullptr;
  }
  // The parent is the object of the parent widget, null when that widget has no host.
  return FromHandle(m_hWnd->parentWidget());
}

// Null is returned both on failure and when there was no previous parent. The old position is
// reapplied in the new parent's coordinates, so the numbers stay the same while the place on
// screen may change.
CWnd* CWnd::SetParent(CWnd* newParent) {
  if (!m_hWnd || !newParent || !newParent->m_hWnd) return nullptr;
  CWnd* old = GetParent();
  const bool shown = !m_hWnd->isHidden();
  const QPoint pos = m_hWnd->pos();
  m_hWnd->setParent(newParent->m_hWnd);  // Qt hides a widget that changes parent
  m_hWnd->move(pos);
  if (shown) m_hWnd->show();
  return old;
}

CWnd* CWnd::GetOwner() const {
  WindowHost* host = Host();
  return host ? host->Owner() : nullptr;
}

void CWnd::SetOwner(CWnd* owner) {
  if (WindowHost* host = Host()) host->SetOwner(owner);
}

CWnd* CWnd::GetTopLevelParent() const {
  if (!m_hWnd) return nullptr;
  // window() gives the top-level widget, which is the widget itself for a top-level window.
  return FromHandle(m_hWnd->window());
}

// A window text may be passwords: neither call leaves a copy of one behind
// in memory it gives back.
void CWnd::SetWindowText(LPCTSTR text) {
  WindowHost* host = Host();
  if (!host) return;
  CString copy(text);
  host->SetText(copy);
  // The local copy is wiped once SetText returns; the caller's buffer is left as it is.
  copy.Wipe();
}

void CWnd::GetWindowText(CString& text) const {
  WindowHost* host = Host();
  CString current = host ? host->Text() : CString();
  // The caller's previous contents are wiped before the new text replaces them; without a host the
  // result is empty.
  text.Wipe();
  text = std::move(current);
}

int CWnd::GetWindowTextLength() const {
  CString text;
  GetWindowText(text);
  return text.GetLength();
}

DWORD CWnd::GetStyle() const {
  WindowHost* host = Host();
  if (!host) return 0;
  // The visible and disabled bits are worked out from the live widget and host state instead of
  // the stored style, so they follow direct changes to the widget. A top-level window blocked by
  // EnableWindow(FALSE) reports WS_DISABLED even though its widget is enabled.
  DWORD style = host->Style() & ~(WS_VISIBLE | WS_DISABLED);
  if (!m_hWnd->isHidden()) style |= WS_VISIBLE;
  if (!m_hWnd->isEnabled() || host->InputBlocked()) style |= WS_DISABLED;
  return style;
}

DWORD CWnd::GetExStyle() const { return 0; }

BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT) {
  WindowHost* host = Host();
  if (!host) return FALSE;
  const DWORD old = GetStyle();
  // The comparison uses the live style, so removing a bit that is clear and adding one that is
  // already set returns FALSE without calling SetStyle. The flags parameter is ignored.
  const DWORD style = (old & ~remove) | add;
  if (style == old) return FALSE;
  host->SetStyle(style);
  // Visibility is the only bit pushed to the widget here.
  if ((old ^ style) & WS_VISIBLE) m_hWnd->setVisible(style & WS_VISIBLE);
  return TRUE;
}

void CWnd::GetWindowRect(LPRECT rect) const {
  if (!m_hWnd) return;
  // A top-level window reports its frame, including its border; a child reports its own size at
  // its top-left corner mapped to the screen.
  if (m_hWnd->isWindow()) *rect = FromQRect(m_hWnd->frameGeometry());
  else *rect = FromQRect(QRect(m_hWnd->mapToGlobal(QPoint(0, 0)), m_hWnd->size()));
}

void CWnd::GetClientRect(LPRECT rect) const {
  if (!m_hWnd) return;
  *rect = CRect(0, 0, m_hWnd->width(), m_hWnd->height());
}

void CWnd::ScreenToClient(LPPOINT point) const {
  if (m_hWnd) *point = FromQPoint(m_hWnd->mapFromGlobal(ToQPoint(*point)));
}

// Only the origin is mapped, so the rect is shifted, not transformed. For a widget at screen
// (100,50) the offset is (-100,-50), and the screen rect (110,60,150,80) becomes (10,10,50,30).
// Without a window the rect is unchanged.
void CWnd::ScreenToClient(LPRECT rect) const {
  const QPoint offset = m_hWnd ? m_hWnd->mapFromGlobal(QPoint(0, 0)) : QPoint();
  *rect = FromQRect(ToQRect(*rect).translated(offset));
}

void CWnd::ClientToScreen(LPPOINT point) const {
  if (m_hWnd) *point = FromQPoint(m_hWnd->mapToGlobal(ToQPoint(*point)));
}

void CWnd::ClientToScreen(LPRECT rect) const {
  const QPoint offset = m_hWnd ? m_hWnd->mapToGlobal(QPoint(0, 0)) : QPoint();
  *rect = FromQRect(ToQRect(*rect).translated(offset));
}

// repaint only schedules a paint through update; it does not paint at once.
void CWnd::MoveWindow(int x, int y, int width, int height, BOOL repaint) {
  if (!m_hWnd) return;
  m_hWnd->setGeometry(x, y, width, height);
  if (repaint) m_hWnd->update();
}

void CWnd::MoveWindow(LPCRECT rect, BOOL repaint) {
  // Right and bottom are exclusive: (10,20,110,70) gives x 10, y 20, width 100 and height 50.
  MoveWindow(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, repaint);
}

BOOL CWnd::SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags) {
  if (!m_hWnd) return FALSE;
  if (!(flags & SWP_NOMOVE)) m_hWnd->move(x, y);
  if (!(flags & SWP_NOSIZE)) m_hWnd->resize(cx, cy);
  // A null insertAfter, or one without a window, leaves the stacking order as it is. SWP_NOREDRAW
  // and SWP_NOACTIVATE are ignored.
  if (!(flags & SWP_NOZORDER)) {
    if (insertAfter == &wndTop) m_hWnd->raise();
    else if (insertAfter == &wndBottom) m_hWnd->lower();
    else if (insertAfter && insertAfter->m_hWnd) m_hWnd->stackUnder(insertAfter->m_hWnd);
  }
  // Show runs before hide, so passing both flags leaves the window hidden.
  if (flags & SWP_SHOWWINDOW) m_hWnd->show();
  if (flags & SWP_HIDEWINDOW) m_hWnd->hide();
  return TRUE;
}

BOOL CWnd::ShowWindow(int command) {
  if (!m_hWnd) return FALSE;
  const BOOL wasVisible = !m_hWnd->isHidden();
  // Every command other than SW_HIDE shows the window. The value returned is the widget's own
  // hidden flag, whatever its ancestors show.
  m_hWnd->setVisible(command != SW_HIDE);
  return wasVisible;
}

// isVisible is false while an ancestor is hidden, unlike the value returned by ShowWindow.
BOOL CWnd::IsWindowVisible() const { return m_hWnd && m_hWnd->isVisible(); }

// The erase flag is ignored; update only schedules a paint.
void CWnd::Invalidate(BOOL) {
  if (m_hWnd) m_hWnd->update();
}

void CWnd::InvalidateRect(LPCRECT rect, BOOL) {
  if (!m_hWnd) return;
  if (rect) m_hWnd->update(ToQRect(*rect));
  else m_hWnd->update();
}

void CWnd::UpdateWindow() {
  // repaint paints at once, before returning.
  if (m_hWnd) m_hWnd->repaint();
}

// The region and RDW_ERASE are ignored.
BOOL CWnd::RedrawWindow(LPCRECT rect, void*, UINT flags) {
  if (!m_hWnd) return FALSE;
  if (flags & RDW_INVALIDATE) InvalidateRect(rect);
  if (flags & RDW_UPDATENOW) m_hWnd->repaint();
  return TRUE;
}

BOOL CWnd::EnableWindow(BOOL enable) {
  WindowHost* host = Host();
  if (!host) return FALSE;
  const BOOL wasDisabled = !IsWindowEnabled();
  // A top-level window is blocked through its host instead of setEnabled, because disabling a Qt
  // widget also disables all its children. The value returned is the earlier disabled state.
  if (m_hWnd->isWindow()) host->SetInputBlocked(!enable);
  else m_hWnd->setEnabled(enable != FALSE);
  return wasDisabled;
}

BOOL CWnd::IsWindowEnabled() const {
  WindowHost* host = Host();
  return host && m_hWnd->isEnabled() && !host->InputBlocked();
}

CWnd* CWnd::SetFocus() {
  CWnd* old = GetFocus();
  // The focus call goes to the widget, and the object that had focus before is returned, null when
  // none did.
  if (m_hWnd) m_hWnd->setFocus(Qt::OtherFocusReason);
  return old;
}

CWnd* CWnd::GetFocus() {
  QWidget* focus = QApplication::focusWidget();
  // Without a window manager no window may be active: the modal dialog's
  // focus child is then the one that has the keyboard.
  if (!focus)
    if (QWidget* modal = QApplication::activeModalWidget()) focus = modal->focusWidget();
  return FromHandle(focus);
}

BOOL CWnd::DestroyWindow() {
  WindowHost* host = Host();
  if (!host) return FALSE;
  QWidget* widget = m_hWnd;
  // Hiding first makes the window disappear at once on both paths, even when its widget lives on
  // until deleteLater.
  widget->hide();
  if (WindowHost::DispatchDepth() == 0) {
    delete widget;  // the hosts of the window and its children let go of their objects
    return TRUE;
  }
  // A handler is running, perhaps on this very window: the widgets must
  // outlive it, though the windows end now.
  for (QWidget* child : widget->findChildren<QWidget*>())
    if (WindowHost* h = WindowHost::FromWidget(child)) h->Retire();
  host->Retire();
  widget->deleteLater();
  return TRUE;
}

HICON CWnd::SetIcon(HICON icon, BOOL bigIcon) {
  // Going through WM_SETICON lets a map entry intercept the call; the handler's result is read as
  // the previous icon.
  return reinterpret_cast<HICON>(
      SendMessage(WM_SETICON, bigIcon ? ICON_BIG : ICON_SMALL, reinterpret_cast<LPARAM>(icon)));
}

HICON CWnd::GetIcon(BOOL bigIcon) const {
  WindowHost* host = Host();
  return host ? host->Icon(bigIcon != FALSE) : nullptr;
}

// The CFont pointer itself travels in wParam, and the redraw flag in lParam.
void CWnd::SetFont(CFont* font, BOOL redraw) { SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font), redraw); }

// const_cast is needed because SendMessage is not const.
CFont* CWnd::GetFont() const { return reinterpret_cast<CFont*>(const_cast<CWnd*>(this)->SendMessage(WM_GETFONT)); }

int CWnd::MessageBox(LPCTSTR text, LPCTSTR caption, UINT type) { return MessageBox(text, PathName(), caption, type); }

int CWnd::MessageBox(LPCTSTR text, const PathName& insert, LPCTSTR caption, UINT type) {
  // A null caption falls back to the application's name.
  CString title = caption ? CString(caption) : AfxGetAppName();
  return SystemServices().MessageBox(m_hWnd, CString(text), title, type, insert);
}

// Children are visited in Qt's child order. Each visible control bar in range takes a strip
// CalcHeight tall from the top or bottom of what is left. With a 400x300 client area, a 28-high
// top bar and a 20-high bottom bar, the bars get (0,0,400,28) and (0,280,400,300), leaving
// (0,28,400,280). Any bar without CBRS_TOP goes to the bottom. The stretch flag is ignored.
void CWnd::RepositionBars(UINT first, UINT last, UINT idLeftOver, UINT flags, LPRECT rectParam, LPCRECT rectClient,
                          BOOL) {
  if (!m_hWnd) return;
  CRect free;
  if (rectClient) free = *rectClient;
  else GetClientRect(&free);
  for (QObject* child : m_hWnd->children()) {
    WindowHost* host = WindowHost::FromWidget(qobject_cast<QWidget*>(child));
    if (!host || host->Id() < static_cast<int>(first) || host->Id() > static_cast<int>(last)) continue;
    auto* bar = dynamic_cast<CControlBar*>(host->Wnd());
    if (!bar || host->Widget()->isHidden()) continue;
    const int height = bar->CalcHeight();
    if (bar->GetBarStyle() & CBRS_TOP) {
      if (!(flags & reposQuery)) bar->MoveWindow(free.left, free.top, free.Width(), height);
      free.top += height;
    } else {
      if (!(flags & reposQuery)) bar->MoveWindow(free.left, free.bottom - height, free.Width(), height);
      free.bottom -= height;
    }
  }
  // rectParam is filled in query mode too, so a caller can measure the free area without moving
  // anything.
  if (rectParam) *rectParam = free;
  if (flags & reposQuery) return;
  if (CWnd* leftOver = GetDlgItem(static_cast<int>(idLeftOver))) leftOver->MoveWindow(&free);
}

BOOL CWnd::CreateControl(const char* windowClass, LPCTSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  // An object that already has a window gets FALSE.
  if (m_hWnd) return FALSE;
  QWidget* widget = CreateControlWidget(windowClass, CString(text), style, static_cast<int>(id),
                                        parent ? parent->m_hWnd : nullptr, nullptr);
  if (!widget) return FALSE;
  WindowHost* host = WindowHost::FromWidget(widget);
  host->Attach(this);
  widget->setGeometry(ToQRect(rect));
  // Only parent, position, size and style are filled in for the WM_CREATE handler.
  CREATESTRUCT cs;
  cs.hwndParent = parent ? parent->m_hWnd : nullptr;
  cs.x = rect.left;
  cs.y = rect.top;
  cs.cx = rect.right - rect.left;
  cs.cy = rect.bottom - rect.top;
  cs.style = style;
  if (SendMessage(WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
    DestroyWindow();
    return FALSE;
  }
  // The widget is shown only after WM_CREATE has succeeded, so the handler runs on a hidden
  // window.
  if (style & WS_VISIBLE) widget->show();
  return TRUE;
}
