#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <regex>
#include <string>
#include <vector>

#include "GeneratorTesting.h"
#include "generator/PasswordGenerator.h"
#include "generator/RandomState.h"

namespace {

using Flags = std::array<BOOL, 6>;
constexpr Flags kAll{1, 1, 1, 1, 1, 1};
constexpr Flags kNone{0, 0, 0, 0, 0, 0};
constexpr Flags kLowerOnly{0, 1, 0, 0, 0, 0};
constexpr Flags kDigitsOnly{0, 0, 1, 0, 0, 0};

// Time and date held still, so a batch depends only on its options. With the
// addend 1 the seed is 1 (the sum wraps).
class PasswordGeneratorTest : public ::testing::Test {
 protected:
  PasswordGeneratorTest() : generator(MakeClock()) {}

  quilra::GeneratorClock MakeClock() {
    quilra::GeneratorClock clock;
    clock.calendarSeconds = [this] { return seconds; };
    clock.tickCount = [this] { return tick; };
    clock.localTime = generator_testing::FixedDay(2026, 12, 7);
    return clock;
  }

  CString Generate(const char* tmpl, int count, int length, const Flags& flags, const char* excluded = "",
                   int addend = 1) {
    return generator.Generate(tmpl, excluded, count, length, flags[0], flags[1], flags[2], flags[3], flags[4], flags[5],
                              addend);
  }

  std::vector<std::string> List() const {
    std::vector<std::string> list;
    for (int i = 0; i < generator.GetPasswordCount(); ++i) list.emplace_back(generator.GetPassword(i).View());
    return list;
  }

  std::int64_t seconds = 0xFFFFFFF0;
  DWORD tick = 0x10;
  CPasswordGenerator generator;
};

}  // namespace

TEST_F(PasswordGeneratorTest, WorkedValuesWithSeedOne) {
  EXPECT_EQ(Generate("", 1, 3, kLowerOnly).View(), "fxi");
  EXPECT_EQ(Generate("A1", 1, 0, kAll).View(), "P7");
  EXPECT_EQ(Generate("\"x\"A", 1, 5, kDigitsOnly).View(), "xP573");
  EXPECT_EQ(List(), std::vector<std::string>{"xP573"});
}

TEST_F(PasswordGeneratorTest, SeedIsTimePlusTickPlusAddendAndEveryCallReseeds) {
  seconds = 100;
  tick = 900;
  const CString first = Generate("", 4, 12, kAll, "", 2);
  quilra::SetRandomState(42);  // must not matter: Generate seeds again
  EXPECT_EQ(Generate("", 4, 12, kAll, "", 2), first);

  // The same sum from other parts gives the same batch.
  seconds = 1000;
  tick = 0;
  EXPECT_EQ(Generate("", 4, 12, kAll, "", 2), first);
  EXPECT_NE(Generate("", 4, 12, kAll, "", 3), first);
}

