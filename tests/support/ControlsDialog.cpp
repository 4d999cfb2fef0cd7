/*
 * Builds the test dialog's message map and its in-memory template. The map sends the commands of
 * the header, link, blank label and button, and the up-down's UDN_DELTAPOS notification, to the
 * counting handlers, and falls back to CDialog's map. RegisterControlsDialog must run before a
 * ControlsDialog is created from kControlsDialog.
 */
#include "tests/support/ControlsDialog.h"

const MessageMap* ControlsDialog::GetThisMessageMap() {
  static const MessageEntry entries[] = {
      MapCommand<&ControlsDialog::OnHeader>(kHeader),
      MapCommand<&ControlsDialog::OnLink>(kLink),
      MapCommand<&ControlsDialog::OnBlank>(kBlank),
      MapCommand<&ControlsDialog::OnButton>(kButton),
      MapNotify<&ControlsDialog::OnSpin>(UDN_DELTAPOS, kSpin),
  };
  static const MessageMap map{&CDialog::GetThisMessageMap, entries};
  return &map;
}

void RegisterControlsDialog() {
  // The control ids match the header's DDX_Control calls. kLoneSpin has no handler in the map, so
  // its notifications are not counted.
  static const DialogTemplate dialog{
      WS_POPUP | WS_VISIBLE | WS_CAPTION | DS_MODALFRAME,
      0,
      240,
      150,
      "Vlastní prvky"_cp,
      "MS Shell Dlg",
      8,
      {
          {WC_STATIC, "Generátor"_cp, kHeader, SS_LEFT, 0, 0, 240, 30},
          {WC_STATIC, "Odkaz na web", kLink, SS_LEFT, 10, 36, 140, 10},
          {WC_STATIC, "", kBlank, SS_LEFT, 160, 36, 60, 20},
          {WC_BUTTON, "&Generovat", kButton, WS_TABSTOP, 10, 62, 60, 14},
          {WC_EDIT, "", kBuddy, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 10, 84, 40, 12},
          {WC_UPDOWN, "", kSpin, UDS_ARROWKEYS, 50, 84, 10, 12},
          {WC_UPDOWN, "", kLoneSpin, UDS_ARROWKEYS, 70, 84, 10, 12},
      },
  };
  AfxRegisterDialogTemplate(kControlsDialog, &dialog);
}
