#pragma once
// Date fields of the template: %d, %m and %y.
#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

#include "generator/GeneratorClock.h"

namespace quilra {

// The text of a date field for a local time: the day, month or two-digit
// year with every '0' at both ends removed (so day 10 gives "1" and year 2000
// nothing). Empty for any other letter and when local is null (the
// conversion failed).
std::string FormatDateField(char letter, const std::tm* local);

// Date fields read the clock afresh each time; within one second the texts
// cannot change, so they are formatted once per second rather than per field.
class DateFieldCache {
 public:
  explicit DateFieldCache(const GeneratorClock& clock) : m_clock(clock) {}
  std::string_view Expand(char letter);

 private:
  const GeneratorClock& m_clock;
  bool m_valid = false;
  std::int64_t m_seconds = 0;
  std::string m_day, m_month, m_year;
};

}  // namespace quilra
