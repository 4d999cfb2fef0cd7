#pragma once
// Cursors: shared system shapes, set on the window under the pointer while it
// answers WM_SETCURSOR.
#include <QPointer>
#include <QWidget>

#include "platform/WinTypes.h"
#include "platform/ui/Messages.h"

struct CursorShape {
  Qt::CursorShape shape;
};
using HCURSOR = const CursorShape*;

// Resource names of the system cursors, numbers in a pointer as the system
// passes them.
inline const LPCTSTR IDC_ARROW = reinterpret_cast<LPCTSTR>(std::uintptr_t{32512});
inline const LPCTSTR IDC_IBEAM = reinterpret_cast<LPCTSTR>(std::uintptr_t{32513});
inline const LPCTSTR IDC_WAIT = reinterpret_cast<LPCTSTR>(std::uintptr_t{32514});
inline const LPCTSTR IDC_HAND = reinterpret_cast<LPCTSTR>(std::uintptr_t{32649});

// A system cursor (the instance must be null); shared, never destroyed. Null
// for an unknown name.
HCURSOR LoadCursor(HINSTANCE instance, LPCTSTR name);
// Shows the cursor over the window that is answering WM_SETCURSOR (or the
// window under the pointer); returns the previous one.
HCURSOR SetCursor(HCURSOR cursor);

// The window whose WM_SETCURSOR is being answered, for SetCursor.
class CursorTarget {
 public:
  explicit CursorTarget(QWidget* widget);
  ~CursorTarget();
  CursorTarget(const CursorTarget&) = delete;
  CursorTarget& operator=(const CursorTarget&) = delete;
  bool Alive() const { return !m_widget.isNull(); }
  // Whether SetCursor was called while this was the target.
  bool Applied() const { return m_applied; }

 private:
  friend HCURSOR SetCursor(HCURSOR);
  QPointer<QWidget> m_widget;
  CursorTarget* m_previous;
  bool m_applied = false;
};
