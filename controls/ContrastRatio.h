#pragma once
// How well text of one colour reads on another, as the accessibility
// guidelines for the web measure it (WCAG 2): from 1 (the same colour) to 21
// (black on white); 4.5 and above reads well at ordinary sizes.
#include "platform/gfx/Color.h"

namespace quilra {

inline constexpr double kReadableContrast = 4.5;

double ContrastRatio(COLORREF first, COLORREF second);

}  // namespace quilra
