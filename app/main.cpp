#include "app/DialogTemplates.h"
#include "app/QuilraApp.h"

namespace {
CQuilraApp theApp;
}

int main(int argc, char** argv) {
  RegisterDialogTemplates();
  return theApp.Run(argc, argv);
}
