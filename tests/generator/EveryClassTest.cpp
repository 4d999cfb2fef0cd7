// Every chosen class in every password: what the batches hold, how each
// source gets there, and the exact strength that is left.
#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "GeneratorTesting.h"
#include "generator/BatchStrength.h"
#include "generator/ClassicSource.h"
#include "generator/GenerateRefusal.h"
#include "generator/PasswordGenerator.h"
#include "generator/PasswordRecipe.h"
#include "generator/RandomState.h"
#include "tests/support/FailingGetrandom.h"

namespace {

using Flags = std::array<BOOL, 6>;
constexpr Flags kDefaultFlags{1, 1, 1, 1, 0, 0};
constexpr Flags kAll{1, 1, 1, 1, 1, 1};
constexpr Flags kUpperAndDigits{1, 0, 1, 0, 0, 0};
constexpr quilra::RandomSource kSystem = quilra::RandomSource::kSystem;
constexpr quilra::RandomSource kClassic = quilra::RandomSource::kClassic;

constexpr const char* kClassCharacters[] = {
    "ABCDEFGHIJKLMNOPQRSTUVWXYZ", "abcdefghijklmnopqrstuvwxyz", "0123456789", "!\"#$%&'*+,", "()<>[]{}", "/_|:;",
};

// Exclusions that leave only the characters named of each class.
const char* const kLeaveABand12 = "CDEFGHIJKLMNOPQRSTUVWXYZ03456789";

quilra::BatchOptions EveryClass(const char* tmpl, const char* excluded, std::int64_t count, int length, Flags classes,
                                quilra::RandomSource source, const char* symbols = "") {
  quilra::BatchOptions options = generator_testing::OptionsOf(tmpl, excluded, length, classes, source);
  options.count = count;
  options.everyClass = true;
  options.symbols = symbols;
  return options;
}

std::vector<std::string> Batch(const quilra::BatchOptions& options, std::uint32_t seed = 1) {
  quilra::SetRandomState(seed);
  std::vector<std::string> list;
  CPasswordGenerator().Stream(options, [&](std::string_view password) {
    list.emplace_back(password);
    return true;
  });
  return list;
}

bool HoldsEveryChosenClass(const std::string& password, const Flags& classes) {
  for (std::size_t c = 0; c < classes.size(); ++c)
    if (classes[c] && password.find_first_of(kClassCharacters[c]) == std::string::npos) return false;
  return true;
}

}  // namespace

// Both sources, the fill alone and beside placeholders, down to classes cut
// to a single character with one position each, where few fills qualify.
TEST(EveryClass, EveryPasswordHoldsEveryChosenClass) {
  const struct {
    const char* what;
    const char* tmpl;
    const char* excluded;
    int length;
    Flags classes;
    int count;
  } table[] = {
      {"defaults, length 4: one position a class", "", "O0oYZyz", 4, kDefaultFlags, 2000},
      {"defaults, length 8", "", "O0oYZyz", 8, kDefaultFlags, 2000},
      {"all six classes in six positions", "", "", 6, kAll, 2000},
      // The system source's worst: one fill in 47,000 holds them all.
      {"five classes cut to one character, one position each", "",
       "BCDEFGHIJKLMNOPQRSTUVWXYZ123456789\"#$%&'*+,)<>[]{}_|:;", 6, kAll, 50},
      {"placeholders stand for their classes", "A1", "", 4, kDefaultFlags, 2000},
      {"literals stand for none", "\"Aa1&\"", "", 8, kDefaultFlags, 2000},
      {"fills longer than a run drawn ahead", "", "", 3000, kAll, 20},
  };
  for (const auto& row : table) {
    for (const quilra::RandomSource source : {kSystem, kClassic}) {
      SCOPED_TRACE(std::string(row.what) + (source == kSystem ? ", system" : ", classic"));
      const std::vector<std::string> batch =
          Batch(EveryClass(row.tmpl, row.excluded, row.count, row.length, row.classes, source));
      ASSERT_EQ(batch.size(), static_cast<std::size_t>(row.count));
      for (const std::string& password : batch) ASSERT_TRUE(HoldsEveryChosenClass(password, row.classes)) << password;
    }
  }
}

