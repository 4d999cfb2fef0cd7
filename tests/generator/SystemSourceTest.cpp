// The system source: every random position uniform over its allowed
// characters, the template walk as with the classic source, no seed.
#include <gtest/gtest.h>

#include <cerrno>
#include <map>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "GeneratorTesting.h"
#include "generator/PasswordGenerator.h"
#include "generator/RandomState.h"
#include "tests/support/FailingGetrandom.h"

namespace {

using Flags = std::array<BOOL, 6>;
constexpr Flags kDefaultFlags{1, 1, 1, 1, 0, 0};
constexpr Flags kNone{0, 0, 0, 0, 0, 0};

quilra::BatchOptions SystemOptions(const char* tmpl, const char* excluded, std::int64_t count, int length,
                                   Flags classes) {
  quilra::BatchOptions options =
      generator_testing::OptionsOf(tmpl, excluded, length, classes, quilra::RandomSource::kSystem);
  options.count = count;
  return options;
}

// Time and date held still: nothing of the clock can make batches differ.
quilra::GeneratorClock StillClock() {
  quilra::GeneratorClock clock;
  clock.calendarSeconds = [] { return std::int64_t{1700000000}; };
  clock.tickCount = [] { return DWORD{5000}; };
  clock.localTime = generator_testing::FixedDay(2026, 3, 14);
  return clock;
}

std::vector<std::string> Batch(CPasswordGenerator& generator, const quilra::BatchOptions& options) {
  std::vector<std::string> list;
  generator.Stream(options, [&](std::string_view password) {
    list.emplace_back(password);
    return true;
  });
  return list;
}

}  // namespace

