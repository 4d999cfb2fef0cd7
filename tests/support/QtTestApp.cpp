#include "tests/support/QtTestApp.h"

#include <QApplication>

void EnsureQtTestApp() {
  if (QApplication::instance()) return;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "quilra_tests";
  static char* argv[] = {name, nullptr};
  static QApplication app(argc, argv);
}
