#include "app/QuilraApp.h"

#include "app/QuilraDlg.h"
#include "platform/registry/RegistryStore.h"
#include "settings/SettingsKeys.h"

BOOL CQuilraApp::InitInstance() {
  InitCommonControls();
  CWinApp::InitInstance();
  AfxEnableControlContainer();
  SetRegistryKey("Local AppWizard-Generated Applications");
  SetRegistryFolder(kSettingsFolder);

  CQuilraDlg dlg;
  m_pMainWnd = &dlg;
  dlg.DoModal();
  m_pMainWnd = nullptr;
  // The dialog was the program: end instead of entering a loop of our own.
  return FALSE;
}
