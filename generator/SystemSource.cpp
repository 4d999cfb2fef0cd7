#include "generator/SystemSource.h"

namespace quilra {

SystemSource::Choice SystemSource::ChoiceOf(const CharacterSet& set) {
  const auto size = static_cast<std::uint32_t>(set.Size());
  return {set.Data(), size, SystemRandom::ThresholdFor(size)};
}

SystemSource::SystemSource(const BatchOptions& options) : m_sets(options), m_fill(ChoiceOf(m_sets.Fill())) {
  for (int cls = kFirstClass; cls <= kLastClass; ++cls)
    m_class[static_cast<std::size_t>(cls)] = ChoiceOf(m_sets.Placeholder(cls));
}

}  // namespace quilra
