/*
 * Wires the test dialog's message routing, its in-memory template and the fixture every
 * window-layer test runs on. SetUp ensures the Qt test application exists before registering the
 * template under kTestDialog. Open can then build a modeless TestDialog from that template, and
 * TearDown calls Settle after each test.
 */
#include "tests/support/UiTestSupport.h"

#include "platform/ui/WinApp.h"

// Routes the kGo and kLink commands, the spin control's delta notification and two mouse messages
// to counters. Anything unmatched falls through to CDialog's map, which is chained as the base.
const MessageMap* TestDialog::GetThisMessageMap() {
  static const MessageEntry entries[] = {
      MapCommand<&TestDialog::OnGo>(kGo),
      MapCommand<&TestDialog::OnLink>(kLink),
      MapNotify<&TestDialog::OnSpin>(UDN_DELTAPOS, kSpin),
      MapMessage<&TestDialog::OnMouseMove>(WM_MOUSEMOVE),
      MapMessage<&TestDialog::OnLButtonDown>(WM_LBUTTONDOWN),
  };
  static const MessageMap map{&CDialog::GetThisMessageMap, entries};
  return &map;
}

void RegisterTestDialog() {
  constexpr DWORD kField = WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
  // Static, so the template stays alive after registration; sizes are dialog units in an 8-point
  // font.
  static const DialogTemplate dialog{
      WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
      0,
      210,
      140,
      "Zkušební dialog"_cp,
      "MS Shell Dlg",
      8,
      {
          // Before the field it names, though placed elsewhere.
          {WC_STATIC, "&Jméno:"_cp, IDC_STATIC, SS_LEFT, 170, 120, 35, 8},
          {WC_EDIT, "", kName, kField, 10, 10, 80, 12},
          {WC_EDIT, "", kCount, kField, 10, 26, 50, 12},
          {WC_UPDOWN, "", kSpin, UDS_ARROWKEYS, 60, 25, 10, 14},
          {WC_BUTTON, "&Příznak"_cp, kFlag, BS_AUTOCHECKBOX | WS_TABSTOP, 10, 42, 80, 10},
          {WC_BUTTON, "Dlouhý popisek, který se zalomí na druhý řádek"_cp, kWrapFlag,
           BS_AUTOCHECKBOX | BS_MULTILINE | BS_TOP | WS_TABSTOP, 10, 54, 80, 20},
          {WC_EDIT, "", kAfter, kField, 10, 78, 80, 12},
          {WC_EDIT, "", kOutput, ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL | WS_BORDER | WS_TABSTOP, 100, 10, 100, 60},
          {WC_BUTTON, "&Spustit", kGo, WS_TABSTOP, 100, 76, 45, 14},
          {WC_BUTTON, "Kreslit", kDraw, WS_TABSTOP, 150, 76, 45, 14},
          {WC_STATIC, "", IDC_STATIC, SS_ETCHEDHORZ, 0, 93, 210, 1},
          {WC_STATIC, "Odkaz", kLink, SS_NOTIFY, 10, 97, 40, 8},
          {WC_STATIC, "Popisek", kPlainLabel, SS_LEFT, 10, 108, 50, 8},
          {WC_STATIC, "#300", kPicture, SS_BITMAP, 100, 97, 64, 37},
      },
  };
  AfxRegisterDialogTemplate(kTestDialog, &dialog);
}

// The template is registered before any test can call Open, which builds dialogs from it.
void UiTest::SetUp() {
  EnsureQtTestApp();
  RegisterTestDialog();
}

void UiTest::TearDown() { Settle(); }

void UiTest::Open(TestDialog& dialog) { ShowModeless(dialog, kTestDialog); }

// Here m_hWnd holds a QWidget, so Qt's mapTo converts the child's own rect centre.
QPoint CentreInWindow(CWnd* child) {
  QWidget* w = child->m_hWnd;
  return w->mapTo(w->window(), w->rect().center());
}
