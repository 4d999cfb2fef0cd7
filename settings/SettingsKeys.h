#pragma once
// Where the program keeps its settings under HKEY_CURRENT_USER. Inline, so
// that they are built before any global object of a file that includes them.
#include "platform/text/CString.h"

namespace quilra {

// The folder of the settings file in the user's configuration directory.
inline constexpr const char* kSettingsFolder = "quilra";

}  // namespace quilra

inline const CString g_strRegKey = "Software\\Orvanek\\Quilra";
inline const CString g_strSettingsKey = g_strRegKey + "\\Settings";
