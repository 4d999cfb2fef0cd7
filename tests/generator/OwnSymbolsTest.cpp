// The symbols class drawn from the user's own set, and the look-alikes
// added to the excluded characters.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "GeneratorTesting.h"
#include "generator/BatchStrength.h"
#include "generator/EmptiedClass.h"
#include "generator/LookAlikes.h"
#include "generator/PasswordGenerator.h"

namespace {

using Flags = std::array<BOOL, 6>;
constexpr Flags kSymbolsOnly{0, 0, 0, 1, 0, 0};

// Builds a system-source batch of 500 passwords whose symbols class draws from the user's set. The
// table expects every character of a set of up to four to show up across those passwords.
quilra::BatchOptions OwnSymbols(const char* symbols, const char* tmpl, const char* excluded, int length,
                                Flags classes) {
  quilra::BatchOptions options =
      generator_testing::OptionsOf(tmpl, excluded, length, classes, quilra::RandomSource::kSystem);
  options.symbols = symbols;
  options.count = 500;
  return options;
}

// Streams a batch through a fresh generator and collects each character of each password. The sink
// always returns true, so the whole batch is made.
std::set<char> CharactersOf(const quilra::BatchOptions& options) {
  std::set<char> seen;
  CPasswordGenerator().Stream(options, [&](std::string_view password) {
    seen.insert(password.begin(), password.end());
    return true;
  });
  return seen;
}

std::set<char> Set(std::string_view chars) { return {chars.begin(), chars.end()}; }

}  // namespace

// Each row's batch shows every character of its set and no other; the
// strength counts the set as any class's.
TEST(OwnSymbols, TheSymbolsComeFromTheSetLessTheExclusions) {
  const struct {
    const char* what;
    const char* symbols;
    const char* tmpl;
    const char* excluded;
    int length;
    Flags classes;
    const char* shown;
    // The shown field is the exact set of characters the batch must hold. The bits field is log2
    // of the number of possible passwords: six positions of three symbols give 6 x log2 3, about
    // 9.51.
    double bits;
  } table[] = {
      {"the fill", "@#?", "", "", 6, kSymbolsOnly, "@#?", 6 * std::log2(3)},
      {"an exclusion applies", "@#?", "", "#", 6, kSymbolsOnly, "@?", 6},
      {"a placeholder and a literal", "~-", "\"&\"&", "", 2, kSymbolsOnly, "&~-", 1},
      {"a letter shared with the upper case, counted once",
       "A~",
       "",
       "BCDEFGHIJKLMNOPQRSTUVWXYZ",
       4,
       {1, 0, 0, 1, 0, 0},
       "A~",
       4},
      {"the blank and bytes past ASCII are no symbols", " @\x7F\xE9", "", "", 3, kSymbolsOnly, "@", 0},
      {"a set excluded whole keeps its characters", "@#", "", "@#", 5, kSymbolsOnly, "@#", 5},
  };
  // Worked rows: a literal & plus one placeholder over ~ and - gives 2 passwords, 1 bit. The
  // blank, 0x7F and the byte past ASCII drop out, leaving only @, so 3 positions give 0 bits. A
  // set excluded whole keeps @ and #, so 5 positions give 5 bits.
  for (const auto& row : table) {
    const quilra::BatchOptions options = OwnSymbols(row.symbols, row.tmpl, row.excluded, row.length, row.classes);
    EXPECT_EQ(CharactersOf(options), Set(row.shown)) << row.what;
    EXPECT_NEAR(quilra::StrengthOf(options).bits, row.bits, 1e-9) << row.what;
  }
}

TEST(OwnSymbols, ASetExcludedWholeIsAnEmptiedClass) {
  // Excluding both characters of the user's set leaves the symbols class empty, so it is reported
  // as kSymbol.
  EXPECT_EQ(quilra::FindEmptiedClass(OwnSymbols("@#", "", "#@", 5, kSymbolsOnly)), quilra::kSymbol);
  // The class's own ten are not what it draws from any more.
  EXPECT_EQ(quilra::FindEmptiedClass(OwnSymbols("@#", "", "!\"#$%&'*+,", 5, kSymbolsOnly)), 0);
}

TEST(LookAlikes, AddedToTheExcludedCharactersOnlyWhenMissing) {
  const struct {
    const char* excluded;
    const char* expected;
  } table[] = {
      {"", "0OoDQ1Il|2Zz5Ss6G8B"},
      {"O0oYZyz", "O0oYZyzDQ1Il|25Ss6G8B"},
      {"B8G6sS5zZ2|lI1QDoO0", "B8G6sS5zZ2|lI1QDoO0"},
  };
  // The second row keeps O0oYZyz first and appends each look-alike not yet in it, in the
  // look-alike order. The third row already holds all of them and comes back unchanged.
  for (const auto& row : table) EXPECT_EQ(quilra::WithLookAlikes(row.excluded).View(), row.expected) << row.excluded;
}