TEST_F(PasswordGeneratorTest, TemplateWalk) {
  const struct {
    const char* tmpl;
    int length;
    Flags flags;
    const char* pattern;  // the password, as a regular expression
  } table[] = {
      {"", 8, kAll, R"([A-Za-z0-9!-'*+,()<>\[\]{}/_|:;]{8})"},
      {"", 0, kAll, R"(.)"},
      {"", -3, kAll, R"(.)"},
      {"A1", 0, kAll, R"([A-Z][0-9])"},
      {"AAAA", 2, kAll, R"([A-Z]{4})"},
      {"%d", 1, kAll, R"(7)"},
      {"%d", 3, kLowerOnly, R"(7[a-z]{2})"},
      {"%d%m%y", 0, kDigitsOnly, R"(71226[0-9]{3})"},  // length 6 = template length, three fields use 3 units
      {"a%", 2, kDigitsOnly, R"([a-z])"},              // a final '%' adds nothing and uses one unit
      {"%x%D%Y", 3, kDigitsOnly, R"()"},               // unknown letters add nothing, not even themselves
      {"\"A1\"", 2, kLowerOnly, R"(A1)"},
      {"\"A1\"", 3, kLowerOnly, R"(A1[a-z])"},
      {"\"\"", 1, kLowerOnly, R"([a-z])"},       // empty quotes use no unit
      {"\"%m\"", 1, kLowerOnly, R"(12)"},        // date fields work between quotes
      {"%\"A\"", 2, kLowerOnly, R"([A-Z])"},     // a quote after '%' is its letter
      {"\"A1", 2, kLowerOnly, R"(A1)"},          // unbalanced quote: literal to the end
      {"A", 1, kDigitsOnly, R"([A-Z])"},         // placeholders ignore the flags
      {"x-O \xE1", 5, kDigitsOnly, "x-O \xE1"},  // other characters copied, excluded or not
      {"&(_", 0, kLowerOnly, R"([!-'*+,][()<>\[\]{}][/_|:;])"},
  };
  for (const auto& row : table) {
    const CString last = Generate(row.tmpl, 1, row.length, row.flags, quilra::kDefaultExcluded);
    EXPECT_TRUE(std::regex_match(std::string(last.View()), std::regex(row.pattern)))
        << "template '" << row.tmpl << "' length " << row.length << " gave '" << last.View() << "'";
  }
}

TEST_F(PasswordGeneratorTest, EachPasswordStartsOutsideLiteralMode) {
  Generate("A\"1", 3, 2, kDigitsOnly);
  for (const std::string& password : List()) EXPECT_TRUE(std::regex_match(password, std::regex("[A-Z]1"))) << password;
}

// The expected values of the next two tests come from a throwaway script,
// written apart from this code, that followed the sequence from state 1
// (state = state * 214013 + 2531011 mod 2^32, each draw its bits 16 to 30)
// through the draws of a password: each placeholder's character first, then
// for each fill character a class (1 + draw % 6) drawn until an enabled one
// comes, the 100th taken whatever it is, and its character (one draw, two
// for a symbol: the group, then the character).
TEST_F(PasswordGeneratorTest, DrawOrderIsPlaceholdersThenFill) {
  // 'p' is the placeholder's first draw (41); each fill digit follows the
  // class draws that land on digits.
  EXPECT_EQ(Generate("a", 1, 3, kDigitsOnly).View(), "p57");
}

TEST_F(PasswordGeneratorTest, AllFlagsOffUsesTheHundredthClassDraw) {
  // The 100th class draw gives separators; the 101st draw picks ':'.
  EXPECT_EQ(Generate("", 1, 1, kNone).View(), ":");
  EXPECT_EQ(quilra::GetRandomState(), 0x92E148E4u);  // the state after 101 draws from 1
}

TEST_F(PasswordGeneratorTest, EachFlagEnablesItsOwnClass) {
  const struct {
    Flags flags;
    const char* pattern;
  } table[] = {
      {{1, 0, 0, 0, 0, 0}, "[A-Z]{40}"},           {{0, 1, 0, 0, 0, 0}, "[a-z]{40}"},
      {{0, 0, 1, 0, 0, 0}, "[0-9]{40}"},           {{0, 0, 0, 1, 0, 0}, R"([!-'*+,]{40})"},
      {{0, 0, 0, 0, 1, 0}, R"([()<>\[\]{}]{40})"}, {{0, 0, 0, 0, 0, 1}, "[/_|:;]{40}"},
  };
  for (const auto& row : table) {
    const std::string password(Generate("", 1, 40, row.flags).View());
    EXPECT_TRUE(std::regex_match(password, std::regex(row.pattern))) << row.pattern << " gave " << password;
  }
}

TEST_F(PasswordGeneratorTest, ExclusionAppliesToEveryDrawnCharacter) {
  Generate("A&1", 300, 12, kAll, "O0oYZyz!,");
  for (const std::string& password : List())
    EXPECT_EQ(password.find_first_of("O0oYZyz!,"), std::string::npos) << password;
}

