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
  // Every password holds a character of each chosen class: a placeholder
  // counts for its class, the fill makes up the rest (FindGenerateRefusal
  // refuses a fill too short for it).
  bool everyClass = false;
  // The symbols' characters when not empty, in place of the class's ten: the
  // system source's alone (the classic draw is made for those ten, and
  // ignores this). Printable ASCII without the blank; other bytes and
  // repeats count once or not at all.
  CString symbols{};

  bool operator==(const BatchOptions&) const = default;
};

}  // namespace quilra