// Each row draws about 2000 times per allowed character at positions that
// all take from the same set, and checks that nothing else comes, that every
// allowed character comes, and Pearson's chi-square over the counts. Each
// threshold is the chi-square quantile with (set size - 1) degrees of
// freedom at an upper tail of 1e-7, so a correct generator fails one row in
// ten million runs and the five rows together fewer than once in a million.
// The modulo bias of 8-bit draws (256 = 3 x 65 + 61: 61 characters a third
// more likely than the other 4) gives about 480 in the first row.
TEST(SystemSource, EveryAllowedCharacterEquallyLikely) {
  const struct {
    const char* what;
    quilra::BatchOptions options;
    std::string allowed;
    double threshold;
  } table[] = {
      {"fill from the default classes, default exclusions", SystemOptions("", "O0oYZyz", 6500, 20, kDefaultFlags),
       "ABCDEFGHIJKLMNPQRSTUVWXabcdefghijklmnpqrstuvwx123456789!\"#$%&'*+,", 141.1},
      {"symbol placeholders, no fill", SystemOptions("&&&&&", "!", 3600, 0, kDefaultFlags), "\"#$%&'*+,", 48.0},
      {"fill with no class chosen, as mouse-driven batches ask", SystemOptions("", "0123456789", 7500, 20, kNone),
       "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz!\"#$%&'*+,()<>[]{}/_|:;", 155.5},
      {"placeholder of a class excluded whole (the dialog lets it through)",
       SystemOptions("1111", "0123456789", 5000, 0, kDefaultFlags), "0123456789", 50.2},
      {"fill from chosen classes, one excluded whole",
       SystemOptions("", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", 3600, 20, {1, 0, 1, 0, 0, 0}),
       "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789", 97.0},
  };
  CPasswordGenerator generator(StillClock());
  for (const auto& row : table) {
    std::map<char, long> counts;
    long total = 0;
    for (const std::string& password : Batch(generator, row.options)) {
      for (const char ch : password) ++counts[ch];
      total += static_cast<long>(password.size());
    }
    for (const auto& [ch, n] : counts) EXPECT_NE(row.allowed.find(ch), std::string::npos) << row.what << ": " << ch;
    const double expected = static_cast<double>(total) / static_cast<double>(row.allowed.size());
    double chiSquare = 0;
    for (const char ch : row.allowed) {
      EXPECT_GT(counts[ch], 0) << row.what << ": " << ch << " never came";
      const double deviation = static_cast<double>(counts[ch]) - expected;
      chiSquare += deviation * deviation / expected;
    }
    EXPECT_LT(chiSquare, row.threshold) << row.what;
  }
}

TEST(SystemSource, TemplateWalkAndLengthRulesStay) {
  CPasswordGenerator generator(StillClock());
  const struct {
    const char* tmpl;
    int length;
    Flags classes;
    const char* pattern;
  } table[] = {
      {"\"id-\"A%d.%m.%y1", 10, kDefaultFlags, R"(id-[A-Z]14\.3\.26[0-9])"},
      {"\"A1\"(_", 7, {0, 0, 1, 0, 0, 0}, R"(A1[()<>\[\]{}][/_|:;][0-9]{3})"},
      {"AAAA", 2, kDefaultFlags, R"([A-Z]{4})"},
      {"x%", 4, {0, 1, 0, 0, 0, 0}, R"(x[a-z]{2})"},
  };
  for (const auto& row : table) {
    for (const std::string& password : Batch(generator, SystemOptions(row.tmpl, "", 200, row.length, row.classes)))
      EXPECT_TRUE(std::regex_match(password, std::regex(row.pattern))) << row.tmpl << " gave " << password;
  }
}

TEST(SystemSource, BatchesDifferWithTheClockHeldStillAndLeaveTheClassicSequenceAlone) {
  CPasswordGenerator generator(StillClock());
  const quilra::BatchOptions options = SystemOptions("", "", 4, 20, kDefaultFlags);
  quilra::SetRandomState(1234);
  generator.Generate(options, 2);
  std::vector<std::string> first;
  for (int i = 0; i < generator.GetPasswordCount(); ++i) first.emplace_back(generator.GetPassword(i).View());
  generator.Generate(options, 2);
  ASSERT_EQ(generator.GetPasswordCount(), 4);
  for (int i = 0; i < 4; ++i) EXPECT_NE(generator.GetPassword(i).View(), first[static_cast<std::size_t>(i)]);
  EXPECT_EQ(quilra::GetRandomState(), 1234u);
}

// A source that fails is said, whatever the failure, and nothing weaker
// takes its place: no password, nothing from the classic sequence.
TEST(SystemSource, AFailingSourceIsSaidAndMakesNoBatch) {
  const struct {
    const char* what;
    int error;  // what getrandom answers; 0: no byte
    int times;  // how often; negative: always
    int said;   // GetSourceError
  } table[] = {
      {"no getrandom in the kernel", ENOSYS, -1, ENOSYS},
      {"refused by a sandbox", EPERM, -1, EPERM},
      {"an input/output error", EIO, -1, EIO},
      {"no byte, five times: not asked again", 0, 5, ENODATA},
      {"interrupted three times, then working", EINTR, 3, 0},
  };
  const quilra::BatchOptions options = SystemOptions("", "", 3, 12, kDefaultFlags);
  for (const auto& row : table) {
    SCOPED_TRACE(row.what);
    CPasswordGenerator generator(StillClock());
    generator.Generate(options, 2);  // a batch before, which must go
    ASSERT_EQ(generator.GetPasswordCount(), 3);
    quilra::SetRandomState(1234);
    GetrandomFailures failures(row.error, row.times);
    const CString last = generator.Generate(options, 2);
    EXPECT_EQ(generator.GetSourceError(), row.said);
    EXPECT_EQ(generator.GetPasswordCount(), row.said == 0 ? 3 : 0);
    EXPECT_EQ(last.IsEmpty(), row.said != 0);
    EXPECT_EQ(failures.Failed(), row.error == 0 ? 1 : (row.times < 0 ? 1 : row.times));
    EXPECT_EQ(quilra::GetRandomState(), 1234u);
  }
}

TEST(SystemSource, ASourceFailingMidBatchHandsOnNoPasswordAfterIt) {
  // Passwords enough for several blocks of random bytes; the source fails
  // once the first password is out.
  const quilra::BatchOptions options = SystemOptions("", "", 2000, 20, kDefaultFlags);
  CPasswordGenerator generator(StillClock());
  std::unique_ptr<GetrandomFailures> failures;
  std::vector<std::string> seen;
  const int error = generator.Stream(options, [&](std::string_view password) {
    seen.emplace_back(password);
    if (!failures) failures = std::make_unique<GetrandomFailures>(EIO);
    return true;
  });
  EXPECT_EQ(error, EIO);
  EXPECT_EQ(failures->Failed(), 1);
  EXPECT_GT(seen.size(), 1u);     // what the first block gave
  EXPECT_LT(seen.size(), 1000u);  // and nothing after it
  for (const std::string& password : seen)
    EXPECT_TRUE(std::regex_match(password, std::regex(R"([A-Za-z0-9!-'*+,]{20})"))) << password;
}
