#pragma once
// How much one password of a batch is worth to someone who knows every
// option but not the random choices: the bits a guesser must cover.
#include "generator/BatchOptions.h"

namespace quilra {

// Bits 16 to 30 of the classic state are all its draws ever use, so at most
// 2^31 different batches come out of any option set.
inline constexpr double kClassicSeedBits = 31;

struct PasswordStrength {
  // log2 of the number of passwords the system source makes, all equally
  // likely: the sum over the password's positions of log2 of the number of
  // characters there (DrawSets), literals and date fields adding nothing;
  // with everyClass, plus log2 of the share of the fills that hold every
  // class they must (counted exactly, by inclusion and exclusion over the
  // classes).
  double positionBits = 0;
  // What one password is worth from the batch's source. For the system
  // source, positionBits. For the classic source, minus log2 of the chance
  // of its likeliest password, guessed position by position: its characters
  // are not equally likely (a class is chosen first, then a character of
  // it, and a draw modulo a class's size favours its first characters);
  // with everyClass, the likeliest of the passwords that hold every class,
  // its chance among them alone. Never above kClassicSeedBits.
  double bits = 0;
  // bits is the seed's limit, not the positions'.
  bool seedBound = false;
};

// The figure --strength prints and the dialog shows.
PasswordStrength StrengthOf(const BatchOptions& options);

}  // namespace quilra
