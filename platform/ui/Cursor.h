#pragma once
// Cursors: shared system shapes, set on the window under the pointer while it
// answers WM_SETCURSOR.
#include "platform/WinTypes.h"
#include "platform/ui/Messages.h"

// A shape of the window system, known only to the window layer.
struct CursorShape;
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
