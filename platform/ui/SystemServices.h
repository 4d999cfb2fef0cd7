#pragma once
// Everything that reaches outside the process goes through one replaceable
// interface: the clock, the keyboard and the pointer, the screen's pixels,
// message boxes, the Save As dialog and the shell. The real one uses Qt and
// the system; tests install a scripted one.
#include <ctime>
#include <memory>
#include <optional>

#include "platform/files/PathName.h"
#include "platform/gfx/Color.h"
#include "platform/gfx/Geometry.h"
#include "platform/text/CString.h"
#include "platform/ui/Messages.h"

// Message box types and results.
inline constexpr UINT MB_OK = 0x00000000;
inline constexpr UINT MB_ICONSTOP = 0x00000010;
inline constexpr UINT MB_ICONERROR = MB_ICONSTOP;
inline constexpr UINT MB_ICONEXCLAMATION = 0x00000030;
inline constexpr UINT MB_ICONWARNING = MB_ICONEXCLAMATION;
inline constexpr UINT MB_ICONINFORMATION = 0x00000040;
inline constexpr UINT MB_ICONMASK = 0x000000F0;

class CSystemServices {
 public:
  virtual ~CSystemServices() = default;

  virtual std::time_t Time() = 0;
  // Milliseconds since the system started; wraps after 49.7 days.
  virtual DWORD TickCount() = 0;
  // Whether a virtual key is down as of the message being handled.
  virtual bool IsKeyDown(int virtualKey) = 0;
  virtual CPoint CursorPos() = 0;
  // What the screen shows at a point in screen coordinates.
  virtual COLORREF ScreenPixel(CPoint screenPoint) = 0;
  // Modal; returns IDOK for the one button. owner may be null. Given a
  // path, %1 in text stands for it: spelled as the system spells it, which
  // the code page may not hold, it is put in only where the text is shown.
  virtual int MessageBox(HWND owner, const CString& text, const CString& caption, UINT type,
                         const PathName& insert) = 0;
  // The path the user chose, as the system spells it, or nothing when
  // cancelled. Asks before an existing file is replaced when
  // overwritePrompt is set.
  virtual std::optional<PathName> SaveFileName(HWND owner, const CString& initialName, bool overwritePrompt) = 0;
  // Opens a document or address with the desktop's handler; false on failure.
  virtual bool Open(const CString& target) = 0;
};

// The interface in force; the real one until another is installed.
CSystemServices& SystemServices();
// Installs a replacement (null puts the real one back); returns the one
// that was installed before, which the caller keeps alive as long as needed.
CSystemServices* SetSystemServices(CSystemServices* services);

// Free functions of the system, on top of the interface.
DWORD GetTickCount();
// Negative (high bit set) when the key is down.
short GetKeyState(int virtualKey);
BOOL GetCursorPos(LPPOINT point);
int AfxMessageBox(LPCTSTR text, UINT type = MB_OK, UINT helpId = 0);
// With %1 in text standing for a path (see CSystemServices::MessageBox).
int AfxMessageBox(LPCTSTR text, UINT type, const PathName& insert);
// Opens file with the shell's verb ("open" is the only one known); returns a
// value above 32 on success, as the system does.
std::intptr_t ShellExecuteA(HWND owner, LPCSTR verb, LPCSTR file, LPCSTR parameters, LPCSTR directory, int showCommand);
