#include "generator/UniformDigits.h"

#include <cstdint>

namespace quilra {

UniformDigits::UniformDigits(std::uint64_t n) : m_n(n) {
  // k digits a word give k * (1 - 2^-64 * threshold) digits a word on
  // average; take the best k among those for which n^k fits in a word.
  double best = 0;
  std::uint64_t power = 1;
  for (int k = 1; k < static_cast<int>(m_threshold.size()); ++k) {
    if (power > UINT64_MAX / n) break;
    power *= n;
    const std::uint64_t threshold = (0 - power) % power;
    m_threshold[static_cast<std::size_t>(k)] = threshold;
    const double digits = k * (1 - static_cast<double>(threshold) * 0x1p-64);
    if (digits > best) {
      best = digits;
      m_perWord = k;
    }
  }
}

}  // namespace quilra
