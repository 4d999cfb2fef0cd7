/*
 * Win32-style POINT, SIZE and RECT structs, plus CPoint, CSize and CRect wrappers that add
 * arithmetic, and converters to and from Qt's types. CRect treats left and top as inclusive and
 * right and bottom as exclusive, so Width is right - left and PtInRect leaves out the far edges.
 * Every InflateRect overload ends in DeflateRect with negated amounts.
 */
#pragma once
// Points, sizes and rectangles in device pixels, as the system's code
// measures them: a rectangle's right and bottom edges are exclusive.
#include <QPoint>
#include <QRect>
#include <QSize>

#include "platform/WinTypes.h"

struct POINT {
  LONG x;
  LONG y;
};

struct SIZE {
  LONG cx;
  LONG cy;
};

struct RECT {
  LONG left;
  LONG top;
  LONG right;
  LONG bottom;
};

using LPPOINT = POINT*;
using LPSIZE = SIZE*;
using LPRECT = RECT*;
using LPCRECT = const RECT*;

class CPoint : public POINT {
 public:
  CPoint() : POINT{0, 0} {}
  CPoint(int x0, int y0) : POINT{x0, y0} {}
  // Being implicit, these constructors let a bare POINT, SIZE or RECT be passed wherever a wrapper
  // is expected.
  CPoint(POINT p) : POINT(p) {}  // NOLINT: implicit like the class library's
  void Offset(int dx, int dy) {
    x += dx;
    y += dy;
  }
  friend bool operator==(const CPoint& a, const CPoint& b) { return a.x == b.x && a.y == b.y; }
  CPoint operator+(const CPoint& o) const { return CPoint(x + o.x, y + o.y); }
  CPoint operator-(const CPoint& o) const { return CPoint(x - o.x, y - o.y); }
};

class CSize : public SIZE {
 public:
  CSize() : SIZE{0, 0} {}
  CSize(int w, int h) : SIZE{w, h} {}
  CSize(SIZE s) : SIZE(s) {}  // NOLINT: implicit like the class library's
  friend bool operator==(const CSize& a, const CSize& b) { return a.cx == b.cx && a.cy == b.cy; }
};

class CRect : public RECT {
 public:
  CRect() : RECT{0, 0, 0, 0} {}
  CRect(int l, int t, int r, int b) : RECT{l, t, r, b} {}
  CRect(const RECT& r) : RECT(r) {}   // NOLINT: implicit like the class library's
  // The pointer is dereferenced directly, so it must not be null.
  CRect(const RECT* r) : RECT(*r) {}  // NOLINT
  // The far edges come from adding the size: top-left (10,20) with size (5,3) gives right 15 and
  // bottom 23, and Width() gives back 5.
  CRect(POINT topLeft, SIZE size) : RECT{topLeft.x, topLeft.y, topLeft.x + size.cx, topLeft.y + size.cy} {}
  CRect(POINT topLeft, POINT bottomRight) : RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y} {}

  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  CSize Size() const { return CSize(Width(), Height()); }
  CPoint TopLeft() const { return CPoint(left, top); }
  CPoint BottomRight() const { return CPoint(right, bottom); }
  // Integer division truncates toward zero: (0,0,5,5) has centre (2,2), and left -5 with right 0
  // gives x = -2.
  CPoint CenterPoint() const { return CPoint((left + right) / 2, (top + bottom) / 2); }

  // Empty when it has no area (also when inverted).
  BOOL IsRectEmpty() const { return right <= left || bottom <= top; }
  // Null is not the same as empty: (3,3,3,3) is empty but not null.
  BOOL IsRectNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
  // In (0,0,10,10), point (9,9) is inside but (10,5) is not.
  BOOL PtInRect(POINT p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }

  void SetRect(int l, int t, int r, int b) {
    left = l;
    top = t;
    right = r;
    bottom = b;
  }
  void SetRectEmpty() { SetRect(0, 0, 0, 0); }
  void CopyRect(const RECT* r) { *static_cast<RECT*>(this) = *r; }

  // Nothing is clamped: deflating (0,0,4,4) by 3 gives (3,3,1,1), an inverted rectangle that
  // IsRectEmpty reports as empty.
  void DeflateRect(int l, int t, int r, int b) {
    left += l;
    top += t;
    right -= r;
    bottom -= b;
  }
  void DeflateRect(int x, int y) { DeflateRect(x, y, x, y); }
  void DeflateRect(int d) { DeflateRect(d, d, d, d); }
  void DeflateRect(SIZE s) { DeflateRect(s.cx, s.cy); }
  // InflateRect(2) on (5,5,10,10) becomes DeflateRect(-2,...) and gives (3,3,12,12).
  void InflateRect(int l, int t, int r, int b) { DeflateRect(-l, -t, -r, -b); }
  void InflateRect(int x, int y) { InflateRect(x, y, x, y); }
  void InflateRect(int d) { InflateRect(d, d, d, d); }
  void InflateRect(SIZE s) { InflateRect(s.cx, s.cy); }
  void OffsetRect(int dx, int dy) {
    left += dx;
    right += dx;
    top += dy;
    bottom += dy;
  }
  void OffsetRect(POINT p) { OffsetRect(p.x, p.y); }
  void OffsetRect(SIZE s) { OffsetRect(s.cx, s.cy); }
  void NormalizeRect();

  BOOL IntersectRect(const RECT* a, const RECT* b);
  BOOL UnionRect(const RECT* a, const RECT* b);

  // Lets a CRect go straight to functions that take LPRECT or LPCRECT.
  operator LPRECT() { return this; }         // NOLINT: the class library's conversion
  operator LPCRECT() const { return this; }  // NOLINT

  friend bool operator==(const CRect& a, const CRect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
  }
  friend bool operator!=(const CRect& a, const CRect& b) { return !(a == b); }
};

// Qt's QRect counts right() and bottom() inclusively; these go through
// position and size so that no pixel is gained or lost.
inline QRect ToQRect(const RECT& r) { return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top); }
// x() + width() gives the exclusive right edge: QRect(2,3,4,5) becomes CRect(2,3,6,8).
inline CRect FromQRect(const QRect& r) { return CRect(r.x(), r.y(), r.x() + r.width(), r.y() + r.height()); }
inline QPoint ToQPoint(POINT p) { return QPoint(p.x, p.y); }
inline CPoint FromQPoint(const QPoint& p) { return CPoint(p.x(), p.y()); }
inline QSize ToQSize(SIZE s) { return QSize(s.cx, s.cy); }
inline CSize FromQSize(const QSize& s) { return CSize(s.width(), s.height()); }
