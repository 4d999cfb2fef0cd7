#pragma once
// The dialog's options that survive a restart. The dialog lends its own
// members; the load fills them, the save writes them:
//
//   LoadSettings({.nCount = m_nCount, .nLength = m_nLength, ...});
#include <array>
#include <optional>
#include <variant>

#include "platform/WinTypes.h"
#include "platform/text/CString.h"

struct PersistedSettings {
  UINT& nCount;
  UINT& nLength;
  // The six class flags in class order: upper, lower, digits, symbols,
  // brackets, separators.
  std::array<int*, 6> classes;
  CString& strTemplate;
  CString& strExcluded;
  int& bRandom;
};

// What the load leaves for the save: which stored values it could not read,
// each with what its member held after the load.
struct SettingsLoad {
  std::array<std::optional<std::variant<UINT, int, CString>>, 11> unread;
};

// Copies each stored value whose read succeeds into its member; a member
// whose value is missing or unreadable keeps what it held (its default).
// Texts are read whatever their length. Nothing is validated or clamped here.
SettingsLoad LoadSettings(const PersistedSettings& settings);

// Writes all eleven values in one replacement of the settings file, creating
// the key on the first start; failures are silent. A value the load could
// not read is left as stored unless its member has changed since.
void SaveSettings(const PersistedSettings& settings, const SettingsLoad& load = {});
