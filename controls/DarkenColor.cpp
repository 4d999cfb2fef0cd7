/*
 * Scales each channel down by the factor, truncating toward zero. With 0.1, a channel of 240
 * becomes 216.
 */
#include "controls/DarkenColor.h"

namespace {

int Darken(int v, double factor) { return static_cast<int>(v - v * factor); }

}  // namespace

COLORREF DarkenColor(COLORREF color, double factor) {
  if (!(factor > 0) || factor > 1) return color;
  return RGB(Darken(GetRValue(color), factor), Darken(GetGValue(color), factor), Darken(GetBValue(color), factor));
}
