#pragma once
// The application object: start-up runs InitInstance; a FALSE result ends
// the program once InitInstance has returned (the dialog it ran has closed).
#include <memory>

#include "platform/gfx/Icon.h"
#include "platform/text/CString.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/Wnd.h"

class CWinApp {
 public:
  explicit CWinApp(LPCTSTR appName = nullptr);
  virtual ~CWinApp();
  CWinApp(const CWinApp&) = delete;
  CWinApp& operator=(const CWinApp&) = delete;

  virtual BOOL InitInstance() { return TRUE; }
  virtual int ExitInstance() { return 0; }
  // Remembers the name; the program keeps nothing under it.
  void SetRegistryKey(LPCTSTR key) { m_strRegistryKey = CString(key); }
  HCURSOR LoadStandardCursor(LPCTSTR name) const { return ::LoadCursor(nullptr, name); }
  HICON LoadIcon(UINT id) const { return ::LoadIcon(id); }

  CWnd* m_pMainWnd = nullptr;
  CString m_strRegistryKey;
  // The program's name, as the program gives it: the caption of message
  // boxes without one.
  CString m_strAppName;
  // The language of the program's interface ("cs"), as the program gives
  // it: Qt's own texts (standard buttons, context menus, the file dialog)
  // speak it whatever the user's locale. Empty: Qt's English.
  CString m_strLanguage;
  // The desktop entry that starts the program (its file name without
  // ".desktop"), so that the desktop can tie the program's windows to it.
  CString m_strDesktopEntry;

  // Makes the QApplication, runs InitInstance and, when it returns TRUE,
  // Qt's event loop until the last window closes; the process's exit code.
  // A termination signal or the end of the session closes every window the
  // ordinary way (SessionEnd.h); a signal then ends the process as its own.
  int Run(int argc, char** argv);
  // Settles the QApplication with the program: the language, the desktop
  // entry, and the C library's numbers back to the C conventions the code
  // is written for (making the QApplication set the user's). Run does it;
  // tests that make their own QApplication call it.
  void InitQtApplication();

 private:
  // Qt's translation while the application object lives.
  struct QtLanguage;
  std::unique_ptr<QtLanguage> m_qtLanguage;
};

CWinApp* AfxGetApp();
// The application's name; the executable's name when the program gives none
// (or has no application object).
CString AfxGetAppName();

// The common controls and control containers need no set-up here.
inline void InitCommonControls() {}
inline BOOL AfxEnableControlContainer() { return TRUE; }
