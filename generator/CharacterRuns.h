#pragma once
// The classes' characters laid out for the classic source's fast fill and
// its window of draws: the draw that picks a character, without a branch on
// the class and without a division. DrawClassCharacter (CharacterClass.h)
// is the rule; this is the same rule as tables.
#include <cstdint>

#include "generator/CharacterClass.h"

namespace quilra {

namespace detail {

// A stretch of kAllCharacters that one draw picks from: a class, or one of
// the two symbol groups.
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

// The run a class's character comes from, by RunKey: twice the class plus
// the parity of its first draw. Only symbols care, an even draw picking
// group 1.
inline constexpr CharacterRun kRunOfKey[2 * (kLastClass + 1)] = {
    kRuns[0], kRuns[0], kRuns[0], kRuns[0], kRuns[1], kRuns[1], kRuns[2],
    kRuns[2], kRuns[3], kRuns[4], kRuns[5], kRuns[5], kRuns[6], kRuns[6],
};

}  // namespace detail

// Where a class's character comes from, given the first of its draws.
constexpr std::uint32_t RunKey(int cls, std::uint32_t firstDraw) {
  return 2 * static_cast<std::uint32_t>(cls) | (firstDraw & 1u);
}

// Where in its run the character that a draw below 2^15 picks lies:
// draw % run.size.
inline std::uint32_t PositionInRun(const detail::CharacterRun& run, std::uint32_t draw) {
  const std::uint32_t fraction = draw * run.multiplier;
  return static_cast<std::uint32_t>((std::uint64_t{fraction} * run.size) >> 32);
}

// The character of a run (by its key) that a draw below 2^15 picks.
inline char CharacterOfRun(std::uint32_t key, std::uint32_t draw) {
  const detail::CharacterRun& run = detail::kRunOfKey[key];
  return kAllCharacters[run.first + PositionInRun(run, draw)];
}

}  // namespace quilra
