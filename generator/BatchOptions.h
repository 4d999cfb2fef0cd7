#pragma once
// One option set: everything a batch of passwords is made from, as the
// dialog and quilra-gen hand it to the generator. A default-constructed set
// holds the program's defaults.
#include <array>
#include <cstdint>

#include "generator/BatchDefaults.h"
#include "generator/CharacterClass.h"
#include "platform/WinTypes.h"
#include "platform/text/CString.h"

namespace quilra {

struct BatchOptions {
  CString templateText;
  CString excluded = kDefaultExcluded;
  // Signed, as the generator takes them: the dialog's unsigned fields arrive
  // reinterpreted, so 4294967295 is -1. A count below 1 makes one password;
  // a length below 1 is the template's length.
  std::int64_t count = kDefaultCount;
  int length = kDefaultLength;
  // Class flags in class order (upper, lower, digits, symbols, brackets,
  // separators); nonzero enables the class for the random fill.
  std::array<BOOL, kClassCount> classes = kDefaultClasses;
  RandomSource source = kDefaultSource;
};

}  // namespace quilra
