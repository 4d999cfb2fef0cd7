/*
 * Numbers shared by the dialog templates and the code: resources, the controls of the main and
 * About dialogs, the context menu's commands, and the About dialog's link texts and targets.
 */
#pragma once
// Resource and control numbers of the program.

inline constexpr unsigned IDD_ABOUTBOX = 100;
inline constexpr unsigned IDD_QUILRA_DIALOG = 102;
// Loaded twice at start, once at the small icon size and once at the standard one.
inline constexpr unsigned IDR_MAINFRAME = 128;  // the program icon
inline constexpr unsigned IDB_NOISE = 129;      // the noise picture

// Main dialog.
inline constexpr int IDC_LINK_ABOUT = 1000;
inline constexpr int IDC_LINK_TEMPLATE = 1001;
inline constexpr int IDC_HEADER = 1018;
// IDC_LENGTH and IDC_COUNT are the buddies of the two spin controls, which keep them to 1–20 and
// 1–100.
inline constexpr int IDC_LENGTH = 1021;
inline constexpr int IDC_TEMPLATE = 1032;
inline constexpr int IDC_EXCLUDED = 1033;
// Stretched to the full client width on every resize, unlike the other stretched fields, which
// stop 10 short.
inline constexpr int IDC_LINE_FIELDS = 1045;
inline constexpr int IDC_SAVE = 1046;
inline constexpr int IDC_LINE_PICTURE = 1047;
inline constexpr int IDC_CLEAR = 1048;
inline constexpr int IDC_LINE_CLASSES = 1049;
inline constexpr int IDC_RANDOM = 1055;
inline constexpr int IDC_PICTURE = 1056;
inline constexpr int IDC_BRACKETS = 1057;
inline constexpr int IDC_SEPARATORS = 1058;
inline constexpr int IDC_SPIN_COUNT = 1062;
inline constexpr int IDC_SPIN_LENGTH = 1063;
inline constexpr int IDC_LOWER = 1457;
inline constexpr int IDC_DIGITS = 1458;
inline constexpr int IDC_SYMBOLS = 1459;
inline constexpr int IDC_OUTPUT = 1461;
inline constexpr int IDC_COUNT = 1462;
inline constexpr int IDC_UPPER = 1463;
inline constexpr int IDC_GENERATE = 1464;

// Commands of the main dialog's context menu.
inline constexpr unsigned ID_RANDOM_SYSTEM = 32771;
// Must stay next to ID_RANDOM_SYSTEM with nothing between: the context menu checks the pair with
// CheckMenuRadioItem over the range from one to the other.
inline constexpr unsigned ID_RANDOM_CLASSIC = 32772;
inline constexpr unsigned ID_EVERY_CLASS = 32773;
inline constexpr unsigned ID_NO_LOOK_ALIKES = 32774;

// About dialog.
inline constexpr int IDC_ABOUT_WEB = 1027;
inline constexpr int IDC_ABOUT_MAIL = 1028;
inline constexpr int IDC_ABOUT_NAME = 1031;
// Same number as IDC_TEMPLATE; control numbers need only differ within one dialog.
inline constexpr int IDC_ABOUT_VERSION = 1032;
inline constexpr int IDC_ABOUT_NOTICE = 1054;
inline constexpr int IDC_ABOUT_ICON = 1478;

namespace quilra {

// What the About dialog's links show and open.
inline constexpr const char* kAboutWebText = "www.example.org/quilra";
inline constexpr const char* kAboutWebTarget = "https://www.example.org/quilra";
inline constexpr const char* kAboutMailText = "quilra@example.org";
inline constexpr const char* kAboutMailTarget = "mailto:quilra@example.org";

}  // namespace quilra
