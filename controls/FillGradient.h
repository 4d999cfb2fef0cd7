#pragma once
// A two-colour gradient of 255 solid bands, as the self-drawn controls paint
// their faces and backgrounds.
#include "platform/gfx/Color.h"
#include "platform/gfx/DC.h"
#include "platform/gfx/Geometry.h"

// From `from` at the top (vertical) or left edge towards `to`, which the last
// band stops just short of. The rectangle is used as given; bands are filled
// with FillSolidRect, so the background colour ends as the last band's.
void FillGradient(CDC* dc, CRect rect, COLORREF from, COLORREF to, BOOL vertical);
