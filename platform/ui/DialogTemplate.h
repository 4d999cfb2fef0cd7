#pragma once
// Dialog templates as data: what a resource script would describe, kept in
// the program and looked up by number when a dialog is created.
#include <vector>

#include "platform/WinTypes.h"
#include "platform/text/CString.h"

// Window styles.
inline constexpr DWORD WS_OVERLAPPED = 0x00000000;
inline constexpr DWORD WS_POPUP = 0x80000000;
inline constexpr DWORD WS_CHILD = 0x40000000;
inline constexpr DWORD WS_VISIBLE = 0x10000000;
inline constexpr DWORD WS_DISABLED = 0x08000000;
inline constexpr DWORD WS_CAPTION = 0x00C00000;
inline constexpr DWORD WS_BORDER = 0x00800000;
inline constexpr DWORD WS_VSCROLL = 0x00200000;
inline constexpr DWORD WS_HSCROLL = 0x00100000;
inline constexpr DWORD WS_SYSMENU = 0x00080000;
inline constexpr DWORD WS_THICKFRAME = 0x00040000;
inline constexpr DWORD WS_GROUP = 0x00020000;
inline constexpr DWORD WS_TABSTOP = 0x00010000;
inline constexpr DWORD WS_MINIMIZEBOX = 0x00020000;
inline constexpr DWORD WS_MAXIMIZEBOX = 0x00010000;
inline constexpr DWORD WS_EX_APPWINDOW = 0x00040000;

// Dialog styles.
inline constexpr DWORD DS_SETFONT = 0x0040;
inline constexpr DWORD DS_MODALFRAME = 0x0080;
inline constexpr DWORD DS_SHELLFONT = 0x0048;

// Edit styles.
inline constexpr DWORD ES_LEFT = 0x0000;
inline constexpr DWORD ES_MULTILINE = 0x0004;
inline constexpr DWORD ES_AUTOVSCROLL = 0x0040;
inline constexpr DWORD ES_AUTOHSCROLL = 0x0080;
inline constexpr DWORD ES_WANTRETURN = 0x1000;

// Button styles.
inline constexpr DWORD BS_PUSHBUTTON = 0x0000;
inline constexpr DWORD BS_DEFPUSHBUTTON = 0x0001;
inline constexpr DWORD BS_AUTOCHECKBOX = 0x0003;
inline constexpr DWORD BS_OWNERDRAW = 0x000B;
inline constexpr DWORD BS_TYPEMASK = 0x000F;
inline constexpr DWORD BS_TOP = 0x0400;
inline constexpr DWORD BS_MULTILINE = 0x2000;

// Static styles.
inline constexpr DWORD SS_LEFT = 0x0000;
inline constexpr DWORD SS_ICON = 0x0003;
inline constexpr DWORD SS_BITMAP = 0x000E;
inline constexpr DWORD SS_ETCHEDHORZ = 0x0010;
inline constexpr DWORD SS_TYPEMASK = 0x001F;
inline constexpr DWORD SS_LEFTNOWORDWRAP = 0x000C;
inline constexpr DWORD SS_NOPREFIX = 0x0080;
inline constexpr DWORD SS_NOTIFY = 0x0100;
inline constexpr DWORD SS_CENTERIMAGE = 0x0200;

// What a static control of a style shows.
enum class StaticKind { kText, kPicture, kLine };
constexpr StaticKind StaticKindOf(DWORD style) {
  const DWORD type = style & SS_TYPEMASK;
  if (type == SS_BITMAP || type == SS_ICON) return StaticKind::kPicture;
  return type == SS_ETCHEDHORZ ? StaticKind::kLine : StaticKind::kText;
}

// Up-down styles.
inline constexpr DWORD UDS_WRAP = 0x0001;
inline constexpr DWORD UDS_SETBUDDYINT = 0x0002;
inline constexpr DWORD UDS_AUTOBUDDY = 0x0010;
inline constexpr DWORD UDS_ARROWKEYS = 0x0020;

// Window classes of template controls.
inline constexpr const char* WC_BUTTON = "Button";
inline constexpr const char* WC_EDIT = "Edit";
inline constexpr const char* WC_STATIC = "Static";
inline constexpr const char* WC_UPDOWN = "msctls_updown32";

inline constexpr int IDC_STATIC = -1;

struct DialogItemTemplate {
  const char* windowClass;  // one of the WC_ names
  CString text;             // caption; for SS_BITMAP and SS_ICON "#<resource number>"
  int id;                   // IDC_STATIC for controls the code never addresses
  DWORD style;              // WS_CHILD | WS_VISIBLE are implied
  short x, y, cx, cy;       // dialog units
};

struct DialogTemplate {
  DWORD style;
  DWORD exStyle;
  short cx, cy;  // dialog units
  CString caption;
  CString fontFace;  // "MS Shell Dlg" is the desktop's sans-serif face
  int pointSize;
  std::vector<DialogItemTemplate> items;  // template order is tab order
};

// The program's dialog templates, by resource number, like a resource
// section: registered once at start-up, looked up when a dialog is created.
void AfxRegisterDialogTemplate(UINT id, const DialogTemplate* dialogTemplate);
const DialogTemplate* AfxFindDialogTemplate(UINT id);
