#include "generator/BatchStrength.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "generator/DrawSets.h"
#include "generator/ExclusionTable.h"
#include "generator/PasswordRecipe.h"

namespace quilra {

namespace {

// A draw is one of 32768 values, each as likely.
constexpr int kDrawValues = 32768;

// The chance that RandRange over n values gives its k-th (from 0): the share
// of the draws that leave k as draw % n, a little more for the first values
// when n does not divide the draws.
double ChanceOfValue(int k, int n) {
  return static_cast<double>(kDrawValues / n + (k < kDrawValues % n ? 1 : 0)) / kDrawValues;
}

// The chance of the likeliest character that the classic source draws for
// a class: each try as DrawClassCharacter makes it (the symbols choose a
// group first, each group half the time), the tries repeated while the
// character is excluded.
double LikeliestOfClass(int cls, const ExclusionTable& exclusion) {
  const std::string_view chars = ClassCharacters(cls);
  struct Group {
    std::string_view chars;
    double chance;
  };
  const Group groups[2] = {
      cls == kSymbol ? Group{chars.substr(0, 7), 0.5} : Group{chars, 1.0},
      cls == kSymbol ? Group{chars.substr(7), 0.5} : Group{},
  };
  double kept = 0;
  double likeliest = 0;
  for (const Group& group : groups) {
    const int n = static_cast<int>(group.chars.size());
    for (int k = 0; k < n; ++k) {
      if (exclusion.Rejects(group.chars[static_cast<std::size_t>(k)])) continue;
      const double chance = group.chance * ChanceOfValue(k, n);
      kept += chance;
      likeliest = std::max(likeliest, chance);
    }
  }
  return likeliest / kept;
}

// The chance that a fill character's class is cls: RandRange(1, 6) drawn up
// to 100 times until a chosen class comes, the 100th kept anyway.
double ChanceOfFillClass(int cls, const BatchOptions& options) {
  auto chosen = [&](int c) { return options.classes[static_cast<std::size_t>(c - kFirstClass)] != 0; };
  double hit = 0;  // one draw gives a chosen class
  for (int c = kFirstClass; c <= kLastClass; ++c)
    if (chosen(c)) hit += ChanceOfValue(c - kFirstClass, kClassCount);
  const double once = ChanceOfValue(cls - kFirstClass, kClassCount);
  if (!chosen(cls)) return std::pow(1 - hit, 99) * once;
  return once * (1 - std::pow(1 - hit, 100)) / hit;
}

double ClassicBits(const BatchOptions& options, const PasswordRecipe& recipe) {
  const ExclusionTable exclusion(options.excluded.View());
  double bits = 0;
  double likeliestFill = 0;
  for (int cls = kFirstClass; cls <= kLastClass; ++cls) {
    const double likeliest = LikeliestOfClass(cls, exclusion);
    bits -= recipe.PlaceholderCount(cls) * std::log2(likeliest);
    likeliestFill = std::max(likeliestFill, ChanceOfFillClass(cls, options) * likeliest);
  }
  return bits - recipe.FillCount() * std::log2(likeliestFill);
}

}  // namespace

PasswordStrength StrengthOf(const BatchOptions& options) {
  const PasswordRecipe recipe(options);
  const DrawSets sets(options);
  PasswordStrength strength;
  for (int cls = kFirstClass; cls <= kLastClass; ++cls)
    strength.positionBits += recipe.PlaceholderCount(cls) * std::log2(sets.Placeholder(cls).Size());
  strength.positionBits += recipe.FillCount() * std::log2(sets.Fill().Size());

  if (options.source == RandomSource::kSystem) {
    strength.bits = strength.positionBits;
    return strength;
  }
  strength.bits = ClassicBits(options, recipe);
  if (strength.bits > kClassicSeedBits) {
    strength.bits = kClassicSeedBits;
    strength.seedBound = true;
  }
  return strength;
}

}  // namespace quilra
