/*
 * Draws onto a QPainter that is either borrowed from a caller or begun here on a device. The
 * context keeps the selected font, pen and brush, the text and background colours and the current
 * point as plain members. Every shape, frame, line and pixel in this file ends in FillColor, which
 * clamps and orders the corners and fills an opaque integer rectangle; FillSolidRect and
 * Draw3dRect also make their colour the background colour. Selections store pointers only and are
 * checked for a live handle before they replace the current one. Without a painter, drawing calls
 * draw nothing or report failure, while the state setters still work.
 */
#include "platform/gfx/DC.h"

#include <QPaintDevice>
#include <algorithm>
#include <cstdlib>

CDC::CDC() { ResetState(); }

// A painter that is null or not yet begun is ignored, so the context has no painter and its
// drawing calls do nothing.
CDC::CDC(QPainter* borrowed) {
  ResetState();
  if (borrowed && borrowed->isActive()) {
    m_painter = borrowed;
    // The owner gets its painter back as it lent it.
    m_painter->save();
    // Shapes here are fills on whole pixels, and antialiasing would blur their edges.
    m_painter->setRenderHint(QPainter::Antialiasing, false);
  }
}

// Only a painter this context began is ended. A borrowed one is restored instead, which balances
// the save made when it was lent, and only while it is still active.
CDC::~CDC() {
  if (m_ownsPainting) {
    End();
  } else if (m_painter && m_painter->isActive()) {
    m_painter->restore();
  }
}

bool CDC::BeginPaintOn(QPaintDevice* device) {
  // Any painting this context owns is finished first, because its own QPainter cannot begin on a
  // second device while it is still active.
  End();
  if (!device || !m_ownPainter.begin(device)) return false;
  m_painter = &m_ownPainter;
  m_ownsPainting = true;
  m_painter->setRenderHint(QPainter::Antialiasing, false);
  // The state is reset after begin, so every painting on a new device starts from the stock
  // selections and default colours.
  ResetState();
  return true;
}

void CDC::End() {
  if (m_ownsPainting && m_ownPainter.isActive()) m_ownPainter.end();
  // A borrowed painter stays in place, so End leaves a borrowed context still drawing.
  if (m_ownsPainting) m_painter = nullptr;
  m_ownsPainting = false;
}

// What a fresh device context starts with.
void CDC::ResetState() {
  m_font = static_cast<CFont*>(GetStockObject(SYSTEM_FONT));
  m_pen = static_cast<CPen*>(GetStockObject(BLACK_PEN));
  m_brush = static_cast<CBrush*>(GetStockObject(WHITE_BRUSH));
  // No bitmap starts selected, so the first SelectObject(CBitmap*) returns nullptr.
  m_bitmap = nullptr;
  m_textColor = RGB(0, 0, 0);
  m_bkColor = RGB(255, 255, 255);
  m_bkMode = OPAQUE;
  m_current = CPoint();
}

// Only an image can be read back. On a widget, or with no active painter, this is nullptr, which
// GetPixel turns into CLR_INVALID.
QImage* CDC::TargetImage() const {
  if (!m_painter || !m_painter->isActive()) return nullptr;
  QPaintDevice* device = m_painter->device();
  if (!device || device->devType() != QInternal::Image) return nullptr;
  return static_cast<QImage*>(device);
}

namespace {

// Far beyond any device, and far from overflowing when added to.
constexpr long long kCoordinateLimit = 1LL << 27;

// The limit 2^27 is 134217728, so the difference of two clamped values stays below 2^28 and fits
// in int when FillColor computes r - l.
int ClampCoordinate(long long v) { return static_cast<int>(std::clamp(v, -kCoordinateLimit, kCoordinateLimit)); }

}  // namespace

// Example: left 10 and right 5 are swapped and fill columns 5 to 9, while edges that are equal
// after clamping draw nothing. fillRect uses neither the painter's pen nor its brush, and this
// path leaves the background colour alone.
void CDC::FillColor(long long left, long long top, long long right, long long bottom, COLORREF color) {
  if (!m_painter) return;
  int l = ClampCoordinate(left), t = ClampCoordinate(top), r = ClampCoordinate(right), b = ClampCoordinate(bottom);
  if (l > r) std::swap(l, r);
  if (t > b) std::swap(t, b);
  if (l == r || t == b) return;
  m_painter->fillRect(QRect(l, t, r - l, b - t), ToQColor(color));
}

