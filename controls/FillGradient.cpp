#include "controls/FillGradient.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

constexpr int kBands = 255;

// a + (b - a) * i / 255 with a signed difference, truncated toward zero.
int RampChannel(int a, int b, int i) { return static_cast<int>(static_cast<double>((b - a) * i) / kBands + a); }

COLORREF BandColor(COLORREF from, COLORREF to, int i) {
  return RGB(RampChannel(GetRValue(from), GetRValue(to), i), RampChannel(GetGValue(from), GetGValue(to), i),
             RampChannel(GetBValue(from), GetBValue(to), i));
}

LONG ClampToLong(std::int64_t v) {
  return static_cast<LONG>(
      std::clamp<std::int64_t>(v, std::numeric_limits<LONG>::min(), std::numeric_limits<LONG>::max()));
}

}  // namespace

void FillGradient(CDC* dc, CRect rect, COLORREF from, COLORREF to, BOOL vertical) {
  if (!dc) return;
  // Measured in 64 bits so that far-apart edges cannot overflow.
  const std::int64_t extent = vertical ? std::int64_t{rect.bottom} - rect.top : std::int64_t{rect.right} - rect.left;
  // The step is kept in single precision on purpose: its rounding decides
  // which extents above 256 leave their last pixel line unpainted.
  const float step = static_cast<float>(static_cast<double>(extent) / kBands);
  for (int i = 0; i < kBands; ++i) {
    const auto lo = static_cast<std::int64_t>(i * static_cast<double>(step));
    const auto hi = static_cast<std::int64_t>((i + 1) * static_cast<double>(step));
    CRect band = vertical ? CRect(rect.left, ClampToLong(rect.top + lo), rect.right, ClampToLong(rect.top + hi))
                          : CRect(ClampToLong(rect.left + lo), rect.top, ClampToLong(rect.left + hi), rect.bottom);
    dc->FillSolidRect(&band, BandColor(from, to, i));
  }
}
