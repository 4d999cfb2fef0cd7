/*
 * Computes the WCAG contrast ratio of two colours from their linearised relative luminances.
 */
#include "controls/ContrastRatio.h"

#include <algorithm>
#include <cmath>

namespace quilra {

namespace {

// A channel of sRGB made linear.
double Linear(BYTE channel) {
  const double c = channel / 255.0;
  // For example, 255 gives 1.0 and 0 gives 0.
  return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double RelativeLuminance(COLORREF color) {
  return 0.2126 * Linear(GetRValue(color)) + 0.7152 * Linear(GetGValue(color)) + 0.0722 * Linear(GetBValue(color));
}

}  // namespace

double ContrastRatio(COLORREF first, COLORREF second) {
  const double a = RelativeLuminance(first);
  const double b = RelativeLuminance(second);
  // The lighter colour is always the numerator, so the order of the arguments does not matter.
  // White and black give 1.05 / 0.05 = 21.
  return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

}  // namespace quilra
