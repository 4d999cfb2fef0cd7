#pragma once
// The six character classes: their template placeholders, the characters
// each can produce and the draws that pick one.
#include <string_view>

#include "generator/RandomState.h"

namespace quilra {

enum CharacterClass : int {
  kUpperCase = 1,
  kLowerCase = 2,
  kDigit = 3,
  kSymbol = 4,
  kBracket = 5,
  kSeparator = 6,
};
inline constexpr int kFirstClass = kUpperCase;
inline constexpr int kLastClass = kSeparator;
inline constexpr int kClassCount = 6;

constexpr bool IsCharacterClass(int cls) { return cls >= kFirstClass && cls <= kLastClass; }

// The class a template placeholder stands for, 0 for any other character.
constexpr int ClassOfPlaceholder(char ch) {
  switch (ch) {
    case 'A': return kUpperCase;
    case 'a': return kLowerCase;
    case '1': return kDigit;
    case '&': return kSymbol;
    case '(': return kBracket;
    case '_': return kSeparator;
    default: return 0;
  }
}

// Every character a class can produce (empty for a number that is no class).
std::string_view ClassCharacters(int cls);

// One character of a class, before any exclusion: one draw, or two for
// symbols (the group, then the character). The two symbol groups are equally
// likely whatever their size. cls must be a class.
inline char DrawClassCharacter(int cls, RandomStream& stream) {
  constexpr std::string_view kBrackets = "()<>[]{}";
  constexpr std::string_view kSeparators = "/_|:;";
  switch (cls) {
    case kUpperCase: return static_cast<char>(stream.Range('A', 'Z'));
    case kLowerCase: return static_cast<char>(stream.Range('a', 'z'));
    case kDigit: return static_cast<char>(stream.Range('0', '9'));
    case kSymbol:
      // Codes 40 and 41 are the parentheses, which are brackets.
      return static_cast<char>(stream.Range(1, 2) == 1 ? stream.Range(33, 39) : stream.Range(42, 44));
    case kBracket: return kBrackets[static_cast<std::size_t>(stream.Range(1, 8) - 1)];
    default: return kSeparators[static_cast<std::size_t>(stream.Range(1, 5) - 1)];
  }
}

}  // namespace quilra
