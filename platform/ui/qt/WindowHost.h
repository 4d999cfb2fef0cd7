#pragma once
// The Qt side of a window: a widget that turns its events into messages for
// the attached window object and keeps what the system keeps about a window
// (style, identifier, owner, font, icon, accessible role). Default processing of a message
// that came from a Qt event runs the widget's own handling of that event.
#include <QAccessible>
#include <QEvent>
#include <QWidget>
#include <memory>
#include <utility>
#include <vector>

#include "platform/ui/Wnd.h"

class WindowHost {
 public:
  WindowHost(QWidget* widget, DWORD style, int id);
  virtual ~WindowHost();
  WindowHost(const WindowHost&) = delete;
  WindowHost& operator=(const WindowHost&) = delete;

  static WindowHost* FromWidget(const QWidget* widget);
  QWidget* Widget() const { return m_widget; }

  CWnd* Wnd() const { return m_wnd; }
  // Makes wnd the receiver of the messages; the previous receiver lets go.
  void Attach(CWnd* wnd);
  void Detach(CWnd* wnd);
  // An object made with the window (for template controls) that receives
  // its messages while no other object has subclassed it.
  void AdoptPermanent(std::unique_ptr<CWnd> wnd);
  CWnd* Permanent() const { return m_permanent.get(); }

  DWORD Style() const { return m_style; }
  void SetStyle(DWORD style);
  int Id() const { return m_id; }
  CWnd* Owner() const;
  void SetOwner(CWnd* owner) {
    m_owner = owner;
    m_ownerSet = true;
  }
  CFont* Font() const { return m_font; }
  // A disabled top-level window takes no input but keeps its look (Qt would
  // grey every child of a disabled window).
  bool InputBlocked() const { return m_inputBlocked; }
  void SetInputBlocked(bool blocked) { m_inputBlocked = blocked; }
  HICON Icon(bool big) const { return big ? m_bigIcon : m_smallIcon; }
  // What assistive technology is told the window is: the program's
  // annotation, else the role of the window's kind. NoRole leaves the
  // window to Qt's own accessible interface for its widget.
  QAccessible::Role AccessibleRole() const;
  void SetAccessibleRole(DWORD role) { m_accessibleRole = role; }

  // Runs a message through the attached object's map (or the defaults).
  LRESULT Dispatch(UINT message, WPARAM wParam, LPARAM lParam);
  // The control's own processing of a message: the Qt default of the event
  // being handled, or what the control does with a message of its own.
  virtual LRESULT DefaultProc(UINT message, WPARAM wParam, LPARAM lParam);

  // Window text in the code page.
  virtual CString Text() const;
  virtual void SetText(const CString& text);

  // Sends WM_COMMAND with a notification code to the window that gets this
  // control's notifications.
  void NotifyCommand(UINT code);
  // Sends WM_NOTIFY; header's fields are filled in here.
  LRESULT NotifyParent(NMHDR* header);

  // Ends the window's life as a window at once (its handle is no longer
  // valid, its objects let go) while the widget waits for deferred deletion.
  void Retire();

  // How many messages are being handled right now, nested ones included.
  static int DispatchDepth();
  // Whether the last key or mouse button pressed in any window was a key.
  static bool KeyPressedLast();

  // Called from the widget's event(): the whole translation.
  bool HandleEvent(QEvent* event);

 protected:
  // The widget's own event handling (its base class's event()).
  virtual bool BaseEvent(QEvent* event) = 0;
  // A style bit changed: controls adjust their widget.
  virtual void StyleChanged(DWORD oldStyle);
  // The cursor over the window when its class does not set one.
  virtual Qt::CursorShape ClassCursor() const { return Qt::ArrowCursor; }
  // The role of windows the layer draws itself; NoRole for Qt's widgets.
  virtual QAccessible::Role ClassAccessibleRole() const { return QAccessible::NoRole; }
  // Whether the Qt event behind the message being dispatched still waits for
  // its default processing; runs it when asked.
  bool RunPendingDefault(UINT message, LRESULT* result);
  // Marks the Qt event behind the message as handled without running Qt's
  // own handling of it; false when there is none.
  bool TakePendingDefault(UINT message);
  // The Qt event behind the message being dispatched while it still waits
  // for its default processing; null when there is none.
  QEvent* PendingEvent(UINT message);

 private:
  // WM_CONTEXTMENU's default: the widget's own menu, else the parent's turn.
  LRESULT DefaultContextMenu(WPARAM wParam, LPARAM lParam);
  bool HandleInput(QEvent* event, UINT message, WPARAM wParam, LPARAM lParam);
  // The window's message as PreTranslateMessage sees it.
  MSG Message(UINT message, WPARAM wParam, LPARAM lParam, const QPoint& screen) const;
  // Shows PreTranslateMessage the pointer coming or going, then lets Qt
  // handle event.
  bool RelayPointer(QEvent* event, UINT message, LPARAM lParam, const QPoint& screen);
  bool RunPreTranslate(MSG* msg);
  void SendSetCursor(UINT mouseMessage);

  struct Pending {
    UINT message;
    QEvent* event;
    bool done;
    bool result;
  };
  // The last event being dispatched as message, while its default
  // processing waits; null otherwise.
  Pending* Waiting(UINT message);

  QWidget* m_widget;
  CWnd* m_wnd = nullptr;
  std::unique_ptr<CWnd> m_permanent;
  std::vector<Pending> m_pending;
  DWORD m_style;
  int m_id;
  CWnd* m_owner = nullptr;
  bool m_ownerSet = false;
  CFont* m_font = nullptr;
  bool m_inputBlocked = false;
  HICON m_smallIcon = nullptr;
  HICON m_bigIcon = nullptr;
  DWORD m_accessibleRole = 0;
};

// A Qt widget class made into a window.
template <class W>
class HostWidget : public W, public WindowHost {
 public:
  template <class... A>
  HostWidget(DWORD style, int id, A&&... args) : W(std::forward<A>(args)...), WindowHost(this, style, id) {}

 protected:
  bool event(QEvent* e) override { return HandleEvent(e); }
  bool BaseEvent(QEvent* e) override { return W::event(e); }
};
