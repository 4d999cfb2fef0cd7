/*
 * Tests CPasswordGenerator::DrawChar against worked values from random state 1: the characters it
 * gives and how many draws it consumes. Further tests cover each class's full character set, the
 * balance between symbol groups, exclusions, a wholly excluded class and invalid class numbers.
 * DrawClassCharacter and the CharacterRuns tables are then checked against plain RandRange
 * formulas on every draw value. All draws share the global state set by SetRandomState, so each
 * check resets it first.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "generator/BatchDefaults.h"
#include "generator/CharacterClass.h"
#include "generator/CharacterRuns.h"
#include "generator/PasswordGenerator.h"
#include "generator/RandomState.h"

namespace {

// The state after n draws from state 1.
DWORD StateAfterDraws(int n) {
  // The draws a call consumed are measured by matching its final state against the state after n
  // plain draws from state 1.
  quilra::SetRandomState(1);
  for (int i = 0; i < n; ++i) quilra::DrawRandom();
  return quilra::GetRandomState();
}

struct DrawCase {
  int cls;
  const char* excluded;
  std::string expected;  // from state 1
  int draws;             // consumed in all, redraws included
};

}  // namespace

// A symbol costs two draws, one for the group and one for the character; rejecting ',' repeats
// both, so "&" arrives after 4 draws.
TEST(DrawChar, WorkedValuesFromStateOne) {
  const DrawCase table[] = {
      {1, "", "P", 1},          {2, "", "p", 1},
      {3, "", "1", 1},          {4, "", ",", 2},  // group draw 41 selects group 2, then 18467 gives 44
      {5, "", ")", 1},          {6, "", "_", 1},
      {1, "P", "H", 2},         {4, ",", "&", 4},  // a rejected symbol costs both of its draws
      {1, " \xE1\xE8", "P", 1},                    // spaces and letters with diacritics exclude nothing
      {6, "-", "_", 1},                            // the hyphen is no separator
      {1, "PPPP", "H", 2},                         // repetition changes nothing
  };
  for (const DrawCase& row : table) {
    quilra::SetRandomState(1);
    EXPECT_EQ(CPasswordGenerator::DrawChar(row.cls, row.excluded).View(), row.expected)
        << "class " << row.cls << " excluding '" << row.excluded << "'";
    EXPECT_EQ(quilra::GetRandomState(), StateAfterDraws(row.draws)) << "class " << row.cls;
  }
}

TEST(DrawChar, SuccessiveUpperCaseLetters) {
  quilra::SetRandomState(1);
  std::string letters;
  // Each upper-case letter without exclusions takes one draw, so this is five successive single
  // draws from state 1.
  for (int i = 0; i < 5; ++i) letters += CPasswordGenerator::DrawChar(1, "").View();
  EXPECT_EQ(letters, "PHQGH");
}

// 5000 draws per class are enough to see every character; class numbers outside 1 to 6 have no
// characters.
TEST(DrawChar, EachClassProducesExactlyItsCharacters) {
  const std::string_view expected[] = {
      "ABCDEFGHIJKLMNOPQRSTUVWXYZ", "abcdefghijklmnopqrstuvwxyz", "0123456789", "!\"#$%&'*+,", "()<>[]{}", "/_|:;"};
  quilra::SetRandomState(7);
  for (int cls = quilra::kFirstClass; cls <= quilra::kLastClass; ++cls) {
    const std::string_view all = expected[cls - 1];
    EXPECT_EQ(quilra::ClassCharacters(cls), all);
    std::set<char> seen;
    for (int i = 0; i < 5000; ++i) seen.insert(CPasswordGenerator::DrawChar(cls, "")[0]);
    EXPECT_EQ(seen, std::set<char>(all.begin(), all.end())) << "class " << cls;
  }
  EXPECT_EQ(quilra::ClassCharacters(0), "");
  EXPECT_EQ(quilra::ClassCharacters(7), "");
}

// The group is drawn first at even odds, so the 3 characters of the second group should take about
// half of the draws; the tolerance is kDraws / 50, or 1200.
TEST(DrawChar, SymbolGroupsAreEquallyLikely) {
  // Half the draws go to the three characters of the second group.
  quilra::SetRandomState(3);
  int second = 0;
  constexpr int kDraws = 60000;
  for (int i = 0; i < kDraws; ++i)
    second += std::string_view("*+,").find(CPasswordGenerator::DrawChar(4, "")[0]) != std::string_view::npos;
  EXPECT_NEAR(second, kDraws / 2, kDraws / 50);
}

TEST(DrawChar, ExcludedCharactersNeverComeBack) {
  // Seeded once; the state runs on across rows.
  quilra::SetRandomState(11);
  const struct {
    int cls;
    const char* excluded;
  } table[] = {
      {1, "ABCDEFGHIJKLMNOPQRSTUVWXY"},
      {2, "abcdefghijklmnopqrstuvwxy"},
      {3, quilra::kDefaultExcluded},
      {4, "\"%"},
      {5, "()<>[]{"},
      {6, "/_|:"},
      {6, "_"},
  };
  for (const auto& row : table) {
    const std::string_view excluded = row.excluded;
    for (int i = 0; i < 2000; ++i) {
      const char ch = CPasswordGenerator::DrawChar(row.cls, row.excluded)[0];
      ASSERT_EQ(excluded.find(ch), std::string_view::npos) << "class " << row.cls << " gave " << ch;
    }
  }
  // With 25 letters excluded only the 26th is left.
  EXPECT_EQ(CPasswordGenerator::DrawChar(1, "ABCDEFGHIJKLMNOPQRSTUVWXY").View(), "Z");
}

// With every character of the class excluded, the result and the final state must equal those of
// one unexcluded draw: no redraws happen. The extra "x" and " " show that characters outside the
// class change nothing.
TEST(DrawChar, WholeClassExcludedTakesTheFirstDraw) {
  for (int cls = quilra::kFirstClass; cls <= quilra::kLastClass; ++cls) {
    const std::string all(quilra::ClassCharacters(cls));
    quilra::SetRandomState(1);
    const CString alone = CPasswordGenerator::DrawChar(cls, "");
    const DWORD afterOne = quilra::GetRandomState();
    quilra::SetRandomState(1);
    // The excluded set may also hold other characters.
    EXPECT_EQ(CPasswordGenerator::DrawChar(cls, CString(("x" + all + " ").c_str())), alone) << "class " << cls;
    EXPECT_EQ(quilra::GetRandomState(), afterOne) << "class " << cls;
  }
}

// An invalid class must leave the state at exactly 1.
TEST(DrawChar, NoClassNumberGivesNothingAndDrawsNothing) {
  for (const int cls : {0, 7, -1}) {
    quilra::SetRandomState(1);
    EXPECT_TRUE(CPasswordGenerator::DrawChar(cls, "").IsEmpty());
    EXPECT_EQ(quilra::GetRandomState(), 1u);
  }
}

TEST(DrawClassCharacter, AgreesWithThePlainModuloOnEveryDraw) {
  // The draw for each class written plainly as ranges of character codes,
  // compared over a million successive states so every draw value occurs.
  auto plain = [](int cls) -> char {
    // Case 4 mirrors the symbol groups: codes 33 to 39 for the first group and 42 to 44 for the
    // second.
    switch (cls) {
      case 1: return static_cast<char>(RandRange(65, 90));
      case 2: return static_cast<char>(RandRange(97, 122));
      case 3: return static_cast<char>(RandRange(48, 57));
      case 4: return static_cast<char>(RandRange(1, 2) == 1 ? RandRange(33, 39) : RandRange(42, 44));
      case 5: return "()<>[]{}"[RandRange(1, 8) - 1];
      default: return "/_|:;"[RandRange(1, 5) - 1];
    }
  };
  for (int cls = quilra::kFirstClass; cls <= quilra::kLastClass; ++cls) {
    // The stream copy and the global state start equal and must stay equal after every draw,
    // character and state both.
    quilra::RandomStream stream{2024};
    quilra::SetRandomState(2024);
    for (int i = 0; i < 1000000; ++i) {
      const char fast = quilra::DrawClassCharacter(cls, stream);
      ASSERT_EQ(fast, plain(cls)) << "class " << cls << " at draw " << i;
      ASSERT_EQ(stream.state, quilra::GetRandomState()) << "class " << cls << " at draw " << i;
    }
  }
}

TEST(CharacterRuns, EveryDrawPicksWhatTheRuleDraws) {
  // The fast fill's tables, which divide by multiplying, against
  // DrawClassCharacter, for every class, both symbol groups and every draw.
  struct Given {
    int draws[2];
    int taken = 0;
    // Hands out the preset draws in order, so the rule sees a fixed group draw followed by the
    // character draw.
    int Draw() { return draws[taken++]; }
  };
  for (int cls = quilra::kFirstClass; cls <= quilra::kLastClass; ++cls) {
    for (const int group : {0, 1}) {
      for (int draw = 0; draw < 32768; ++draw) {
        // For symbols, the first entry is the group draw, 0 or 1, reaching both groups; for other
        // classes both entries are the draw, so the rule gets it whichever draw it reads.
        Given given{{cls == quilra::kSymbol ? group : draw, draw}};
        const char rule = quilra::DrawClassCharacter(cls, given);
        const auto first = static_cast<std::uint32_t>(given.draws[0]);
        ASSERT_EQ(quilra::CharacterOfRun(quilra::RunKey(cls, first), static_cast<std::uint32_t>(draw)), rule)
            << "class " << cls << ", group draw " << group << ", draw " << draw;
      }
    }
  }
}
