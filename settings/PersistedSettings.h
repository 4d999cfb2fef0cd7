#pragma once
// The dialog's options that survive a restart. The dialog lends its own
// members; the load fills them, the save writes them:
//
//   LoadSettings({.nCount = m_nCount, .nLength = m_nLength, ...});
#include <array>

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

// Copies each stored value whose read succeeds into its member; a member
// whose value is missing or unreadable keeps what it held (its default).
// Nothing is validated or clamped here.
void LoadSettings(const PersistedSettings& settings);

// Writes all eleven values, creating the key on the first; failures are silent.
void SaveSettings(const PersistedSettings& settings);