void CDC::FillSolidRect(LPCRECT rect, COLORREF color) {
  // The background colour changes even when rect is null or nothing is drawing, and the top byte
  // is cleared as in the other colour setters.
  m_bkColor = color & 0xFFFFFF;
  if (rect) FillColor(rect->left, rect->top, rect->right, rect->bottom, color);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF color) {
  const CRect rect(x, y, x + cx, y + cy);
  FillSolidRect(&rect, color);
}

void CDC::FillRect(LPCRECT rect, CBrush* brush) {
  // Unlike FillSolidRect this leaves the background colour alone, and an empty or hollow brush
  // draws nothing.
  if (!rect || !brush || !brush->GetSafeHandle() || brush->IsHollow()) return;
  FillColor(rect->left, rect->top, rect->right, rect->bottom, brush->GetColor());
}

BOOL CDC::Rectangle(int left, int top, int right, int bottom) {
  if (!m_painter) return FALSE;
  // The corners are widened first, so the swaps and the subtractions below cannot overflow int.
  long long l = left, t = top, r = right, b = bottom;
  if (l > r) std::swap(l, r);
  if (t > b) std::swap(t, b);
  const bool outlined = m_pen && m_pen->GetSafeHandle() && m_pen->GetStyle() != PS_NULL;
  if (m_brush && m_brush->GetSafeHandle() && !m_brush->IsHollow()) {
    // Without an outline the fill stops one pixel short on the right and bottom.
    const int inset = outlined ? 0 : 1;
    FillColor(l, t, r - inset, b - inset, m_brush->GetColor());
  }
  if (outlined) {
    // The pen width is capped at half of each side, rounded up, so the bands never reach past the
    // rectangle. Example: 0,0 to 10,6 with width 1 gives rows 0 and 5 and columns 0 and 9; with
    // width 5 the cap is 3, and the top and bottom bands then cover all six rows.
    const long long w = std::min({static_cast<long long>(m_pen->GetWidth()), (r - l + 1) / 2, (b - t + 1) / 2});
    const COLORREF c = m_pen->GetColor();
    FillColor(l, t, r, t + w, c);
    FillColor(l, b - w, r, b, c);
    FillColor(l, t, l + w, b, c);
    FillColor(r - w, t, r, b, c);
  }
  return TRUE;
}

BOOL CDC::Rectangle(LPCRECT rect) { return rect ? Rectangle(rect->left, rect->top, rect->right, rect->bottom) : FALSE; }

void CDC::Draw3dRect(LPCRECT rect, COLORREF topLeft, COLORREF bottomRight) {
  if (!rect) return;
  FrameEdges(rect->left, rect->top, rect->right, rect->bottom, topLeft, bottomRight);
  // Made of opaque fills, so like them it leaves the last colour as background.
  m_bkColor = bottomRight & 0xFFFFFF;
}

void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight) {
  // The corners are widened before adding, so x + cx cannot overflow.
  FrameEdges(x, y, static_cast<long long>(x) + cx, static_cast<long long>(y) + cy, topLeft, bottomRight);
  m_bkColor = bottomRight & 0xFFFFFF;
}

// Example: 0,0 to 4,3 gives the top-left colour to row 0 at columns 0 to 2 and to column 0 at rows
// 0 and 1. The other colour takes column 3 and row 2, including corners (3,0) and (0,2).
void CDC::FrameEdges(long long left, long long top, long long right, long long bottom, COLORREF topLeft,
                     COLORREF bottomRight) {
  // The bottom-right colour owns the two far corners.
  FillColor(left, top, right - 1, top + 1, topLeft);
  FillColor(left, top, left + 1, bottom - 1, topLeft);
  FillColor(right - 1, top, right, bottom, bottomRight);
  FillColor(left, bottom - 1, right, bottom, bottomRight);
}

CPoint CDC::MoveTo(int x, int y) {
  // Only the current point moves; nothing is drawn, and the old point is returned.
  const CPoint previous = m_current;
  m_current = CPoint(x, y);
  return previous;
}