// A fill that misses a class is drawn again from where the sequence stands:
// the batch is the plain batch from the same seed with the passwords that
// miss one left out.
TEST(EveryClass, TheClassicSourceKeepsTheFillsOfItsSequenceThatHoldThemAll) {
  const struct {
    const char* what;
    const char* excluded;
    int length;
    Flags classes;
    std::uint32_t seed;
  } table[] = {
      {"defaults, length 5", "O0oYZyz", 5, kDefaultFlags, 1},
      {"all classes, length 7, exclusions drawn again", "O0oYZyz!,(/_|", 7, kAll, 77},
      {"upper case and digits, length 2", "", 2, kUpperAndDigits, 4000000000u},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.what);
    quilra::BatchOptions options = EveryClass("", row.excluded, 30000, row.length, row.classes, kClassic);
    options.everyClass = false;
    std::vector<std::string> kept;
    for (const std::string& password : Batch(options, row.seed))
      if (HoldsEveryChosenClass(password, row.classes)) kept.push_back(password);
    ASSERT_GT(kept.size(), 300u);
    options.everyClass = true;
    options.count = 300;
    kept.resize(300);
    EXPECT_EQ(Batch(options, row.seed), kept);
  }
}

// Each of the 48 passwords of 3 characters from A, B, 1, 2 that hold a
// letter and a digit (64, less 8 without a digit and 8 without a letter)
// about 375 times, and nothing else. The threshold is the chi-square
// quantile with 47 degrees of freedom at an upper tail of 1e-7. A fill
// mended in place instead of drawn again whole would make the passwords
// with a single letter or digit likelier than the rest.
TEST(EveryClass, TheSystemSourceMakesEveryQualifyingPasswordEquallyLikely) {
  const std::vector<std::string> batch = Batch(EveryClass("", kLeaveABand12, 18000, 3, kUpperAndDigits, kSystem));
  std::map<std::string, long> counts;
  for (const std::string& password : batch) ++counts[password];
  std::vector<std::string> qualifying;
  for (const char a : std::string("AB12"))
    for (const char b : std::string("AB12"))
      for (const char c : std::string("AB12")) {
        const std::string password{a, b, c};
        if (password.find_first_of("AB") != std::string::npos && password.find_first_of("12") != std::string::npos)
          qualifying.push_back(password);
      }
  ASSERT_EQ(qualifying.size(), 48u);
  const double expected = 18000.0 / static_cast<double>(qualifying.size());
  double chiSquare = 0;
  for (const std::string& password : qualifying) {
    const double deviation = static_cast<double>(counts[password]) - expected;
    chiSquare += deviation * deviation / expected;
    counts.erase(password);
  }
  EXPECT_TRUE(counts.empty()) << counts.begin()->first << " does not hold both classes";
  EXPECT_LT(chiSquare, 116.3);
}

namespace {

// How many passwords of length characters from alphabet hold a character
// of each of the classes, counted one by one.
double CountHolding(const std::string& alphabet, int length, const std::vector<std::string>& classes) {
  std::vector<unsigned> bits(alphabet.size());
  for (std::size_t i = 0; i < alphabet.size(); ++i)
    for (std::size_t c = 0; c < classes.size(); ++c)
      if (classes[c].find(alphabet[i]) != std::string::npos) bits[i] |= 1u << c;
  const unsigned all = (1u << classes.size()) - 1;
  std::uint64_t passwords = 1;
  for (int i = 0; i < length; ++i) passwords *= alphabet.size();
  std::uint64_t holding = 0;
  for (std::uint64_t p = 0; p < passwords; ++p) {
    unsigned held = 0;
    std::uint64_t rest = p;
    for (int i = 0; i < length; ++i, rest /= alphabet.size()) held |= bits[rest % alphabet.size()];
    holding += held == all ? 1 : 0;
  }
  return static_cast<double>(holding);
}

}  // namespace

