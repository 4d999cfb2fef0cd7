/*
 * Fills in pens and brushes: each Create call overwrites every field, keeps only the colour's low
 * 24 bits, and marks the object created.
 */
#include "platform/gfx/PenBrush.h"

#include <algorithm>

// Creating again replaces what the object held.
BOOL CPen::CreatePen(int style, int width, COLORREF color) {
  m_style = style;
  // A zero or negative width becomes 1.
  m_width = std::max(width, 1);
  m_color = color & 0xFFFFFF;
  MarkCreated();
  return TRUE;
}

BOOL CBrush::CreateSolidBrush(COLORREF color) {
  m_hollow = false;
  m_color = color & 0xFFFFFF;
  MarkCreated();
  return TRUE;
}

BOOL CBrush::CreateHollowBrush() {
  m_hollow = true;
  m_color = 0;
  MarkCreated();
  return TRUE;
}
