#pragma once
// Pens for outlines and brushes for fills; a null pen or hollow brush draws
// nothing.
#include "platform/gfx/Color.h"
#include "platform/gfx/Gdi.h"

inline constexpr int PS_SOLID = 0;
inline constexpr int PS_DASH = 1;
inline constexpr int PS_DOT = 2;
inline constexpr int PS_NULL = 5;

class CPen;
class CBrush;
using HPEN = CPen*;
using HBRUSH = CBrush*;

class CPen : public CGdiObject {
 public:
  CPen() : CGdiObject(Kind::kPen) {}
  CPen(int style, int width, COLORREF color) : CPen() { CreatePen(style, width, color); }

  BOOL CreatePen(int style, int width, COLORREF color);
  operator HPEN() const { return GetSafeHandle() ? const_cast<CPen*>(this) : nullptr; }  // NOLINT
  static CPen* FromHandle(HPEN h) { return h; }

  int GetStyle() const { return m_style; }
  // At least one pixel, as a zero width means.
  int GetWidth() const { return m_width; }
  COLORREF GetColor() const { return m_color; }

 protected:
  void ReleaseContents() override {}

 private:
  int m_style = PS_SOLID;
  int m_width = 1;
  COLORREF m_color = 0;
};

class CBrush : public CGdiObject {
 public:
  CBrush() : CGdiObject(Kind::kBrush) {}
  explicit CBrush(COLORREF color) : CBrush() { CreateSolidBrush(color); }

  BOOL CreateSolidBrush(COLORREF color);
  // Paints nothing, like the stock NULL_BRUSH.
  BOOL CreateHollowBrush();
  operator HBRUSH() const { return GetSafeHandle() ? const_cast<CBrush*>(this) : nullptr; }  // NOLINT
  static CBrush* FromHandle(HBRUSH h) { return h; }

  BOOL IsHollow() const { return m_hollow; }
  COLORREF GetColor() const { return m_color; }

 protected:
  void ReleaseContents() override {}

 private:
  bool m_hollow = false;
  COLORREF m_color = 0;
};