// The system source's figure: log2 of the number of passwords it makes, the
// fill's counted here one by one. A placeholder's class needs nothing from
// the fill; a character of the user's symbols that is also a letter counts
// for both.
TEST(EveryClass, TheSystemStrengthCountsTheQualifyingPasswordsExactly) {
  const char* const kDefaultFill = "ABCDEFGHIJKLMNPQRSTUVWXabcdefghijklmnpqrstuvwx123456789!\"#$%&'*+,";
  const struct {
    const char* what;
    const char* tmpl;
    const char* excluded;
    int length;
    Flags classes;
    const char* symbols;
    std::string fill;                   // the fill's characters
    std::vector<std::string> mustHold;  // the fill holds a character of each
    double placeholders;                // passwords of the placeholders
  } table[] = {
      {"defaults, length 4",
       "",
       "O0oYZyz",
       4,
       kDefaultFlags,
       "",
       kDefaultFill,
       {"ABCDEFGHIJKLMNPQRSTUVWX", "abcdefghijklmnpqrstuvwx", "123456789", "!\"#$%&'*+,"},
       1},
      {"A B and 1 2, length 2", "", kLeaveABand12, 2, kUpperAndDigits, "", "AB12", {"AB", "12"}, 1},
      {"A B and 1 2, length 7", "", kLeaveABand12, 7, kUpperAndDigits, "", "AB12", {"AB", "12"}, 1},
      {"a placeholder holds its class", "A", kLeaveABand12, 5, kUpperAndDigits, "", "AB12", {"12"}, 2},
      {"own symbols sharing a letter",
       "",
       kLeaveABand12,
       4,
       {1, 0, 1, 1, 0, 0},
       "@A#",
       "AB12@#",
       {"AB", "12", "@A#"},
       1},
  };
  for (const auto& row : table) {
    const quilra::PasswordStrength strength =
        quilra::StrengthOf(EveryClass(row.tmpl, row.excluded, 1, row.length, row.classes, kSystem, row.symbols));
    const int fillLength = row.length - static_cast<int>(std::string_view(row.tmpl).size());
    const double expected = std::log2(row.placeholders * CountHolding(row.fill, fillLength, row.mustHold));
    EXPECT_NEAR(strength.bits, expected, 1e-9) << row.what;
    EXPECT_NEAR(strength.positionBits, expected, 1e-9) << row.what;
  }
}

// The classic source's figure: the likeliest password that holds every
// class, its chance among those alone. Two positions, an upper-case letter
// and a digit: the likeliest are A0 and 0A, each 1261/32768 x 3277/32768
// of its class's draws, and a fill holds both classes about half the time
// (upper case 5462 and digits 5461 of 10923 class draws), so each comes
// 1261 x 3277 / (2 x 32768^2) of the time: 9.0215 bits.
TEST(EveryClass, TheClassicStrengthIsThatOfItsLikeliestQualifyingPassword) {
  const struct {
    const char* what;
    const char* excluded;
    int length;
    Flags classes;
    double bits;
    bool seedBound;
  } table[] = {
      {"upper case and digits, length 2", "", 2, kUpperAndDigits, 31 - std::log2(1261.0 * 3277.0), false},
      // A and B, 0 and 1 left, each half its class's draws: the likeliest
      // hold two upper-case letters (5462 of 10923 class draws) and a digit
      // (5461), their chance over that of a fill that holds both classes.
      {"A B and 0 1, length 3", "CDEFGHIJKLMNOPQRSTUVWXYZ23456789", 3, kUpperAndDigits,
       -std::log2((5462.0 / 10923 / 2) * (5462.0 / 10923 / 2) * (5461.0 / 10923 / 2) /
                  (1 - std::pow(5462.0 / 10923, 3) - std::pow(5461.0 / 10923, 3))),
       false},
      {"defaults, length 12: capped by the seed", "O0oYZyz", 12, kDefaultFlags, 31, true},
  };
  for (const auto& row : table) {
    const quilra::PasswordStrength strength =
        quilra::StrengthOf(EveryClass("", row.excluded, 1, row.length, row.classes, kClassic));
    EXPECT_NEAR(strength.bits, row.bits, 1e-4) << row.what;
    EXPECT_EQ(strength.seedBound, row.seedBound) << row.what;
  }
}

