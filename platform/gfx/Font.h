#pragma once
// Fonts described by LOGFONT values and realised as QFonts.
#include <QFont>

#include "platform/gfx/Gdi.h"

inline constexpr int LF_FACESIZE = 32;

inline constexpr LONG FW_DONTCARE = 0;
inline constexpr LONG FW_THIN = 100;
inline constexpr LONG FW_LIGHT = 300;
inline constexpr LONG FW_NORMAL = 400;
inline constexpr LONG FW_MEDIUM = 500;
inline constexpr LONG FW_SEMIBOLD = 600;
inline constexpr LONG FW_BOLD = 700;
inline constexpr LONG FW_HEAVY = 900;

inline constexpr BYTE ANSI_CHARSET = 0;
inline constexpr BYTE DEFAULT_CHARSET = 1;
inline constexpr BYTE EASTEUROPE_CHARSET = 238;

struct LOGFONT {
  LONG lfHeight;  // < 0: character height in pixels; > 0: cell height; 0: default
  LONG lfWidth;
  LONG lfEscapement;
  LONG lfOrientation;
  LONG lfWeight;
  BYTE lfItalic;
  BYTE lfUnderline;
  BYTE lfStrikeOut;
  BYTE lfCharSet;
  BYTE lfOutPrecision;
  BYTE lfClipPrecision;
  BYTE lfQuality;
  BYTE lfPitchAndFamily;
  char lfFaceName[LF_FACESIZE];  // code page 1250, NUL-terminated
};
using LPLOGFONT = LOGFONT*;

class CDC;
class CFont;
using HFONT = CFont*;

class CFont : public CGdiObject {
 public:
  CFont() : CGdiObject(Kind::kFont) {}
  ~CFont() override = default;

  BOOL CreateFontIndirect(const LOGFONT* lf);
  // Size in tenths of a point at 96 dots per inch; the device is ignored.
  BOOL CreatePointFont(int pointSizeTenths, const char* faceName, CDC* dc = nullptr);
  // Copies the description; returns sizeof(LOGFONT), or 0 when empty.
  int GetLogFont(LOGFONT* lf) const;

  operator HFONT() const { return GetSafeHandle() ? const_cast<CFont*>(this) : nullptr; }  // NOLINT
  static CFont* FromHandle(HFONT h) { return h; }

  // The realised font (made on first use, so that fonts can be described
  // before the application starts); the desktop's default while empty.
  const QFont& GetQFont() const;
  // A LOGFONT that describes a QFont (pixel sizes become negative heights).
  static LOGFONT DescribeQFont(const QFont& font);
  // The QFont that a LOGFONT stands for.
  static QFont RealiseLogFont(const LOGFONT& lf);

 protected:
  void ReleaseContents() override;

 private:
  LOGFONT m_lf{};
  mutable QFont m_qfont;
  mutable bool m_realised = false;
};
