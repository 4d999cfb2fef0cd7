/*
 * Builds the main dialog off screen under scripted services and a throwaway settings folder, then
 * reads each control's rectangle in the dialog's client coordinates. The dialog is closed and
 * awaited before leaving its scope, and only after that is the folder removed.
 */
#include "DialogLayout.h"

#include <stdlib.h>

#include <QTest>
#include <filesystem>

#include "app/DialogTemplates.h"
#include "app/QuilraDlg.h"
#include "app/resource.h"
#include "tests/support/QtTestApp.h"
#include "tests/support/ScriptedServices.h"

namespace {

// Screen coordinates go through the dialog's ScreenToClient, matching clicks made relative to the
// window.
LayoutRect ClientRectOf(CWnd& dialog, CWnd& control) {
  CRect r;
  control.GetWindowRect(&r);
  dialog.ScreenToClient(&r);
  return {r.left, r.top, r.right, r.bottom};
}

}  // namespace

DialogLayout MeasureMainDialog() {
  EnsureQtTestApp();
  quilra::RegisterDialogTemplates();
  char folder[] = "/tmp/quilra-layout-XXXXXX";
  // If no folder can be made, the layout comes back with zero sizes and no controls.
  if (!mkdtemp(folder)) return {};
  setenv("XDG_CONFIG_HOME", folder, 1);
  ScriptedServices world;
  ScopedServices scoped(world);

  DialogLayout layout;
  {
    CQuilraDlg dialog;
    dialog.Create(IDD_QUILRA_DIALOG);
    CRect client;
    dialog.GetClientRect(&client);
    layout.width = client.Width();
    layout.height = client.Height();
    for (int id :
         {IDC_COUNT, IDC_LENGTH, IDC_TEMPLATE, IDC_RANDOM, IDC_GENERATE, IDC_SAVE, IDC_CLEAR, IDC_OUTPUT, IDC_PICTURE})
      layout.controls[id] = ClientRectOf(dialog, *dialog.GetDlgItem(id));
    layout.aboutLink = ClientRectOf(dialog, dialog.m_linkAbout);
    CRect pane;
    // The pane rectangle is in the bar's client coordinates; it reaches the dialog's by way of the
    // screen.
    dialog.m_statusBar.GetItemRect(0, &pane);
    dialog.m_statusBar.ClientToScreen(&pane);
    dialog.ScreenToClient(&pane);
    layout.statusPane0 = {pane.left, pane.top, pane.right, pane.bottom};
    dialog.EndDialog(IDCANCEL);
    (void)QTest::qWaitFor([&] { return !dialog.IsWindow(); }, 2000);
  }
  std::filesystem::remove_all(folder);
  return layout;
}
