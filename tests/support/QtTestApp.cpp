/*
 * Creates one QApplication on demand, and has a gtest environment delete it in TearDown, after the
 * tests and before the exit handlers run.
 */
#include "tests/support/QtTestApp.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>
#include <QWindow>

#include "platform/ui/Wnd.h"
#include "tests/support/TestResources.h"

namespace {

QApplication* g_app = nullptr;

// Qt must go before the program's exit handlers run: its own globals go then.
class QtAppEnvironment : public ::testing::Environment {
 public:
  void TearDown() override {
    delete g_app;
    g_app = nullptr;
  }
};

[[maybe_unused]] const auto* const kQtEnvironment = ::testing::AddGlobalTestEnvironment(new QtAppEnvironment);

}  // namespace

void EnsureQtTestApp() {
  LoadTestResources();
  if (QApplication::instance()) return;
  // Offscreen lets tests draw without a display; a platform already named in the environment is
  // kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // These are static because QApplication keeps references to argc and argv for as long as it
  // lives.
  static int argc = 1;
  static char name[] = "quilra_tests";
  static char* argv[] = {name, nullptr};
  g_app = new QApplication(argc, argv);
}

QWindow* WindowOf(CWnd& wnd) { return wnd.m_hWnd->window()->windowHandle(); }
