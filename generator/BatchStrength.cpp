#include "generator/BatchStrength.h"

#include <algorithm>
#include <cmath>

#include "generator/DrawSets.h"
#include "generator/PasswordRecipe.h"

namespace quilra {

PasswordStrength StrengthOf(const BatchOptions& options) {
  const PasswordRecipe recipe(options);
  const DrawSets sets(options);
  PasswordStrength strength;
  for (int cls = kFirstClass; cls <= kLastClass; ++cls)
    strength.positionBits += recipe.PlaceholderCount(cls) * std::log2(sets.Placeholder(cls).Size());
  strength.positionBits += recipe.FillCount() * std::log2(sets.Fill().Size());

  strength.bits = strength.positionBits;
  if (options.source == RandomSource::kClassic && strength.positionBits > kClassicSeedBits) {
    strength.bits = kClassicSeedBits;
    strength.seedBound = true;
  }
  return strength;
}

}  // namespace quilra
