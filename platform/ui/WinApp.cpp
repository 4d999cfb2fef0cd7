#include "platform/ui/WinApp.h"

#include <QApplication>

#include "platform/ui/qt/QtText.h"

namespace {

// The one application object, as the system has it.
CWinApp* g_app = nullptr;

}  // namespace

CWinApp::CWinApp(LPCTSTR appName) {
  if (appName) m_strAppName = CString(appName);
  g_app = this;
}

CWinApp::~CWinApp() {
  if (g_app == this) g_app = nullptr;
}

CWinApp* AfxGetApp() { return g_app; }

CString AfxGetAppName() {
  if (g_app && !g_app->m_strAppName.IsEmpty()) return g_app->m_strAppName;
  // A program that gives no name goes by its executable's.
  return FromQString(QCoreApplication::applicationName());
}

int CWinApp::Run(int argc, char** argv) {
  QApplication qt(argc, argv);
  if (m_strAppName.IsEmpty()) m_strAppName = FromQString(QCoreApplication::applicationName());
  if (!InitInstance()) return ExitInstance();
  QApplication::exec();
  return ExitInstance();
}
