/*
 * Forwards a window's accessible name and description to its widget, and its role to its window
 * host; each call returns FALSE without one.
 */
#include "platform/ui/Accessibility.h"

#include "platform/ui/qt/QtText.h"
#include "platform/ui/qt/WindowHost.h"

BOOL SetAccessibleName(HWND hwnd, const CString& name) {
  if (!IsWindow(hwnd)) return FALSE;
  // Only the name is trimmed; the description is passed on as given.
  hwnd->setAccessibleName(ToQString(name).trimmed());
  return TRUE;
}

BOOL SetAccessibleDescription(HWND hwnd, const CString& description) {
  if (!IsWindow(hwnd)) return FALSE;
  hwnd->setAccessibleDescription(ToQString(description));
  return TRUE;
}

BOOL SetAccessibleRole(HWND hwnd, DWORD role) {
  WindowHost* host = WindowHost::FromWidget(hwnd);
  if (!host) return FALSE;
  host->SetAccessibleRole(role);
  return TRUE;
}
