#include "platform/ui/qt/WindowHost.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QIcon>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QResizeEvent>
#include <algorithm>
#include <unordered_set>

#include "platform/ui/qt/CursorTarget.h"
#include "platform/ui/qt/HostAccessible.h"
#include "platform/ui/qt/QtText.h"

namespace {

// Live windows, so that a stale handle can be told from a live one.
std::unordered_set<const QWidget*>& LiveWindows() {
  static std::unordered_set<const QWidget*> live;
  return live;
}

// Qt hands an ignored key event on to the parent widget; the chain of
// PreTranslateMessage has already seen it then. Events live on the stack, so
// the address alone could name a later event: the time stamp goes with it.
struct PassedOn {
  const QEvent* event = nullptr;
  quint64 timestamp = 0;
  QEvent::Type type = QEvent::None;
  bool Is(const QEvent* e) const {
    return e == event && e->type() == type && static_cast<const QInputEvent*>(e)->timestamp() == timestamp;
  }
};
PassedOn g_passedOn;

int g_dispatchDepth = 0;

// Whether the last key or button pressed was a key: menus opened from the
// keyboard start with an item selected.
bool g_keyPressedLast = false;

struct DepthGuard {
  DepthGuard() { ++g_dispatchDepth; }
  ~DepthGuard() { --g_dispatchDepth; }
};

UINT MouseFlags(const QMouseEvent* e) {
  UINT flags = 0;
  if (e->buttons() & Qt::LeftButton) flags |= MK_LBUTTON;
  if (e->buttons() & Qt::RightButton) flags |= MK_RBUTTON;
  if (e->buttons() & Qt::MiddleButton) flags |= MK_MBUTTON;
  if (e->modifiers() & Qt::ShiftModifier) flags |= MK_SHIFT;
  if (e->modifiers() & Qt::ControlModifier) flags |= MK_CONTROL;
  return flags;
}

int VirtualKey(int qtKey) {
  switch (qtKey) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return VK_TAB;
    case Qt::Key_Space: return VK_SPACE;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_Control: return VK_CONTROL;
    case Qt::Key_Shift: return VK_SHIFT;
    case Qt::Key_Alt: return VK_MENU;
    case Qt::Key_Menu: return VK_APPS;
    case Qt::Key_F10: return VK_F10;
    default:
      if ((qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) || (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)) return qtKey;
      return 0;
  }
}

LPARAM PackPoint(const QPoint& p) {
  return MAKELPARAM(static_cast<WORD>(static_cast<short>(p.x())), static_cast<WORD>(static_cast<short>(p.y())));
}

// WM_CONTEXTMENU's point when the menu is asked for from the keyboard.
const LPARAM kFromKeyboard = MAKELPARAM(0xFFFF, 0xFFFF);

// The menu key, or Shift+F10.
bool AsksForContextMenu(const QKeyEvent* key) {
  return key->key() == Qt::Key_Menu || (key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier);
}

}  // namespace

WindowHost::WindowHost(QWidget* widget, DWORD style, int id) : m_widget(widget), m_style(style), m_id(id) {
  LiveWindows().insert(widget);
  // Windows see every mouse movement over them, buttons down or not.
  widget->setMouseTracking(true);
  InstallHostAccessibility();
}

WindowHost::~WindowHost() {
  LiveWindows().erase(m_widget);
  if (m_wnd) m_wnd->m_hWnd = nullptr;
  if (m_permanent) m_permanent->m_hWnd = nullptr;
  m_wnd = nullptr;
}

void WindowHost::Retire() {
  LiveWindows().erase(m_widget);
  if (m_wnd) m_wnd->m_hWnd = nullptr;
  if (m_permanent) m_permanent->m_hWnd = nullptr;
  m_wnd = nullptr;
}

WindowHost* WindowHost::FromWidget(const QWidget* widget) {
  if (!widget || !LiveWindows().count(widget)) return nullptr;
  return dynamic_cast<WindowHost*>(const_cast<QWidget*>(widget));
}

BOOL IsWindow(HWND hwnd) { return WindowHost::FromWidget(hwnd) != nullptr; }

void WindowHost::Attach(CWnd* wnd) {
  if (m_wnd && m_wnd != wnd) m_wnd->m_hWnd = nullptr;
  m_wnd = wnd;
  if (wnd) wnd->m_hWnd = m_widget;
}

void WindowHost::Detach(CWnd* wnd) {
  if (m_wnd != wnd) return;
  wnd->m_hWnd = nullptr;
  m_wnd = m_permanent.get();
  if (m_wnd) m_wnd->m_hWnd = m_widget;
}

