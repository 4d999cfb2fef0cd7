#pragma once
// The six character classes: their template placeholders, the characters
// each can produce and the draws that pick one.
#include <cstdint>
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

namespace detail {

// The characters of all classes in draw order, split into runs: one per
// class, two for the symbols (codes 33-39 and 42-44).
inline constexpr char kAllCharacters[] =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789!\"#$%&'*+,()<>[]{}/_|:;";

struct CharacterRun {
  std::uint32_t first;
  std::uint32_t size;
  // ceil(2^24 / size): draw * magic >> 24 is draw / size exactly for any
  // draw below 2^15 and size below 2^8, without a division.
  std::uint64_t magic;
};

constexpr CharacterRun MakeRun(std::uint32_t first, std::uint32_t size) {
  return {first, size, ((std::uint64_t{1} << 24) + size - 1) / size};
}

inline constexpr CharacterRun kRuns[] = {
    MakeRun(0, 26),   // upper case
    MakeRun(26, 26),  // lower case
    MakeRun(52, 10),  // digits
    MakeRun(62, 7),   // symbols of group 1
    MakeRun(69, 3),   // symbols of group 2
    MakeRun(72, 8),   // brackets
    MakeRun(80, 5),   // separators
};
inline constexpr int kRunOfClass[kLastClass + 1] = {0, 0, 1, 2, 3, 5, 6};

}  // namespace detail

// Every character a class can produce (empty for a number that is no class).
constexpr std::string_view ClassCharacters(int cls) {
  if (!IsCharacterClass(cls)) return {};
  const detail::CharacterRun& run = detail::kRuns[detail::kRunOfClass[cls]];
  // The two symbol runs lie side by side.
  const std::uint32_t size = cls == kSymbol ? run.size + detail::kRuns[4].size : run.size;
  return std::string_view(detail::kAllCharacters).substr(run.first, size);
}

// One character of a class, before any exclusion: one draw, or two for
// symbols (the group, then the character). The two symbol groups are equally
// likely whatever their size. cls must be a class.
//
// Written without branches on the class: classes come in random order, and
// mispredicted jumps would cost more than the arithmetic.
inline char DrawClassCharacter(int cls, RandomStream& stream) {
  const std::uint32_t first = NextRandomState(stream.state);
  const std::uint32_t second = NextRandomState(first);
  const std::uint32_t draw1 = DrawOfState(first);
  const std::uint32_t draw2 = DrawOfState(second);
  const bool symbol = cls == kSymbol;
  stream.state = symbol ? second : first;
  // For symbols the first draw picks the group: RandRange(1, 2) is 1 (codes
  // 33-39) for an even draw.
  const int run = symbol ? 3 + static_cast<int>(draw1 & 1u) : detail::kRunOfClass[cls];
  const std::uint32_t draw = symbol ? draw2 : draw1;
  const detail::CharacterRun& r = detail::kRuns[run];
  const auto quotient = static_cast<std::uint32_t>((draw * r.magic) >> 24);
  return detail::kAllCharacters[r.first + draw - quotient * r.size];
}

}  // namespace quilra
