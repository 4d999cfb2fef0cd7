#include "app/StrengthLine.h"

#include <cmath>

namespace quilra {

CString StrengthLine(const std::optional<PasswordStrength>& strength) {
  CString line = "Síla jednoho hesla: "_cp;
  if (!strength) return line + "–"_cp;
  // The small allowance keeps 42 from showing as 41 through rounding.
  const long long bits = static_cast<long long>(std::floor(strength->bits + 1e-9));
  CString number;
  number.Format("%lld ", bits);
  line += number;
  if (bits == 1) line += "bit"_cp;
  else if (bits >= 2 && bits <= 4) line += "bity"_cp;
  else line += "bitů"_cp;
  if (strength->seedBound) line += " (víc klasický generátor nedá)"_cp;
  return line;
}

}  // namespace quilra
