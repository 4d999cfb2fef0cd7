/*
 * Turns core dumps off, registers dialog templates, then runs the file-scope application.
 */
#include "app/DialogTemplates.h"
#include "app/QuilraApp.h"
#include "platform/process/CoreDumps.h"

namespace {

CQuilraApp theApp;

}  // namespace

int main(int argc, char** argv) {
  DisableCoreDumps();
  quilra::RegisterDialogTemplates();
  return theApp.Run(argc, argv);
}
