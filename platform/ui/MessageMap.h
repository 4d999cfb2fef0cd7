#pragma once
// Message maps: a small typed table per window class, chained to the table of
// its base class. An entry binds a message (or a control's notification) to a
// member function; the function's own signature tells how the message's
// parameters are unpacked, so a mismatch does not compile.
//
// A class with handlers declares
//   static const MessageMap* GetThisMessageMap();
//   const MessageMap* GetMessageMap() const override { return GetThisMessageMap(); }
// and defines the table:
//   const MessageMap* CMyDlg::GetThisMessageMap() {
//     static const MessageEntry entries[] = {
//         MapMessage<&CMyDlg::OnSize>(WM_SIZE),
//         MapCommand<&CMyDlg::OnGenerate>(1464),
//     };
//     static const MessageMap map{&CDialog::GetThisMessageMap, entries};
//     return &map;
//   }
#include <span>
#include <type_traits>

#include "platform/gfx/Geometry.h"
#include "platform/ui/Messages.h"

class CWnd;

struct MessageEntry {
  UINT message;  // the message, WM_REFLECT_BASE + message for reflected entries
  UINT code;     // notification code of WM_COMMAND and WM_NOTIFY entries
  UINT id;       // control identifier of WM_COMMAND and WM_NOTIFY entries
  // Runs the handler; false when the handler leaves the message to others
  // (a reflected notification whose handler returns FALSE).
  bool (*call)(CWnd* self, WPARAM wParam, LPARAM lParam, LRESULT* result);
};

struct MessageMap {
  const MessageMap* (*base)();  // nullptr ends the chain
  std::span<const MessageEntry> entries;
};

// The entry that handles a message, searched from the class up to its bases.
const MessageEntry* FindMessageEntry(const MessageMap* map, UINT message, UINT code, UINT id);

// The window object of a handle (defined with CWnd).
CWnd* WndFromHandle(HWND hwnd);

namespace msgmap_detail {

template <class F>
struct Member;
template <class C, class R, class... A>
struct Member<R (C::*)(A...)> {
  using Class = C;
  using Result = R;
};

template <class F, class... A>
inline constexpr bool kTakes = std::is_invocable_v<F, typename Member<F>::Class*, A...>;

template <auto F>
bool CallMessage(CWnd* self, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  using M = Member<decltype(F)>;
  auto* obj = static_cast<typename M::Class*>(self);
  using Fn = decltype(F);
  if constexpr (std::is_invocable_v<Fn, typename M::Class*>) {
    // WM_PAINT and other messages without parameters.
    (obj->*F)();
    *result = 0;
  } else if constexpr (std::is_same_v<Fn, void (M::Class::*)(UINT, CPoint)>) {
    // Mouse messages: key flags and the pointer in client coordinates.
    (obj->*F)(static_cast<UINT>(wParam), CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
    *result = 0;
  } else if constexpr (std::is_same_v<Fn, void (M::Class::*)(UINT, int, int)>) {
    // WM_SIZE: type and the new client size.
    (obj->*F)(static_cast<UINT>(wParam), LOWORD(static_cast<std::uintptr_t>(lParam)),
              HIWORD(static_cast<std::uintptr_t>(lParam)));
    *result = 0;
  } else if constexpr (std::is_same_v<Fn, void (M::Class::*)(CWnd*, CPoint)>) {
    // WM_CONTEXTMENU: the window asked in and the point in screen coordinates.
    (obj->*F)(WndFromHandle(reinterpret_cast<HWND>(wParam)), CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
    *result = 0;
  } else if constexpr (std::is_same_v<Fn, BOOL (M::Class::*)(CWnd*, UINT, UINT)>) {
    // WM_SETCURSOR: the window under the pointer, hit test and mouse message.
    *result = (obj->*F)(WndFromHandle(reinterpret_cast<HWND>(wParam)), LOWORD(static_cast<std::uintptr_t>(lParam)),
                        HIWORD(static_cast<std::uintptr_t>(lParam)));
  } else if constexpr (std::is_same_v<Fn, int (M::Class::*)(LPCREATESTRUCT)>) {
    *result = (obj->*F)(reinterpret_cast<LPCREATESTRUCT>(lParam));
  } else if constexpr (std::is_same_v<Fn, LRESULT (M::Class::*)(WPARAM, LPARAM)>) {
    *result = (obj->*F)(wParam, lParam);
  } else {
    static_assert(sizeof(Fn) == 0, "no way to unpack a message for this handler's signature");
  }
  return true;
}

template <auto F>
bool CallCommand(CWnd* self, WPARAM, LPARAM, LRESULT* result) {
  using M = Member<decltype(F)>;
  (static_cast<typename M::Class*>(self)->*F)();
  *result = 0;
  return true;
}

template <auto F>
bool CallNotify(CWnd* self, WPARAM, LPARAM lParam, LRESULT* result) {
  using M = Member<decltype(F)>;
  auto* obj = static_cast<typename M::Class*>(self);
  auto* header = reinterpret_cast<NMHDR*>(lParam);
  if constexpr (std::is_same_v<typename M::Result, BOOL>) {
    // The handler's result tells whether the notification stops here.
    return (obj->*F)(header, result) != FALSE;
  } else {
    (obj->*F)(header, result);
    return true;
  }
}

}  // namespace msgmap_detail

// A window message, unpacked by the handler's signature: void() for
// WM_PAINT, void(UINT flags, CPoint) for mouse messages, void(UINT, int cx,
// int cy) for WM_SIZE, void(CWnd*, CPoint screen) for WM_CONTEXTMENU,
// BOOL(CWnd*, UINT hitTest, UINT message) for WM_SETCURSOR,
// int(LPCREATESTRUCT) for WM_CREATE, LRESULT(WPARAM, LPARAM) for anything
// else.
template <auto F>
constexpr MessageEntry MapMessage(UINT message) {
  return {message, 0, 0, &msgmap_detail::CallMessage<F>};
}

// A control's WM_COMMAND notification (a click by default): void().
template <auto F>
constexpr MessageEntry MapCommand(UINT id, UINT code = BN_CLICKED) {
  return {WM_COMMAND, code, id, &msgmap_detail::CallCommand<F>};
}

// A control's WM_NOTIFY: void(NMHDR*, LRESULT*).
template <auto F>
constexpr MessageEntry MapNotify(UINT code, UINT id) {
  return {WM_NOTIFY, code, id, &msgmap_detail::CallNotify<F>};
}

// A notification of the control itself, offered to its own class before its
// parent sees it. A handler returning BOOL decides: TRUE keeps it from the
// parent, FALSE lets the parent have it too. A void handler always keeps it.
template <auto F>
constexpr MessageEntry MapNotifyReflect(UINT code) {
  return {WM_REFLECT_BASE + WM_NOTIFY, code, 0, &msgmap_detail::CallNotify<F>};
}

// A command of the control itself (e.g. BN_CLICKED), offered to its class first.
template <auto F>
constexpr MessageEntry MapCommandReflect(UINT code) {
  return {WM_REFLECT_BASE + WM_COMMAND, code, 0, &msgmap_detail::CallCommand<F>};
}
