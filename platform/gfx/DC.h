#pragma once
// A device context: draws through a QPainter onto a widget or an image with
// the selected font, pen and brush and the text and background colours.
// Shapes and fills are never antialiased, so pixels land where the system's
// code computes them; text may be.
#include <QFontMetrics>
#include <QPainter>
#include <vector>

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Color.h"
#include "platform/gfx/Font.h"
#include "platform/gfx/Geometry.h"
#include "platform/gfx/Icon.h"
#include "platform/gfx/PenBrush.h"
#include "platform/text/CString.h"

class CDC;
using HDC = CDC*;

// Background modes.
inline constexpr int TRANSPARENT = 1;
inline constexpr int OPAQUE = 2;

// DrawText formats.
inline constexpr UINT DT_TOP = 0x0000;
inline constexpr UINT DT_LEFT = 0x0000;
inline constexpr UINT DT_CENTER = 0x0001;
inline constexpr UINT DT_RIGHT = 0x0002;
inline constexpr UINT DT_VCENTER = 0x0004;
inline constexpr UINT DT_BOTTOM = 0x0008;
inline constexpr UINT DT_WORDBREAK = 0x0010;
inline constexpr UINT DT_SINGLELINE = 0x0020;
inline constexpr UINT DT_EXPANDTABS = 0x0040;
inline constexpr UINT DT_NOCLIP = 0x0100;
inline constexpr UINT DT_CALCRECT = 0x0400;
inline constexpr UINT DT_NOPREFIX = 0x0800;

// DrawFrameControl types and states.
inline constexpr UINT DFC_BUTTON = 4;
inline constexpr UINT DFCS_BUTTONPUSH = 0x0010;
inline constexpr UINT DFCS_INACTIVE = 0x0100;
inline constexpr UINT DFCS_PUSHED = 0x0200;
inline constexpr UINT DFCS_FLAT = 0x4000;

// DrawState kinds and states.
inline constexpr UINT DST_ICON = 0x0003;
inline constexpr UINT DST_BITMAP = 0x0004;
inline constexpr UINT DSS_NORMAL = 0x0000;
inline constexpr UINT DSS_DISABLED = 0x0020;

// GetDeviceCaps.
inline constexpr int LOGPIXELSX = 88;
inline constexpr int LOGPIXELSY = 90;

class CDC {
 public:
  // Not drawing anywhere yet; measuring still works with the selected font.
  CDC();
  // Draws through a painter that someone else began and ends.
  explicit CDC(QPainter* borrowed);
  CDC(const CDC&) = delete;
  CDC& operator=(const CDC&) = delete;
  virtual ~CDC();

  // Starts drawing on a device (a widget during its paint event, an image);
  // FALSE when Qt refuses. The selections and colours start afresh.
  bool BeginPaintOn(QPaintDevice* device);
  // Finishes drawing started by BeginPaintOn.
  void End();
  bool IsDrawing() const { return m_painter != nullptr; }
  QPainter* GetPainter() const { return m_painter; }

  static CDC* FromHandle(HDC h) { return h; }
  HDC GetSafeHdc() { return this; }
  operator HDC() { return this; }  // NOLINT: the class library's conversion

  // Fills opaquely and makes the colour the background colour.
  void FillSolidRect(LPCRECT rect, COLORREF color);
  void FillSolidRect(int x, int y, int cx, int cy, COLORREF color);
  void FillRect(LPCRECT rect, CBrush* brush);
  // Outline with the pen on the columns left and right - 1 and the rows top
  // and bottom - 1; interior with the brush.
  BOOL Rectangle(int left, int top, int right, int bottom);
  BOOL Rectangle(LPCRECT rect);
  // One-pixel frame: top and left in one colour, bottom and right in the other.
  void Draw3dRect(LPCRECT rect, COLORREF topLeft, COLORREF bottomRight);
  void Draw3dRect(int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight);
  CPoint MoveTo(int x, int y);
  // Up to but not including the end point, with the selected pen.
  BOOL LineTo(int x, int y);
  COLORREF SetPixel(int x, int y, COLORREF color);
  // CLR_INVALID unless drawing into an image and inside it.
  COLORREF GetPixel(int x, int y) const;
  COLORREF GetPixel(POINT p) const { return GetPixel(p.x, p.y); }

  // Returns the height of the text; with DT_CALCRECT measures into rect
  // instead of drawing.
  int DrawText(const CString& text, LPRECT rect, UINT format);
  int DrawText(const char* text, int count, LPRECT rect, UINT format);
  CSize GetTextExtent(const CString& text) const;
  CSize GetTextExtent(const char* text, int count) const;
  BOOL TextOut(int x, int y, const CString& text);

  COLORREF SetTextColor(COLORREF color);
  COLORREF GetTextColor() const { return m_textColor; }
  COLORREF SetBkColor(COLORREF color);
  COLORREF GetBkColor() const { return m_bkColor; }
  int SetBkMode(int mode);
  int GetBkMode() const { return m_bkMode; }

  // Each returns the previous selection of that kind.
  CFont* SelectObject(CFont* font);
  CPen* SelectObject(CPen* pen);
  CBrush* SelectObject(CBrush* brush);
  CBitmap* SelectObject(CBitmap* bitmap);
  CGdiObject* SelectObject(CGdiObject* object);
  CGdiObject* SelectStockObject(int index);
  CFont* GetCurrentFont() const { return m_font; }
  CPen* GetCurrentPen() const { return m_pen; }
  CBrush* GetCurrentBrush() const { return m_brush; }

  BOOL DrawFrameControl(LPRECT rect, UINT type, UINT state);
  // Draws an icon (DST_ICON) at pt in size (0 x 0: its own size), greyed
  // with DSS_DISABLED.
  BOOL DrawState(CPoint pt, CSize size, HICON icon, UINT flags, CBrush* brush = nullptr);
  BOOL DrawIcon(int x, int y, HICON icon);
  BOOL DrawIcon(POINT p, HICON icon) { return DrawIcon(p.x, p.y, icon); }

  // 96 for both resolutions; other indexes answer 0.
  int GetDeviceCaps(int index) const;

 private:
  void ResetState();
  QImage* TargetImage() const;
  // Opaque fills and frames that leave the background colour alone; the
  // corners may come in either order. Wide arithmetic, so that no rectangle
  // from the caller can overflow.
  void FillColor(long long left, long long top, long long right, long long bottom, COLORREF color);
  void FrameEdges(long long left, long long top, long long right, long long bottom, COLORREF topLeft,
                  COLORREF bottomRight);
  QFontMetrics Metrics() const;
  void DrawTextLine(const QString& text, int x, int y, const std::vector<int>& underlined);

  QPainter* m_painter = nullptr;
  QPainter m_ownPainter;
  bool m_ownsPainting = false;
  CFont* m_font = nullptr;
  CPen* m_pen = nullptr;
  CBrush* m_brush = nullptr;
  CBitmap* m_bitmap = nullptr;
  COLORREF m_textColor = 0;
  COLORREF m_bkColor = 0;
  int m_bkMode = OPAQUE;
  CPoint m_current;
};
