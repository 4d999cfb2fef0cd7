/*
 * Builds the menu's and the status bar's strength texts from an optional figure; Bits gives the
 * floored bit count with its Czech word form, or a dash, and both lines wrap it.
 */
#include "app/StrengthLine.h"

#include <cmath>

namespace quilra {

namespace {

// "42 bitů", or the dash.
CString Bits(const std::optional<PasswordStrength>& strength) {
  if (!strength) return "–"_cp;
  // The small allowance keeps 42 from showing as 41 through rounding.
  const long long bits = static_cast<long long>(std::floor(strength->bits + 1e-9));
  CString text;
  text.Format("%lld ", bits);
  // Czech form by count: 1 takes "bit", 2 to 4 take "bity", 0 and 5 upwards (21 too) take "bitů".
  if (bits == 1) text += "bit"_cp;
  else if (bits >= 2 && bits <= 4) text += "bity"_cp;
  else text += "bitů"_cp;
  return text;
}

}  // namespace

CString StrengthLine(const std::optional<PasswordStrength>& strength) {
  CString line = "Síla jednoho hesla: "_cp + Bits(strength);
  if (strength && strength->seedBound) line += " (víc klasický generátor nedá)"_cp;
  return line;
}

CString SourceLine(RandomSource source, const std::optional<PasswordStrength>& strength) {
  const bool classic = source == RandomSource::kClassic;
  CString line = classic ? "Klasický generátor: "_cp : "Systémový zdroj: "_cp;
  line += Bits(strength);
  // Only after a number, never after the dash; the predictable note is added either way.
  if (strength) line += " na heslo"_cp;
  if (classic) line += ", předvídatelné"_cp;
  return line;
}

}  // namespace quilra
