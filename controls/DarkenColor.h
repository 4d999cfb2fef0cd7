#pragma once
// A darker shade of a colour, for the shaded edges of the self-drawn controls.
#include "platform/gfx/Color.h"

// Each channel loses `factor` of itself (0 < factor <= 1; 1 gives black). Any
// other factor, NaN included, returns the colour untouched.
COLORREF DarkenColor(COLORREF color, double factor);
