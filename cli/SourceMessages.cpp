/*
 * Builds English one-line messages about the random source and password strength. Only Strength
 * computes anything: it shows the bits rounded down. For the classic source it adds that the seed
 * caps the whole batch and, when strength.seedBound, what the system source would give.
 */
#include "cli/SourceMessages.h"

#include <cmath>
#include <cstdio>

namespace source_messages {

namespace {

// Rounded down to a tenth, so that the figure never claims more than there
// is; the small allowance keeps 9 from showing as 8.9.
std::string Bits(double bits) {
  char text[32];
  // For example, 23.47 bits gives floor(234.7) / 10, shown as "23.4".
  std::snprintf(text, sizeof text, "%.1f", std::floor(bits * 10 + 1e-9) / 10);
  return text;
}

}  // namespace

std::string UnknownSource(std::string_view value) {
  return "--random: unknown source '" + std::string(value) + "' (use system or classic)";
}

std::string SeedWithSystemSource() {
  return "--seed repeats a batch of the classic source; the system source has no seed (leave out --random system)";
}

std::string PredictableBatch() {
  return "warning: the classic source is predictable: anyone who can guess roughly when this batch was made can "
         "make it again (leave out --random classic for passwords nobody can predict)";
}

std::string EmptiedClass(std::string_view className) {
  return "every character of the class '" + std::string(className) +
         "' is excluded (--exclude), so nothing is left to draw from it";
}

std::string Strength(const quilra::PasswordStrength& strength, RandomSource source) {
  std::string line = "strength of one password: " + Bits(strength.bits) + " bits";
  if (source == RandomSource::kSystem) return line + " (system random source)";
  // The seed's width, truncated to an int so it prints without decimals.
  const std::string seedBits = std::to_string(static_cast<int>(quilra::kClassicSeedBits));
  line += " (classic source: one " + seedBits +
          "-bit seed decides the whole batch, so the batch together holds at most " + seedBits + " bits";
  // The figure per password without the seed's cap, shown only when the seed is what limits the
  // batch.
  if (strength.seedBound) line += "; " + Bits(strength.positionBits) + " bits with --random system";
  return line + ")";
}

}  // namespace source_messages
