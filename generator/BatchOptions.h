#pragma once
// One option set: what a batch of passwords is made from, as the dialog
// passes it (count and length already taken as signed numbers).
#include <array>

#include "generator/CharacterClass.h"
#include "platform/WinTypes.h"
#include "platform/text/CString.h"

struct BatchOptions {
  CString strTemplate;
  CString strExcluded;
  int nCount = 1;
  int nLength = 7;
  // Class flags in class order (upper, lower, digits, symbols, brackets,
  // separators); nonzero enables the class for the random fill.
  std::array<BOOL, quilra::kClassCount> classes{};
};
