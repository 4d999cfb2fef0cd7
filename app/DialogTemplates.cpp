/*
 * Describes the program's two dialogs as in-memory templates, the main window and the About box,
 * and registers them with the dialog layer under IDD_QUILRA_DIALOG and IDD_ABOUTBOX. Each template
 * is a function-local static that is built on first use and lasts for the life of the process, so
 * the pointers handed to AfxRegisterDialogTemplate stay valid. A control row gives its window
 * class, text, id and style, then x, y, width and height in dialog units. The dialog's own fields
 * give its style, extended style, size, caption, font face and point size.
 */
#include "app/DialogTemplates.h"

#include "QuilraVersion.h"  // made by CMake
#include "app/resource.h"
#include "platform/ui/DialogTemplate.h"

namespace quilra {

namespace {

// Style sets shared by the rows below; every label carries WS_GROUP, so each label starts a new
// control group.
constexpr DWORD kEdit = ES_LEFT | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
constexpr DWORD kCheck = BS_AUTOCHECKBOX | WS_TABSTOP;
constexpr DWORD kPush = BS_PUSHBUTTON | WS_TABSTOP;
constexpr DWORD kLabel = SS_LEFT | WS_GROUP;

// The main window is visible on creation, with a taskbar entry from WS_EX_APPWINDOW, and measures
// 339 by 258 units. Each spin row sits just right of the count or length edit it pairs with, and
// the picture's text "#129" names its bitmap resource by number, as SS_BITMAP reads it.
const DialogTemplate& MainDialog() {
  static const DialogTemplate t{
      WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SHELLFONT,
      WS_EX_APPWINDOW,
      339,
      258,
      "Quilra"_cp,
      "MS Shell Dlg"_cp,
      8,
      {
          {WC_EDIT, ""_cp, IDC_COUNT, kEdit, 56, 32, 55, 12},
          {WC_UPDOWN, ""_cp, IDC_SPIN_COUNT, UDS_ARROWKEYS, 111, 31, 10, 14},
          {WC_EDIT, ""_cp, IDC_LENGTH, kEdit, 56, 46, 55, 12},
          {WC_UPDOWN, ""_cp, IDC_SPIN_LENGTH, UDS_ARROWKEYS, 111, 46, 10, 14},
          {WC_BUTTON, "Velká písmena (A,B, C,... Z)"_cp, IDC_UPPER, kCheck, 7, 66, 103, 8},
          {WC_BUTTON, "Číslice (0,1,2,... 9)"_cp, IDC_DIGITS, kCheck, 130, 66, 103, 8},
          {WC_BUTTON, "Závorky ((, {, <, {)"_cp, IDC_BRACKETS, kCheck, 236, 66, 103, 10},
          {WC_BUTTON, "Malá písmena (a,b,c,... z)"_cp, IDC_LOWER, kCheck, 7, 76, 103, 8},
          {WC_BUTTON, "Symboly (!,\",#,$,%,&,*,+)"_cp, IDC_SYMBOLS, kCheck, 130, 76, 103, 8},
          {WC_BUTTON, "Oddělovače (-, _,/,|,:,;)"_cp, IDC_SEPARATORS, kCheck, 236, 76, 103, 10},
          {WC_EDIT, ""_cp, IDC_TEMPLATE, kEdit, 72, 90, 260, 12},
          {WC_EDIT, ""_cp, IDC_EXCLUDED, kEdit, 72, 103, 260, 12},
          {WC_BUTTON, "&Generovat"_cp, IDC_GENERATE, kPush, 281, 119, 50, 14},
          {WC_BUTTON, "Náhodné generování (pohybujte myší uvnitř obrázku se stisknutou klávesou CTRL)"_cp, IDC_RANDOM,
           kCheck | BS_TOP | BS_MULTILINE, 8, 228, 166, 17},
          {WC_EDIT, ""_cp, IDC_OUTPUT, ES_LEFT | ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL | WS_BORDER | WS_TABSTOP,
           172, 137, 163, 90},
          {WC_BUTTON, "Uložit"_cp, IDC_SAVE, kPush, 285, 229, 50, 14},
          {WC_STATIC, "Počet hesel:"_cp, IDC_STATIC, kLabel, 8, 32, 40, 8},
          {WC_STATIC, "Počet znaku: "_cp, IDC_STATIC, kLabel, 7, 48, 44, 8},
          {WC_STATIC, "Šablona hesla"_cp, IDC_LINK_TEMPLATE, kLabel, 7, 93, 45, 8},
          {WC_STATIC, "Negenerovat znaky"_cp, IDC_STATIC, kLabel, 7, 104, 64, 8},
          {WC_STATIC, ""_cp, IDC_LINE_FIELDS, SS_ETCHEDHORZ, 0, 116, 365, 1},
          {WC_STATIC, "#129"_cp, IDC_PICTURE, SS_BITMAP, 7, 137, 163, 89},
          {WC_STATIC, "Static"_cp, IDC_HEADER, kLabel, 0, 0, 341, 31},
          {WC_STATIC, ""_cp, IDC_LINE_PICTURE, SS_ETCHEDHORZ, 0, 135, 365, 1},
          {WC_BUTTON, "Vymazat"_cp, IDC_CLEAR, kPush, 232, 229, 50, 14},
          {WC_STATIC, "O programu"_cp, IDC_LINK_ABOUT, kLabel, 171, 235, 39, 8},
          {WC_STATIC, ""_cp, IDC_LINE_CLASSES, SS_ETCHEDHORZ, 0, 62, 365, 1},
      }};
  return t;
}

// The About box lacks WS_VISIBLE, unlike the main window. Its version label joins "verze " and
// kVersion once, on the first call, and its OK button takes id 1 directly.
const DialogTemplate& AboutDialog() {
  static const DialogTemplate t{
      WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SHELLFONT,
      0,
      209,
      63,
      "About Quilra"_cp,
      "MS Shell Dlg"_cp,
      8,
      {
          {WC_BUTTON, "OK"_cp, 1 /* IDOK */, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 153, 7, 50, 16},
          {WC_STATIC, "#128"_cp, IDC_ABOUT_ICON, SS_ICON, 4, 1, 20, 20},
          {WC_STATIC, "Quilra"_cp, IDC_ABOUT_NAME, SS_LEFTNOWORDWRAP | SS_NOPREFIX | WS_GROUP, 33, 2, 80, 8},
          {WC_STATIC, "Svobodný generátor hesel pro každý den"_cp, IDC_ABOUT_NOTICE, kLabel, 12, 31, 152, 8},
          {WC_STATIC, CString(kAboutWebText), IDC_ABOUT_WEB, kLabel, 11, 49, 152, 8},
          {WC_STATIC, CString(kAboutMailText), IDC_ABOUT_MAIL, kLabel | SS_CENTERIMAGE, 12, 40, 152, 8},
          {WC_STATIC, CString("verze ") + kVersion, IDC_ABOUT_VERSION, kLabel | SS_CENTERIMAGE, 33, 15, 54, 8},
          {WC_STATIC, ""_cp, IDC_STATIC, SS_ETCHEDHORZ, 0, 27, 205, 1},
      }};
  return t;
}

}  // namespace

// Builds each template on the first call and registers its address under the dialog id that
// constructors pass to CDialog.
void RegisterDialogTemplates() {
  AfxRegisterDialogTemplate(IDD_QUILRA_DIALOG, &MainDialog());
  AfxRegisterDialogTemplate(IDD_ABOUTBOX, &AboutDialog());
}

}  // namespace quilra