TEST_F(PasswordGeneratorTest, WholeClassExcludedStillFinishes) {
  Generate("1", 20, 6, kDigitsOnly, "0123456789");
  ASSERT_EQ(generator.GetPasswordCount(), 20);
  for (const std::string& password : List())
    EXPECT_TRUE(std::regex_match(password, std::regex("[0-9]{6}"))) << password;
}

TEST_F(PasswordGeneratorTest, CountIsClampedAndGetPasswordIsBounded) {
  for (const int count : {0, -1, std::numeric_limits<int>::min()}) {
    Generate("", count, 4, kAll);
    EXPECT_EQ(generator.GetPasswordCount(), 1) << count;
  }
  const CString last = Generate("", 3, 4, kAll);
  ASSERT_EQ(generator.GetPasswordCount(), 3);
  EXPECT_EQ(generator.GetPassword(2), last);
  EXPECT_TRUE(generator.GetPassword(3).IsEmpty());
  EXPECT_TRUE(generator.GetPassword(-1).IsEmpty());
  EXPECT_TRUE(CPasswordGenerator().GetPassword(0).IsEmpty());
}

TEST_F(PasswordGeneratorTest, PumpRunsBeforeEveryPassword) {
  std::vector<int> listSizes;
  generator.SetMessagePump([&] { listSizes.push_back(generator.GetPasswordCount()); });
  Generate("", 3, 5, kAll);
  EXPECT_EQ(listSizes, (std::vector<int>{0, 1, 2}));
}

TEST_F(PasswordGeneratorTest, NestedBatchFromThePump) {
  // Reference batches, made without any pump.
  Generate("", 3, 6, kAll, "", 1);
  const std::vector<std::string> outer = List();
  Generate("a", 2, 4, kLowerOnly, "", 5);
  const std::vector<std::string> inner = List();

  int calls = 0;
  DWORD stateAfterInner = 0;
  generator.SetMessagePump([&] {
    if (++calls != 2) return;
    Generate("a", 2, 4, kLowerOnly, "", 5);  // runs the pump again, twice
    stateAfterInner = quilra::GetRandomState();
  });
  const CString last = Generate("", 3, 6, kAll, "", 1);
  const std::vector<std::string> list = List();

  // The inner batch replaced the list; the outer call appended its second
  // and third passwords, drawn on from where the inner batch left the state.
  ASSERT_EQ(list.size(), 4u);
  EXPECT_EQ(list[0], inner[0]);
  EXPECT_EQ(list[1], inner[1]);
  quilra::SetRandomState(stateAfterInner);
  std::vector<std::string> resumed;
  generator.SetMessagePump(nullptr);
  quilra::BatchOptions options;
  options.count = 2;
  options.length = 6;
  options.excluded = "";
  options.classes = kAll;
  generator.Stream(options, [&](std::string_view password) {
    resumed.emplace_back(password);
    return true;
  });
  EXPECT_EQ(list[2], resumed[0]);
  EXPECT_EQ(list[3], resumed[1]);
  EXPECT_EQ(last.View(), list[3]);
  EXPECT_NE(list[2], outer[1]);  // the outer batch really was disturbed
  EXPECT_EQ(calls, 5);           // 3 outer + 2 inner
}

TEST_F(PasswordGeneratorTest, StreamNeitherSeedsNorTouchesTheList) {
  Generate("", 2, 5, kAll);
  const std::vector<std::string> kept = List();

  quilra::BatchOptions options;
  options.templateText = "\"x\"A";
  options.excluded = "";
  options.count = 3;
  options.length = 5;
  options.classes = kDigitsOnly;
  std::vector<std::string> streamed;
  auto collect = [&](std::string_view password) {
    streamed.emplace_back(password);
    return streamed.size() < 2;  // stop after the second
  };
  quilra::SetRandomState(1);
  generator.Stream(options, collect);
  EXPECT_EQ(streamed.size(), 2u);
  EXPECT_EQ(streamed[0], "xP573");
  EXPECT_EQ(List(), kept);
}
