#pragma once
// What assistive technology (a screen reader) is told about a window: its
// name, its role and its description (a tool tip's text). The layer works both out for itself: a caption, the
// static label before a field in its dialog, the kind of control. These
// calls annotate a window where only the program knows better.
#include "platform/text/CString.h"
#include "platform/ui/Messages.h"

// Roles, numbered as the accessibility interfaces number them: the one the
// program names.
inline constexpr DWORD ROLE_SYSTEM_LINK = 0x1E;

// Surrounding blanks are dropped; an empty name gives the window back the
// one the layer works out. FALSE when hwnd is not a window.
BOOL SetAccessibleName(HWND hwnd, const CString& name);
// Read after the name; an empty one says nothing more.
BOOL SetAccessibleDescription(HWND hwnd, const CString& description);
// For the windows that the layer draws itself (static controls, up-down
// controls); 0 gives back the role of the window's kind.
BOOL SetAccessibleRole(HWND hwnd, DWORD role);