void WindowHost::AdoptPermanent(std::unique_ptr<CWnd> wnd) {
  m_permanent = std::move(wnd);
  Attach(m_permanent.get());
}

CWnd* WindowHost::Owner() const {
  if (m_ownerSet) return m_owner;
  return CWnd::FromHandle(m_widget->parentWidget());
}

void WindowHost::SetStyle(DWORD style) {
  const DWORD old = m_style;
  m_style = style;
  if (old != style) StyleChanged(old);
}

QAccessible::Role WindowHost::AccessibleRole() const {
  if (m_accessibleRole) return static_cast<QAccessible::Role>(m_accessibleRole);
  return ClassAccessibleRole();
}

void WindowHost::StyleChanged(DWORD oldStyle) {
  if ((oldStyle ^ m_style) & WS_DISABLED) m_widget->setEnabled(!(m_style & WS_DISABLED));
}

CString WindowHost::Text() const { return FromQString(m_widget->windowTitle()); }
void WindowHost::SetText(const CString& text) { m_widget->setWindowTitle(ToQString(text)); }

int WindowHost::DispatchDepth() { return g_dispatchDepth; }

bool WindowHost::KeyPressedLast() { return g_keyPressedLast; }

LRESULT WindowHost::Dispatch(UINT message, WPARAM wParam, LPARAM lParam) {
  DepthGuard depth;
  // The window may go while its message is handled: hold on to the facts.
  if (CWnd* wnd = m_wnd) return wnd->WindowProc(message, wParam, lParam);
  return DefaultProc(message, wParam, lParam);
}

WindowHost::Pending* WindowHost::Waiting(UINT message) {
  if (m_pending.empty()) return nullptr;
  Pending& p = m_pending.back();
  return p.message == message && !p.done ? &p : nullptr;
}

bool WindowHost::RunPendingDefault(UINT message, LRESULT* result) {
  Pending* p = Waiting(message);
  if (!p) return false;
  p->done = true;
  QEvent* event = p->event;
  const bool handled = BaseEvent(event);  // may add to m_pending: p is not used after this
  m_pending.back().result = handled;
  *result = 0;
  return true;
}

bool WindowHost::TakePendingDefault(UINT message) {
  Pending* p = Waiting(message);
  if (!p) return false;
  p->done = true;
  p->result = true;
  return true;
}

QEvent* WindowHost::PendingEvent(UINT message) {
  const Pending* p = Waiting(message);
  return p ? p->event : nullptr;
}

LRESULT WindowHost::DefaultProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_KEYDOWN)
    if (const auto* key = static_cast<const QKeyEvent*>(PendingEvent(WM_KEYDOWN)); key && AsksForContextMenu(key)) {
      TakePendingDefault(WM_KEYDOWN);
      return Dispatch(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(m_widget), kFromKeyboard);
    }
  if (message == WM_CONTEXTMENU) return DefaultContextMenu(wParam, lParam);
  LRESULT result = 0;
  if (RunPendingDefault(message, &result)) return result;
  switch (message) {
    case WM_GETFONT: return reinterpret_cast<LRESULT>(m_font);
    case WM_SETFONT:
      m_font = reinterpret_cast<CFont*>(wParam);
      m_widget->setFont(m_font ? m_font->GetQFont() : QFont());
      if (lParam) m_widget->update();
      return 0;
    case WM_SETICON: {
      HICON& slot = wParam == ICON_SMALL ? m_smallIcon : m_bigIcon;
      HICON old = slot;
      slot = reinterpret_cast<HICON>(lParam);
      if (m_widget->isWindow()) {
        // Qt keeps one icon of several sizes; the small one stands in for both
        // when it is the only one.
        QIcon icon;
        int largest = 0;
        for (HICON image : {m_smallIcon, m_bigIcon}) {
          if (!image) continue;
          icon.addPixmap(image->GetPixmap());
          largest = std::max(largest, image->Width());
        }
        // Docks and task switchers ask for more: the desktop's icon theme
        // holds the program's icon, under the program's name, in the sizes
        // they want.
        const QIcon theme = icon.isNull() ? QIcon() : QIcon::fromTheme(QCoreApplication::applicationName());
        for (const QSize& size : theme.availableSizes())
          if (size.width() > largest) icon.addPixmap(theme.pixmap(size));
        m_widget->setWindowIcon(icon);
      }
      return reinterpret_cast<LRESULT>(old);
    }
    case WM_SETTEXT: SetText(CString(reinterpret_cast<const char*>(lParam))); return TRUE;
    default: return 0;
  }
}

