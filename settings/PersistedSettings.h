#pragma once
// The dialog's options that survive a restart. The dialog lends its own
// members; the load fills them, the save writes them:
//
//   LoadSettings({.nCount = m_nCount, .nLength = m_nLength, ...});
#include <array>
#include <cstddef>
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
  // Beside the eleven, and with no control: which random source the dialog
  // draws from. Kept as stored; the dialog reads 1 as the system's source
  // and any other number as the classic one, so a value a later version
  // writes is not lost.
  DWORD& dwRandomSource;
};

// The stored values the load and the save go through.
inline constexpr std::size_t kPersistedValueCount = 12;

// What the load leaves for the save: which stored values it could not read,
// each with what its member held after the load, and which the file held.
struct SettingsLoad {
  std::array<std::optional<std::variant<UINT, int, CString>>, kPersistedValueCount> unread;
  std::array<bool, kPersistedValueCount> held{};
};

// Copies each stored value whose read succeeds into its member; a member
// whose value is missing or unreadable keeps what it held (its default).
// Texts are read whatever their length. Nothing is validated or clamped here.
SettingsLoad LoadSettings(const PersistedSettings& settings);

// Writes the eleven values in one replacement of the settings file, creating
// the key on the first start; failures are silent. "RandomSource" is written
// only when the load found it, so a file without it is written as the
// eleven alone would write it. A value the load could not read is left as
// stored unless its member has changed since.
void SaveSettings(const PersistedSettings& settings, const SettingsLoad& load = {});
