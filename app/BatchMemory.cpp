#include "app/BatchMemory.h"

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdint>

namespace quilra {

namespace {

// What one line costs beyond its characters: the generator's list entry and
// the output box's per-line bookkeeping.
constexpr long double kPerLineOverhead = 200;
// Copies of each output character alive at once: the member and the text
// being built (1 byte each), the box's buffer (up to 3 bytes of UTF-8 and
// its room ahead), with some to spare.
constexpr long double kCopiesPerCharacter = 7;

long double MemoryBudget() {
  const long pages = sysconf(_SC_PHYS_PAGES);
  const long pageSize = sysconf(_SC_PAGE_SIZE);
  if (pages <= 0 || pageSize <= 0) return 1024.0L * 1024 * 1024;
  return static_cast<long double>(pages) * pageSize / 2;
}

}  // namespace

bool BatchFitsInMemory(const BatchOptions& options, int existingOutputLength) {
  const long double templateLength = options.templateText.GetLength();
  // The generator makes at least one password; the output shows none for a
  // count that is not positive.
  const long double made = std::max<std::int64_t>(options.count, 1);
  const long double shown = std::max<std::int64_t>(options.count, 0);
  const long double units = options.length >= 1 ? options.length : std::max(templateLength, 1.0L);
  // A template expands to at most its own length; the fill adds the rest.
  const long double perPassword = std::max(units, templateLength);

  const long double text = shown * (perPassword + 2) + existingOutputLength;
  if (text > INT_MAX || perPassword > INT_MAX) return false;
  const long double memory =
      made * (perPassword + kPerLineOverhead) + text * kCopiesPerCharacter + shown * kPerLineOverhead;
  return memory <= MemoryBudget();
}

}  // namespace quilra
