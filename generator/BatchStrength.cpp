#include "generator/BatchStrength.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <string_view>

#include "generator/ClassMembership.h"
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

// The chance that a fill of n positions holds a character of every class of
// mustHold, by inclusion and exclusion over those classes: the sum over
// each subset T of them of (-1)^|T| x (chance that a position misses every
// class of T)^n. missing(T) gives that chance for one position.
template <class MissChance>
double HoldingChance(unsigned mustHold, int n, MissChance missing) {
  double chance = 0;
  // Every subset of mustHold, the empty one last.
  for (unsigned t = mustHold;; t = (t - 1) & mustHold) {
    const double term = std::pow(missing(t), n);
    chance += std::popcount(t) % 2 == 0 ? term : -term;
    if (t == 0) break;
  }
  return chance;
}

// log2 of the share of the system source's fills that hold every class
// they must: each position uniform over the fill's set, a character
// counting for each class whose set holds it.
double SystemHoldingBits(const DrawSets& sets, unsigned mustHold, int n) {
  if (mustHold == 0) return 0;
  ClassMembership membership;
  for (int cls = kFirstClass; cls <= kLastClass; ++cls)
    if (mustHold & ClassBit(cls)) membership.Add(cls, sets.Placeholder(cls).View());
  const CharacterSet& fill = sets.Fill();
  return std::log2(HoldingChance(mustHold, n, [&](unsigned t) {
    int outside = 0;
    for (const char ch : fill.View()) outside += (membership.Of(ch) & t) == 0 ? 1 : 0;
    return static_cast<double>(outside) / fill.Size();
  }));
}

// The classic source's fill by its likeliest password. Without classes to
// hold, every position at the likeliest character of any class. With them,
// the fills kept are those that hold each: the likeliest of them has one
// position at the likeliest character of each class it must hold and the
// rest at the likeliest of all (no fill that holds them does better, since
// it needs a position of each class), and its chance among the fills kept
// is that over the chance that a fill holds them.
double ClassicFillBits(const BatchOptions& options, const ExclusionTable& exclusion, unsigned mustHold, int n) {
  std::array<double, kLastClass + 1> classChance{};  // of a fill position's class
  double likeliestFill = 0;
  double mustHoldBits = 0;
  for (int cls = kFirstClass; cls <= kLastClass; ++cls) {
    classChance[static_cast<std::size_t>(cls)] = ChanceOfFillClass(cls, options);
    const double likeliest = classChance[static_cast<std::size_t>(cls)] * LikeliestOfClass(cls, exclusion);
    likeliestFill = std::max(likeliestFill, likeliest);
    if (mustHold & ClassBit(cls)) mustHoldBits -= std::log2(likeliest);
  }
  const int others = n - std::popcount(mustHold);
  if (mustHold == 0) return -others * std::log2(likeliestFill);
  const double holding = HoldingChance(mustHold, n, [&](unsigned t) {
    double inside = 0;
    for (int cls = kFirstClass; cls <= kLastClass; ++cls)
      if (t & ClassBit(cls)) inside += classChance[static_cast<std::size_t>(cls)];
    return 1 - inside;
  });
  return mustHoldBits - others * std::log2(likeliestFill) + std::log2(holding);
}

double ClassicBits(const BatchOptions& options, const PasswordRecipe& recipe) {
  const ExclusionTable exclusion(options.excluded.View());
  double bits = 0;
  for (int cls = kFirstClass; cls <= kLastClass; ++cls)
    bits -= recipe.PlaceholderCount(cls) * std::log2(LikeliestOfClass(cls, exclusion));
  return bits + ClassicFillBits(options, exclusion, recipe.FillMustHold(), recipe.FillCount());
}

}  // namespace

PasswordStrength StrengthOf(const BatchOptions& options) {
  const PasswordRecipe recipe(options);
  const DrawSets sets(options);
  PasswordStrength strength;
  for (int cls = kFirstClass; cls <= kLastClass; ++cls)
    strength.positionBits += recipe.PlaceholderCount(cls) * std::log2(sets.Placeholder(cls).Size());
  strength.positionBits += recipe.FillCount() * std::log2(sets.Fill().Size()) +
                           SystemHoldingBits(sets, recipe.FillMustHold(), recipe.FillCount());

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
