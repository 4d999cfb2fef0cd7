#pragma once
// How much one password of a batch is worth to someone who knows every
// option but not the random choices: the bits a guesser must cover.
#include "generator/BatchOptions.h"

namespace quilra {

// Bits 16 to 30 of the classic state are all its draws ever use, so at most
// 2^31 different batches come out of any option set.
inline constexpr double kClassicSeedBits = 31;

struct PasswordStrength {
  // The sum over the password's positions of log2 of the number of equally
  // likely characters there (DrawSets); literals and date fields add
  // nothing. What the system source gives.
  double positionBits = 0;
  // What one password is worth from the batch's source. For the system
  // source, positionBits. For the classic source, minus log2 of the chance
  // of its likeliest password, guessed position by position: its characters
  // are not equally likely (a class is chosen first, then a character of
  // it, and a draw modulo a class's size favours its first characters);
  // never above kClassicSeedBits.
  double bits = 0;
  // bits is the seed's limit, not the positions'.
  bool seedBound = false;
};

// The figure --strength prints and the dialog shows.
PasswordStrength StrengthOf(const BatchOptions& options);

}  // namespace quilra