LRESULT WindowHost::DefaultContextMenu(WPARAM wParam, LPARAM lParam) {
  // The widget's own menu first (an edit box has one), then the parent's
  // turn, as far as the top-level window.
  bool shown = false;
  if (QEvent* pending = PendingEvent(WM_CONTEXTMENU)) {
    TakePendingDefault(WM_CONTEXTMENU);
    QPointer<QWidget> alive(m_widget);
    BaseEvent(pending);
    if (!alive) return 0;
    shown = pending->isAccepted();
    pending->accept();  // passed on here, not by Qt
  } else {
    // Passed on by a child, or asked from the keyboard: then where the caret
    // is, else in the middle.
    const bool keyboard = lParam == kFromKeyboard;
    QPoint at;
    if (keyboard) {
      const QRect caret = m_widget->inputMethodQuery(Qt::ImCursorRectangle).toRect();
      at = caret.isValid() ? caret.center() : m_widget->rect().center();
    } else {
      at = m_widget->mapFromGlobal(QPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
    }
    QContextMenuEvent asked(keyboard ? QContextMenuEvent::Keyboard : QContextMenuEvent::Mouse, at,
                            m_widget->mapToGlobal(at));
    QPointer<QWidget> alive(m_widget);
    BaseEvent(&asked);
    if (!alive) return 0;
    shown = asked.isAccepted();
  }
  if (shown || m_widget->isWindow()) return 0;
  WindowHost* parent = FromWidget(m_widget->parentWidget());
  return parent ? parent->Dispatch(WM_CONTEXTMENU, wParam, lParam) : 0;
}

void WindowHost::NotifyCommand(UINT code) {
  CWnd* target = Owner();
  if (!target) return;
  target->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(m_id), static_cast<WORD>(code)),
                      reinterpret_cast<LPARAM>(m_widget));
}

LRESULT WindowHost::NotifyParent(NMHDR* header) {
  header->hwndFrom = m_widget;
  header->idFrom = static_cast<std::uintptr_t>(m_id);
  CWnd* target = Owner();
  if (!target) return 0;
  return target->SendMessage(WM_NOTIFY, static_cast<WPARAM>(m_id), reinterpret_cast<LPARAM>(header));
}

MSG WindowHost::Message(UINT message, WPARAM wParam, LPARAM lParam, const QPoint& screen) const {
  MSG msg;
  msg.hwnd = m_widget;
  msg.message = message;
  msg.wParam = wParam;
  msg.lParam = lParam;
  msg.pt.x = screen.x();
  msg.pt.y = screen.y();
  return msg;
}

bool WindowHost::RelayPointer(QEvent* event, UINT message, LPARAM lParam, const QPoint& screen) {
  MSG msg = Message(message, 0, lParam, screen);
  QPointer<QWidget> alive(m_widget);
  RunPreTranslate(&msg);
  return alive ? BaseEvent(event) : true;
}

bool WindowHost::RunPreTranslate(MSG* msg) {
  // From the target up to its top-level window; any of them may eat it.
  for (QWidget* w = m_widget; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
    if (WindowHost* host = FromWidget(w)) {
      if (CWnd* wnd = host->Wnd()) {
        QPointer<QWidget> alive(m_widget);
        if (wnd->PreTranslateMessage(msg)) return true;
        if (!alive) return true;  // the window went away: nothing left to dispatch to
      }
    }
  }
  return false;
}

void WindowHost::SendSetCursor(UINT mouseMessage) {
  CursorTarget target(m_widget);
  const LRESULT set = Dispatch(WM_SETCURSOR, reinterpret_cast<WPARAM>(m_widget), MAKELPARAM(HTCLIENT, mouseMessage));
  // FALSE: the window's class cursor.
  if (!set && target.Alive() && !target.Applied()) {
    if (ClassCursor() == Qt::ArrowCursor) m_widget->unsetCursor();
    else m_widget->setCursor(ClassCursor());
  }
}

