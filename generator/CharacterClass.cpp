/*
 * Maps each character class to its characters, in the order its draws pick them; other numbers get
 * an empty view.
 */
#include "generator/CharacterClass.h"

namespace quilra {

std::string_view ClassCharacters(int cls) {
  switch (cls) {
    case kUpperCase: return "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    case kLowerCase: return "abcdefghijklmnopqrstuvwxyz";
    case kDigit: return "0123456789";
    // The first seven form one draw group and the last three the other.
    case kSymbol: return "!\"#$%&'*+,";
    case kBracket: return "()<>[]{}";
    case kSeparator: return "/_|:;";
    default: return {};
  }
}

}  // namespace quilra
