/*
 * Registers the test resource bundle once, however often it is called.
 */
#include "tests/support/TestResources.h"

#include <QtGlobal>

void LoadTestResources() {
  static const bool loaded = [] {
    Q_INIT_RESOURCE(test_resources);
    return true;
  }();
  (void)loaded;
}
