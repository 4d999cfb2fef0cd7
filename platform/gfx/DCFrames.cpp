// Button frames and icons on a device context.
#include "platform/gfx/DC.h"

namespace {

COLORREF Midway(COLORREF a, COLORREF b) {
  return RGB((GetRValue(a) + GetRValue(b)) / 2, (GetGValue(a) + GetGValue(b)) / 2, (GetBValue(a) + GetBValue(b)) / 2);
}

// The icon's shape in one colour: its opaque pixels, or only the darker ones
// when there are any, so that light details drop out as in an engraving.
QImage Silhouette(const QImage& icon, const QColor& color) {
  QImage shape(icon.size(), QImage::Format_ARGB32_Premultiplied);
  shape.fill(Qt::transparent);
  const QImage source = icon.convertToFormat(QImage::Format_ARGB32);
  const auto opaque = [](QRgb p) { return qAlpha(p) >= 128; };
  const auto dark = [&opaque](QRgb p) { return opaque(p) && qGray(p) < 192; };
  bool anyDark = false;
  for (int y = 0; y < source.height() && !anyDark; ++y) {
    for (int x = 0; x < source.width() && !anyDark; ++x) anyDark = dark(source.pixel(x, y));
  }
  for (int y = 0; y < source.height(); ++y) {
    for (int x = 0; x < source.width(); ++x) {
      const QRgb p = source.pixel(x, y);
      if (anyDark ? dark(p) : opaque(p)) shape.setPixelColor(x, y, color);
    }
  }
  return shape;
}

}  // namespace

BOOL CDC::DrawFrameControl(LPRECT rect, UINT type, UINT state) {
  // Of the frame controls only the push button is drawn.
  constexpr UINT kButtonKindMask = 0x001F;
  if (!m_painter || !rect || type != DFC_BUTTON || (state & kButtonKindMask) != DFCS_BUTTONPUSH) return FALSE;
  const long long l = rect->left, t = rect->top, r = rect->right, b = rect->bottom;
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
  const COLORREF dark = GetSysColor(COLOR_3DDKSHADOW);
  const COLORREF light = GetSysColor(COLOR_3DLIGHT);
  const COLORREF highlight = GetSysColor(COLOR_BTNHIGHLIGHT);
  const bool pushed = state & DFCS_PUSHED;
  FillColor(l, t, r, b, face);
  if (state & DFCS_FLAT) {
    // A one-pixel outline; pressed deepens it and shades the inner top-left,
    // inactive fades it towards the face.
    COLORREF outline = shadow;
    if (pushed) {
      outline = dark;
    } else if (state & DFCS_INACTIVE) {
      outline = Midway(shadow, face);
    }
    FrameEdges(l, t, r, b, outline, outline);
    if (pushed) FrameEdges(l + 1, t + 1, r - 1, b - 1, shadow, face);
  } else if (pushed) {
    FrameEdges(l, t, r, b, shadow, highlight);
    FrameEdges(l + 1, t + 1, r - 1, b - 1, dark, light);
  } else {
    FrameEdges(l, t, r, b, highlight, dark);
    FrameEdges(l + 1, t + 1, r - 1, b - 1, light, shadow);
  }
  return TRUE;
}

BOOL CDC::DrawState(CPoint pt, CSize size, HICON icon, UINT flags, CBrush* /*brush*/) {
  constexpr UINT kKindMask = 0x000F;
  if (!m_painter || !icon || (flags & kKindMask) != DST_ICON) return FALSE;
  const int w = size.cx > 0 ? size.cx : icon->Width();
  const int h = size.cy > 0 ? size.cy : icon->Height();
  QImage image = icon->GetImage();
  if (image.width() != w || image.height() != h) image = image.scaled(w, h);
  if (flags & DSS_DISABLED) {
    // Engraved: a light copy one pixel down and right under a shadow copy.
    m_painter->drawImage(QPoint(pt.x + 1, pt.y + 1), Silhouette(image, ToQColor(GetSysColor(COLOR_BTNHIGHLIGHT))));
    m_painter->drawImage(QPoint(pt.x, pt.y), Silhouette(image, ToQColor(GetSysColor(COLOR_BTNSHADOW))));
  } else {
    m_painter->drawImage(QPoint(pt.x, pt.y), image);
  }
  return TRUE;
}

BOOL CDC::DrawIcon(int x, int y, HICON icon) {
  if (!m_painter || !icon) return FALSE;
  m_painter->drawImage(QPoint(x, y), icon->GetImage());
  return TRUE;
}
