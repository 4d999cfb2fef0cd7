#include "generator/SystemSource.h"

#include <algorithm>

#include "platform/text/Wipe.h"

namespace quilra {

SystemSource::SetDraws::SetDraws(const CharacterSet& set)
    : m_chars(set.Data()), m_digits(static_cast<std::uint64_t>(std::max(set.Size(), 1))) {}

// They are characters of passwords not made yet.
SystemSource::SetDraws::~SetDraws() { WipeBytes(m_waiting.data(), m_waiting.size()); }

void SystemSource::SetDraws::Take(SystemRandom& random, char* out, int count) {
  const int perWord = m_digits.PerWord();
  const int waiting = std::min(count, m_waitingCount);
  m_waitingCount -= waiting;
  out = std::copy_n(m_waiting.data() + m_waitingCount, waiting, out);
  count -= waiting;
  for (; count >= perWord; count -= perWord, out += perWord) random.Pick(m_chars, m_digits, out, perWord);
  if (count > 0) {
    random.Pick(m_chars, m_digits, m_waiting.data(), perWord);
    m_waitingCount = perWord - count;
    std::copy_n(m_waiting.data() + m_waitingCount, count, out);
  }
}

SystemSource::SystemSource(const BatchOptions& options, unsigned fillMustHold)
    : m_sets(options),
      m_class{SetDraws(),
              SetDraws(m_sets.Placeholder(kUpperCase)),
              SetDraws(m_sets.Placeholder(kLowerCase)),
              SetDraws(m_sets.Placeholder(kDigit)),
              SetDraws(m_sets.Placeholder(kSymbol)),
              SetDraws(m_sets.Placeholder(kBracket)),
              SetDraws(m_sets.Placeholder(kSeparator))},
      m_fill(m_sets.Fill()),
      m_fillMustHold(fillMustHold) {
  for (int cls = kFirstClass; cls <= kLastClass; ++cls)
    if (fillMustHold & ClassBit(cls)) m_membership.Add(cls, m_sets.Placeholder(cls).View());
}

void SystemSource::DrawAhead(int count) {
  m_fill.Take(m_random, m_ahead.data(), kAhead);
  m_aheadCount = count;
  m_aheadFills = kAhead / count;
  m_nextFill = 0;
  m_holding.fill(0);
  // Once the source has failed its characters mean nothing: each fill is
  // taken as it is, so that the batch ends at once on the error.
  const bool failed = Error() != 0;
  for (int i = 0; i < m_aheadFills; ++i) {
    const bool holds = failed || m_membership.Holds(m_ahead.data() + i * count, count, m_fillMustHold);
    m_holding[static_cast<std::size_t>(i / 64)] |= static_cast<std::uint64_t>(holds) << (i % 64);
  }
}

// They are characters of passwords not made yet.
SystemSource::~SystemSource() { WipeBytes(m_ahead.data(), m_ahead.size()); }

}  // namespace quilra
