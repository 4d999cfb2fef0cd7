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
  // ceil(2^32 / size): the low 32 bits of draw * multiplier, times size, have
  // draw % size in their upper 32 bits, exactly for any draw below 2^15 and
  // any size from 2 to 2^17, with no division and no shift by a variable.
  std::uint32_t multiplier;
  std::uint8_t first;
  std::uint8_t size;
};

constexpr CharacterRun MakeRun(std::uint8_t first, std::uint8_t size) {
  return {static_cast<std::uint32_t>(((std::uint64_t{1} << 32) + size - 1) / size), first, size};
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
  const std::size_t size = cls == kSymbol ? run.size + detail::kRuns[4].size : run.size;
  return std::string_view(detail::kAllCharacters).substr(run.first, size);
}

namespace detail {
// The run a class's character comes from, by RunKey: twice the class plus
// the parity of its first draw. Only symbols care, an even draw picking
// codes 33-39 (RandRange(1, 2) = 1).
inline constexpr CharacterRun kRunOfKey[2 * (kLastClass + 1)] = {
    kRuns[0], kRuns[0], kRuns[0], kRuns[0], kRuns[1], kRuns[1], kRuns[2],
    kRuns[2], kRuns[3], kRuns[4], kRuns[5], kRuns[5], kRuns[6], kRuns[6],
};
}  // namespace detail

// Where a class's character comes from, given the first of its draws.
constexpr std::uint32_t RunKey(int cls, std::uint32_t firstDraw) {
  return 2 * static_cast<std::uint32_t>(cls) | (firstDraw & 1u);
}

// Where in its run the character that a draw below 2^15 picks lies.
inline std::uint32_t PositionInRun(const detail::CharacterRun& run, std::uint32_t draw) {
  const std::uint32_t fraction = draw * run.multiplier;
  return static_cast<std::uint32_t>((std::uint64_t{fraction} * run.size) >> 32);
}

// The character of a run (by its key) that a draw below 2^15 picks.
inline char CharacterOfRun(std::uint32_t key, std::uint32_t draw) {
  const detail::CharacterRun& run = detail::kRunOfKey[key];
  return detail::kAllCharacters[run.first + PositionInRun(run, draw)];
}

// How many draws one character of the class takes.
constexpr int DrawsPerCharacter(int cls) { return cls == kSymbol ? 2 : 1; }

// One character of a class, before any exclusion, from its draws: first
// picks the symbol group, last (the same draw for the other classes) the
// character of the run. The two symbol groups are equally likely whatever
// their size. cls must be a class.
//
// Written without branches on the class: classes come in random order, and
// mispredicted jumps would cost more than the arithmetic.
inline char ClassCharacterOfDraws(int cls, std::uint32_t first, std::uint32_t last) {
  return CharacterOfRun(RunKey(cls, first), last);
}

// One character of a class, before any exclusion: one draw, or two for
// symbols (the group, then the character).
inline char DrawClassCharacter(int cls, RandomStream& stream) {
  const std::uint32_t first = NextRandomState(stream.state);
  const std::uint32_t second = NextRandomState(first);
  stream.state = cls == kSymbol ? second : first;
  return ClassCharacterOfDraws(cls, DrawOfState(first), DrawOfState(stream.state));
}

}  // namespace quilra
