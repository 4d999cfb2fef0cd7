/*
 * SystemServices() returns the installed replacement if there is one, otherwise a
 * RealSystemServices made on first use. The free functions here all forward through it, so
 * installing a replacement redirects every one of them.
 */
#include "platform/ui/SystemServices.h"

#include <string_view>

#include "platform/ui/WinApp.h"
#include "platform/ui/qt/RealSystemServices.h"

namespace {

// Not owned: SetSystemServices only swaps the pointer.
CSystemServices* g_installed = nullptr;

}  // namespace

CSystemServices& SystemServices() {
  static RealSystemServices real;
  return g_installed ? *g_installed : real;
}

CSystemServices* SetSystemServices(CSystemServices* services) {
  CSystemServices* previous = g_installed;
  g_installed = services;
  return previous;
}

DWORD GetTickCount() { return SystemServices().TickCount(); }

// 0x8000 stored in a short sets the sign bit, so the result is negative while the key is down.
short GetKeyState(int virtualKey) { return SystemServices().IsKeyDown(virtualKey) ? static_cast<short>(0x8000) : 0; }

BOOL GetCursorPos(LPPOINT point) {
  if (!point) return FALSE;
  *point = SystemServices().CursorPos();
  return TRUE;
}

// helpId is ignored, and an empty PathName is passed as the insert.
int AfxMessageBox(LPCTSTR text, UINT type, UINT) { return AfxMessageBox(text, type, PathName()); }

int AfxMessageBox(LPCTSTR text, UINT type, const PathName& insert) {
  CWinApp* app = AfxGetApp();
  // The owner stays null while there is no application object or main window.
  HWND owner = app && app->m_pMainWnd ? app->m_pMainWnd->m_hWnd : nullptr;
  return SystemServices().MessageBox(owner, CString(text), AfxGetAppName(), type, insert);
}

std::intptr_t ShellExecuteA(HWND, LPCSTR verb, LPCSTR file, LPCSTR, LPCSTR, int) {
  constexpr std::intptr_t kFailed = 2;  // "file not found"
  // Any value above 32 counts as success under the system's convention.
  constexpr std::intptr_t kDone = 42;
  if (!file || !*file) return kFailed;
  if (verb && std::string_view(verb) != "open") return kFailed;
  return SystemServices().Open(CString(file)) ? kDone : kFailed;
}
