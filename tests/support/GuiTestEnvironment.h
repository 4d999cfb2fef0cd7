#pragma once
// Has the test application made before the first test, and renders
// device-context drawing into images whose pixels tests read.
#include <QImage>
#include <functional>
#include <ostream>

#include "platform/gfx/Color.h"
#include "platform/gfx/DC.h"

// A w x h image filled with `background`, after `draw` has painted on it.
QImage RenderWithDC(int w, int h, COLORREF background, const std::function<void(CDC&)>& draw);

// The pixel as a COLORREF.
COLORREF PixelAt(const QImage& image, int x, int y);

// The smallest rectangle holding every selected pixel; empty for none.
CRect BoundsWhere(const QImage& image, const std::function<bool(int x, int y)>& selected);

// ... of every pixel that differs from `background`.
CRect InkBounds(const QImage& image, COLORREF background);

// Readable rectangles in failure messages.
void PrintTo(const CRect& r, std::ostream* os);