// Without a position for each class still missing, both programs refuse;
// a placeholder needs no position, a literal does not stand for its class.
TEST(EveryClass, RefusedWhenTheClassesCannotAllFit) {
  using enum quilra::GenerateRefusal;
  const struct {
    const char* tmpl;
    int length;
    Flags classes;
    bool everyClass;
    quilra::GenerateRefusal expected;
  } table[] = {
      {"", 3, kDefaultFlags, true, kClassesDontFit},
      {"", 4, kDefaultFlags, true, kNone},
      {"", 3, kDefaultFlags, false, kNone},
      {"A1", 3, kDefaultFlags, true, kClassesDontFit},
      {"A1", 4, kDefaultFlags, true, kNone},
      {"Aa1&", 4, kDefaultFlags, true, kNone},
      {"\"Aa1&\"", 6, kDefaultFlags, true, kClassesDontFit},
      {"\"Aa1&\"", 8, kDefaultFlags, true, kNone},
      {"", 0, kDefaultFlags, true, kNoLength},
      {"", 5, kAll, true, kClassesDontFit},
  };
  for (const auto& row : table) {
    quilra::BatchOptions options = EveryClass(row.tmpl, "", 1, row.length, row.classes, kSystem);
    options.everyClass = row.everyClass;
    EXPECT_EQ(quilra::FindGenerateRefusal(options), row.expected) << row.tmpl << ", length " << row.length;
  }
}

// A fill that must hold every class is tried again and again; a source that
// fails must still end the batch, at once or midway, with its error.
TEST(EveryClass, AFailingSystemSourceEndsTheBatch) {
  for (const int after : {0, 3}) {
    SCOPED_TRACE(after);
    CPasswordGenerator generator;
    GetrandomFailures failures(EIO, -1, after);
    generator.Generate(EveryClass("", "", 100000, 6, kAll, kSystem), 2);
    EXPECT_EQ(generator.GetSourceError(), EIO);
    EXPECT_EQ(generator.GetPasswordCount(), 0);
  }
}

// When the classic sequence gives no fill that holds every class in the
// tries it has, the last fill is mended: each missing class takes the place
// of a character whose class is held twice or need not be held, so that the
// classes it held stay. With no tries at all every fill is mended.
TEST(EveryClass, TheClassicSourceMendsAFillThatNeverHeldThemAll) {
  const struct {
    const char* what;
    const char* excluded;
    int length;
    Flags classes;
  } table[] = {
      {"defaults, one position a class", "O0oYZyz", 4, kDefaultFlags},
      {"all classes, length 9", "", 9, kAll},
      {"upper case and digits, length 2", "", 2, kUpperAndDigits},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.what);
    const quilra::BatchOptions options = EveryClass("", row.excluded, 1, row.length, row.classes, kClassic);
    const quilra::PasswordRecipe recipe(options);
    quilra::SetRandomState(5);
    quilra::ClassicSource source(options, quilra::ClassicSource::FillRoad::kFast, recipe.FillMustHold(), 0);
    std::string fill(static_cast<std::size_t>(row.length), '\0');
    for (int i = 0; i < 1000; ++i) {
      source.Fill(fill.data(), row.length);
      ASSERT_TRUE(HoldsEveryChosenClass(fill, row.classes)) << fill;
      ASSERT_EQ(fill.find_first_of(row.excluded), std::string::npos) << fill;
    }
  }
}