BOOL CDC::LineTo(int x, int y) {
  const CPoint from = m_current;
  // The current point moves even when nothing is drawn, so a chain of LineTo calls still continues
  // from here. Without a usable pen the call still reports success when a painter exists.
  m_current = CPoint(x, y);
  if (!m_painter || !m_pen || !m_pen->GetSafeHandle() || m_pen->GetStyle() == PS_NULL) return m_painter != nullptr;
  // Bresenham, leaving out the end point.
  int x0 = from.x, y0 = from.y;
  const int dx = std::abs(x - x0), dy = -std::abs(y - y0);
  const int sx = x0 < x ? 1 : -1, sy = y0 < y ? 1 : -1;
  int err = dx + dy;
  // Each step stamps a w by w square with its top-left at the point. Example: from 0,0 to 3,0
  // stamps x 0, 1 and 2, leaving the end point to the next segment so joined lines do not paint it
  // twice.
  const int w = m_pen->GetWidth();
  while (x0 != x || y0 != y) {
    FillColor(x0, y0, x0 + w, y0 + w, m_pen->GetColor());
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x0 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y0 += sy;
    }
  }
  return TRUE;
}

COLORREF CDC::SetPixel(int x, int y, COLORREF color) {
  if (!m_painter) return CLR_INVALID;
  FillColor(x, y, x + 1, y + 1, color);
  // Returns the requested colour with its top byte cleared, not a colour read back from the
  // device.
  return color & 0xFFFFFF;
}

COLORREF CDC::GetPixel(int x, int y) const {
  QImage* image = TargetImage();
  if (!image) return CLR_INVALID;
  // The logical point is mapped through the painter's transform into image pixels before the
  // bounds test; FromQColor then drops the alpha.
  const QPoint p = m_painter->deviceTransform().map(QPoint(x, y));
  if (!image->rect().contains(p)) return CLR_INVALID;
  return FromQColor(image->pixelColor(p));
}

COLORREF CDC::SetTextColor(COLORREF color) {
  const COLORREF previous = m_textColor;
  m_textColor = color & 0xFFFFFF;
  return previous;
}

COLORREF CDC::SetBkColor(COLORREF color) {
  const COLORREF previous = m_bkColor;
  m_bkColor = color & 0xFFFFFF;
  return previous;
}

int CDC::SetBkMode(int mode) {
  // Any other mode is refused with 0 and changes nothing.
  if (mode != TRANSPARENT && mode != OPAQUE) return 0;
  const int previous = m_bkMode;
  m_bkMode = mode;
  return previous;
}

CFont* CDC::SelectObject(CFont* font) {
  // A null or empty font is refused with nullptr and the selection stays as it was. Only the
  // pointer is stored, so the font must outlive its selection.
  if (!font || !font->GetSafeHandle()) return nullptr;
  CFont* previous = m_font;
  m_font = font;
  return previous;
}

CPen* CDC::SelectObject(CPen* pen) {
  if (!pen || !pen->GetSafeHandle()) return nullptr;
  CPen* previous = m_pen;
  m_pen = pen;
  return previous;
}

CBrush* CDC::SelectObject(CBrush* brush) {
  if (!brush || !brush->GetSafeHandle()) return nullptr;
  CBrush* previous = m_brush;
  m_brush = brush;
  return previous;
}

CBitmap* CDC::SelectObject(CBitmap* bitmap) {
  if (!bitmap || !bitmap->GetSafeHandle()) return nullptr;
  CBitmap* previous = m_bitmap;
  m_bitmap = bitmap;
  return previous;
}

CGdiObject* CDC::SelectObject(CGdiObject* object) {
  if (!object) return nullptr;
  // Dispatches on the object's kind, so each typed overload's checks apply; a kind outside the
  // four gives nullptr.
  switch (object->GetKind()) {
    case CGdiObject::Kind::kFont: return SelectObject(static_cast<CFont*>(object));
    case CGdiObject::Kind::kPen: return SelectObject(static_cast<CPen*>(object));
    case CGdiObject::Kind::kBrush: return SelectObject(static_cast<CBrush*>(object));
    case CGdiObject::Kind::kBitmap: return SelectObject(static_cast<CBitmap*>(object));
  }
  return nullptr;
}

CGdiObject* CDC::SelectStockObject(int index) { return SelectObject(GetStockObject(index)); }

int CDC::GetDeviceCaps(int index) const { return index == LOGPIXELSX || index == LOGPIXELSY ? 96 : 0; }
