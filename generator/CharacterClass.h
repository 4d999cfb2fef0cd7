#pragma once
// The six character classes: their template placeholders, the characters
// each can produce and the draws that pick one.
#include <string_view>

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

// The characters of all classes, in class order.
inline constexpr std::string_view kAllCharacters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789!\"#$%&'*+,()<>[]{}/_|:;";

// Every character a class can produce, in the order of its draws (empty for
// a number that is no class). The symbols are two groups: codes 33 to 39
// and 42 to 44.
constexpr std::string_view ClassCharacters(int cls) {
  switch (cls) {
    case kUpperCase: return kAllCharacters.substr(0, 26);
    case kLowerCase: return kAllCharacters.substr(26, 26);
    case kDigit: return kAllCharacters.substr(52, 10);
    case kSymbol: return kAllCharacters.substr(62, 10);
    case kBracket: return kAllCharacters.substr(72, 8);
    case kSeparator: return kAllCharacters.substr(80, 5);
    default: return {};
  }
}

// One character of a class, before any exclusion, from the next draws of a
// sequence (draws.Draw(): 0 to 32767). RandRange(lo, hi) of a draw is
// lo + draw % (hi - lo + 1): one draw for a class, two for the symbols, the
// first choosing the group (RandRange(1, 2) = 1: codes 33 to 39), so that
// both groups are equally likely whatever their size. cls must be a class.
template <class Draws>
char DrawClassCharacter(int cls, Draws& draws) {
  switch (cls) {
    case kUpperCase: return static_cast<char>('A' + draws.Draw() % 26);
    case kLowerCase: return static_cast<char>('a' + draws.Draw() % 26);
    case kDigit: return static_cast<char>('0' + draws.Draw() % 10);
    case kSymbol: {
      const bool firstGroup = draws.Draw() % 2 == 0;
      return static_cast<char>(firstGroup ? 33 + draws.Draw() % 7 : 42 + draws.Draw() % 3);
    }
    case kBracket: return "()<>[]{}"[draws.Draw() % 8];
    default: return "/_|:;"[draws.Draw() % 5];
  }
}

}  // namespace quilra
