/*
 * Checks quilra::FormatDateField for each date letter, and checks that
 * CPasswordGenerator::DateField and DateFieldCache read an injected clock anew on every call. The
 * clock's three functions are lambdas over a local counter, so each test controls the time and the
 * calendar exactly.
 */
#include <gtest/gtest.h>

#include <string>

#include "generator/DateField.h"
#include "generator/PasswordGenerator.h"

namespace {

// tm_year counts from 1900 and tm_mon from 0: Date(2026, 5, 1) sets 126, 4 and 1; all other fields
// are zero.
std::tm Date(int year, int month, int day) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  return t;
}

}  // namespace

// Each field is the two-digit value with zeros dropped from both ends: day 10 gives "10", then
// "1"; year 2007 gives "07", then "7"; year 2000 gives "00", then nothing.
TEST(FormatDateField, TrimsZerosAtBothEnds) {
  const struct {
    char letter;
    std::tm date;
    const char* expected;
  } table[] = {
      {'d', Date(2026, 5, 1), "1"},   {'d', Date(2026, 5, 9), "9"},   {'d', Date(2026, 5, 10), "1"},
      {'d', Date(2026, 5, 20), "2"},  {'d', Date(2026, 5, 30), "3"},  {'d', Date(2026, 5, 17), "17"},
      {'d', Date(2026, 5, 31), "31"}, {'m', Date(2026, 1, 3), "1"},   {'m', Date(2026, 9, 3), "9"},
      {'m', Date(2026, 10, 3), "1"},  {'m', Date(2026, 11, 3), "11"}, {'m', Date(2026, 12, 3), "12"},
      {'y', Date(2000, 1, 1), ""},    {'y', Date(2007, 1, 1), "7"},   {'y', Date(2010, 1, 1), "1"},
      {'y', Date(2090, 1, 1), "9"},   {'y', Date(2011, 1, 1), "11"},  {'y', Date(2025, 1, 1), "25"},
      {'y', Date(1999, 1, 1), "99"},
  };
  for (const auto& row : table) {
    EXPECT_EQ(quilra::FormatDateField(row.letter, &row.date), row.expected)
        << '%' << row.letter << " of " << row.date.tm_year + 1900 << '-' << row.date.tm_mon + 1 << '-'
        << row.date.tm_mday;
  }
}

// Only lower-case d, m and y expand; any other letter, and a null date, give an empty string.
TEST(FormatDateField, OtherLettersAndFailedConversionGiveNothing) {
  const std::tm date = Date(2026, 12, 17);
  for (const char letter : {'D', 'M', 'Y', 'x', '\0', '"', '%'})
    EXPECT_EQ(quilra::FormatDateField(letter, &date), "") << letter;
  EXPECT_EQ(quilra::FormatDateField('d', nullptr), "");
}

// localTime maps second s to day 1 + s % 28, so second 1000 (1000 % 28 = 20) is day 21 and second
// 1001 is day 22. A negative time fails the conversion, which must give an empty field.
TEST(DateField, ReadsTheClockAfreshEachSecond) {
  std::int64_t now = 1000;
  quilra::GeneratorClock clock;
  clock.calendarSeconds = [&] { return now; };
  clock.tickCount = [] { return DWORD{0}; };
  clock.localTime = [](std::int64_t seconds, std::tm& local) {
    if (seconds < 0) return false;
    local = Date(2026, 1, 1 + static_cast<int>(seconds % 28));  // a new day every second
    return true;
  };
  const CPasswordGenerator generator(clock);
  EXPECT_EQ(generator.DateField('d').View(), std::to_string(1 + 1000 % 28));
  now = 1001;
  EXPECT_EQ(generator.DateField('d').View(), std::to_string(1 + 1001 % 28));
  EXPECT_EQ(generator.DateField('y').View(), "26");
  EXPECT_EQ(generator.DateField('\0').View(), "");
  now = -5;
  EXPECT_EQ(generator.DateField('d').View(), "");

  // 1003 gives day 24 and 1004 gives day 25, so a cache that keeps the first text would fail the
  // second check.
  quilra::DateFieldCache cache(clock);
  now = 1003;
  EXPECT_EQ(cache.Expand('d'), std::to_string(1 + 1003 % 28));
  now = 1004;  // the next second must not reuse the earlier text
  EXPECT_EQ(cache.Expand('d'), std::to_string(1 + 1004 % 28));
}
