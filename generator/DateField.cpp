/*
 * Formats the day, month and two-digit year of a date field from local time; DateFieldCache
 * reformats all three only when the clock's second changes.
 */
#include "generator/DateField.h"

namespace quilra {

std::string FormatDateField(char letter, const std::tm* local) {
  const char* pattern = letter == 'd' ? "%d" : letter == 'm' ? "%m" : letter == 'y' ? "%y" : nullptr;
  if (!pattern || !local) return {};
  char buffer[16];
  // strftime returns the length written, or 0 when the text did not fit, which leaves an empty
  // text.
  const std::size_t length = std::strftime(buffer, sizeof buffer, pattern, local);
  std::string_view text(buffer, length);
  while (!text.empty() && text.front() == '0') text.remove_prefix(1);
  while (!text.empty() && text.back() == '0') text.remove_suffix(1);
  return std::string(text);
}

std::string_view DateFieldCache::Expand(char letter) {
  if (letter != 'd' && letter != 'm' && letter != 'y') return {};
  const std::int64_t seconds = m_clock.calendarSeconds();
  if (!m_valid || seconds != m_seconds) {
    std::tm local{};
    const std::tm* converted = m_clock.localTime(seconds, local) ? &local : nullptr;
    m_day = FormatDateField('d', converted);
    m_month = FormatDateField('m', converted);
    m_year = FormatDateField('y', converted);
    m_seconds = seconds;
    m_valid = true;
  }
  // The view points into the cache's own strings and changes when a later Expand reformats them.
  return letter == 'd' ? m_day : letter == 'm' ? m_month : m_year;
}

}  // namespace quilra
