#include "app/QuilraApp.h"

#include "QuilraVersion.h"  // made by CMake
#include "app/QuilraDlg.h"
#include "platform/registry/RegistryStore.h"
#include "settings/SettingsKeys.h"

CQuilraApp::CQuilraApp() : CWinApp(g_strAppName) {
  // Czech whatever the user's locale, Qt's own texts included.
  m_strLanguage = "cs";
  m_strDesktopEntry = quilra::kAppId;
}

BOOL CQuilraApp::InitInstance() {
  InitCommonControls();
  CWinApp::InitInstance();
  AfxEnableControlContainer();
  SetRegistryKey("Local AppWizard-Generated Applications");
  SetRegistryFolder(quilra::kSettingsFolder);

  CQuilraDlg dlg;
  m_pMainWnd = &dlg;
  dlg.DoModal();
  m_pMainWnd = nullptr;
  // The dialog was the program: end instead of entering a loop of our own.
  return FALSE;
}