bool WindowHost::HandleInput(QEvent* event, UINT message, WPARAM wParam, LPARAM lParam) {
  if (WindowHost* top = FromWidget(m_widget->window()); top && top->InputBlocked()) {
    event->accept();
    return true;
  }
  QPointer<QWidget> alive(m_widget);
  const bool mouse = message >= WM_MOUSEMOVE && message <= WM_MBUTTONUP;
  if (message == WM_KEYDOWN) g_keyPressedLast = true;
  else if (message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN)
    g_keyPressedLast = false;
  const bool seen = g_passedOn.Is(event);
  g_passedOn = {};
  if (!seen) {
    MSG msg = Message(message, wParam, lParam,
                      mouse ? static_cast<QMouseEvent*>(event)->globalPosition().toPoint() : QCursor::pos());
    const bool eaten = RunPreTranslate(&msg);
    if (!alive) return true;
    if (eaten) {
      event->accept();
      return true;
    }
  }
  if (message == WM_MOUSEMOVE || message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN) {
    SendSetCursor(message);
    if (!alive) return true;
  }
  m_pending.push_back({message, event, false, false});
  Dispatch(message, wParam, lParam);
  if (!alive) return true;
  const Pending p = m_pending.back();
  m_pending.pop_back();
  // A window's mouse messages are its own: they never travel to the parent.
  if (mouse || !p.done) {
    event->accept();
    return true;
  }
  // Qt hands it on to the parent next, a window's children at most.
  if (!event->isAccepted() && !m_widget->isWindow())
    g_passedOn = {event, static_cast<QInputEvent*>(event)->timestamp(), event->type()};
  return p.result;
}

bool WindowHost::HandleEvent(QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseMove: {
      auto* e = static_cast<QMouseEvent*>(event);
      return HandleInput(event, WM_MOUSEMOVE, MouseFlags(e), PackPoint(e->position().toPoint()));
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease: {
      auto* e = static_cast<QMouseEvent*>(event);
      const bool press = event->type() != QEvent::MouseButtonRelease;
      UINT message = 0;
      if (e->button() == Qt::LeftButton) message = press ? WM_LBUTTONDOWN : WM_LBUTTONUP;
      else if (e->button() == Qt::RightButton) message = press ? WM_RBUTTONDOWN : WM_RBUTTONUP;
      else if (e->button() == Qt::MiddleButton) message = press ? WM_MBUTTONDOWN : WM_MBUTTONUP;
      if (!message) return BaseEvent(event);
      return HandleInput(event, message, MouseFlags(e), PackPoint(e->position().toPoint()));
    }
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
      auto* e = static_cast<QKeyEvent*>(event);
      const UINT message = event->type() == QEvent::KeyPress ? WM_KEYDOWN : WM_KEYUP;
      return HandleInput(event, message, static_cast<WPARAM>(VirtualKey(e->key())), 1);
    }
    case QEvent::ContextMenu: {
      // The layer makes its own from the keys (WM_KEYDOWN's default), on
      // every platform alike.
      auto* e = static_cast<QContextMenuEvent*>(event);
      event->accept();  // never Qt's to pass on to the parent
      if (e->reason() == QContextMenuEvent::Keyboard && e->spontaneous()) return true;
      if (WindowHost* top = FromWidget(m_widget->window()); top && top->InputBlocked()) return true;
      QPointer<QWidget> alive(m_widget);
      m_pending.push_back({WM_CONTEXTMENU, event, false, false});
      const bool keyboard = e->reason() == QContextMenuEvent::Keyboard;
      Dispatch(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(m_widget),
               keyboard ? kFromKeyboard : PackPoint(e->globalPos()));
      if (alive) m_pending.pop_back();
      return true;
    }
    case QEvent::Enter: {
      // Qt may fold the pointer's arrival (a jump into the window from
      // outside) into this event alone: what watches the mouse sees it as
      // the movement it is.
      const QPoint at = static_cast<QEnterEvent*>(event)->position().toPoint();
      return RelayPointer(event, WM_MOUSEMOVE, PackPoint(at), m_widget->mapToGlobal(at));
    }
    case QEvent::Leave:
      // What watches the mouse through PreTranslateMessage (tool tips) learns
      // that the pointer has gone; the window's own handling is Qt's.
      return RelayPointer(event, WM_MOUSELEAVE, 0, QCursor::pos());
    case QEvent::Paint:
    case QEvent::Resize:
    case QEvent::Close: {
      UINT message = WM_PAINT;
      LPARAM lParam = 0;
      if (event->type() == QEvent::Resize) {
        message = WM_SIZE;
        const QSize s = static_cast<QResizeEvent*>(event)->size();
        lParam = MAKELPARAM(static_cast<WORD>(s.width()), static_cast<WORD>(s.height()));
      } else if (event->type() == QEvent::Close) {
        message = WM_CLOSE;
      }
      QPointer<QWidget> alive(m_widget);
      m_pending.push_back({message, event, false, false});
      Dispatch(message, message == WM_SIZE ? SIZE_RESTORED : 0, lParam);
      if (!alive) return true;
      const Pending p = m_pending.back();
      m_pending.pop_back();
      if (!p.done) {
        // Handled here: a close box that the window object keeps shut stays shut.
        if (event->type() == QEvent::Close) event->ignore();
        return true;
      }
      return p.result;
    }
    default: return BaseEvent(event);
  }
}
