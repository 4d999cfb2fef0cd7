#include "platform/ui/WinApp.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <clocale>

#include "platform/ui/SessionEnd.h"
#include "platform/ui/qt/QtText.h"

namespace {

// The one application object, as the system has it.
CWinApp* g_app = nullptr;

// Qt 6 asks for the file dialog's type names ("Folder") under the context
// QAbstractFileIconProvider, where catalogs made for older Qt do not have
// them yet; they still hold them under QFileDialog.
class FileTypeNames : public QTranslator {
 public:
  explicit FileTypeNames(const QTranslator& catalog) : m_catalog(catalog) {}
  bool isEmpty() const override { return false; }
  QString translate(const char* context, const char* sourceText, const char* disambiguation, int n) const override {
    if (qstrcmp(context, "QAbstractFileIconProvider") != 0) return {};
    return m_catalog.translate("QFileDialog", sourceText, disambiguation, n);
  }

 private:
  const QTranslator& m_catalog;
};

}  // namespace

struct CWinApp::QtLanguage {
  QTranslator translation;
  FileTypeNames fileTypeNames{translation};
  QLocale previousDefault;
  ~QtLanguage() { QLocale::setDefault(previousDefault); }
};

CWinApp::CWinApp(LPCTSTR appName) {
  if (appName) m_strAppName = CString(appName);
  g_app = this;
}

CWinApp::~CWinApp() {
  if (g_app == this) g_app = nullptr;
}

void CWinApp::InitQtApplication() {
  // atof and printf read and write "2.25" whatever the user's locale. Qt
  // keeps its own numbers apart from the C library's.
  std::setlocale(LC_NUMERIC, "C");
  if (!m_strDesktopEntry.IsEmpty()) QGuiApplication::setDesktopFileName(ToQString(m_strDesktopEntry));
  if (m_strLanguage.IsEmpty() || m_qtLanguage) return;
  const QLocale language(ToQString(m_strLanguage));
  auto qt = std::make_unique<QtLanguage>();
  // Without the translation Qt's texts stay English: nothing to tell anyone.
  if (!qt->translation.load(language, QStringLiteral("qtbase"), QStringLiteral("_"),
                            QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
      !QCoreApplication::installTranslator(&qt->translation))
    return;
  QCoreApplication::installTranslator(&qt->fileTypeNames);
  // Dates and sizes in Qt's dialogs follow the language too.
  QLocale::setDefault(language);
  m_qtLanguage = std::move(qt);
}

CWinApp* AfxGetApp() { return g_app; }

CString AfxGetAppName() {
  if (g_app && !g_app->m_strAppName.IsEmpty()) return g_app->m_strAppName;
  // A program that gives no name goes by its executable's.
  return FromQString(QCoreApplication::applicationName());
}

int CWinApp::Run(int argc, char** argv) {
  int exitCode = 0;
  int endingSignal = 0;
  {
    QApplication qt(argc, argv);
    InitQtApplication();
    SessionEndWatch sessionEnd;
    if (InitInstance()) QApplication::exec();
    exitCode = ExitInstance();
    // Qt's translation goes with the QApplication it was given to.
    m_qtLanguage.reset();
    endingSignal = sessionEnd.Signal();
  }
  // Everything is kept and let go: whoever sent the signal learns that it
  // ended the program.
  if (endingSignal) EndBySignal(endingSignal);
  return exitCode;
}
