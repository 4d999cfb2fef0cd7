/*
 * Turns LOGFONT descriptions into QFonts and back. CreateFontIndirect and CreatePointFont only
 * store a description and mark it unrealised. GetQFont builds the QFont on its first call through
 * RealiseLogFont and caches it until the font is created again or released. Face names from the
 * dialog and fixed-pitch lists map to the desktop's general and fixed system fonts, other names
 * pass through as family names, and heights follow the sign rules of lfHeight.
 */
#include "platform/gfx/Font.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "platform/gfx/GuiReady.h"
#include "platform/text/CString.h"

namespace {

// Character height for a zero lfHeight: the 8-point dialog size.
constexpr int kDefaultPixelSize = 11;

QString FamilyFor(const char* faceName) {
  const std::string face = CString(faceName).ToUtf8();
  // The dialog faces of the system's code stand for the desktop's own sans serif.
  static const char* const kSansAliases[] = {"",       "MS Shell Dlg", "MS Shell Dlg 2",      "MS Sans Serif",
                                             "System", "Tahoma",       "Microsoft Sans Serif"};
  static const char* const kFixedAliases[] = {"Courier", "Courier New", "Fixedsys", "Terminal"};
  // QFontDatabase is asked only once a GUI application exists; before that, generic family names
  // answer.
  const bool haveApp = HaveGuiApplication();
  for (const char* alias : kSansAliases) {
    if (face == alias) {
      return haveApp ? QFontDatabase::systemFont(QFontDatabase::GeneralFont).family() : QString("Sans Serif");
    }
  }
  for (const char* alias : kFixedAliases) {
    if (face == alias) {
      return haveApp ? QFontDatabase::systemFont(QFontDatabase::FixedFont).family() : QString("Monospace");
    }
  }
  // A face in neither list is used as the family name as given.
  return QString::fromStdString(face);
}

}  // namespace

QFont CFont::RealiseLogFont(const LOGFONT& lf) {
  // The face field need not be terminated, so copying it into a zeroed buffer one byte longer
  // guarantees a NUL.
  char face[LF_FACESIZE + 1] = {};
  std::memcpy(face, lf.lfFaceName, LF_FACESIZE);
  QFont font(FamilyFor(face));
  font.setStyleHint(QFont::SansSerif);
  font.setWeight(lf.lfWeight == FW_DONTCARE ? QFont::Normal
                                            : static_cast<QFont::Weight>(std::clamp<LONG>(lf.lfWeight, 1, 1000)));
  font.setItalic(lf.lfItalic != 0);
  font.setUnderline(lf.lfUnderline != 0);
  font.setStrikeOut(lf.lfStrikeOut != 0);

  if (lf.lfHeight < 0) {
    // The height is negated in long long so that the most negative LONG cannot overflow, and it is
    // capped at 4096 pixels.
    font.setPixelSize(static_cast<int>(std::min<long long>(-static_cast<long long>(lf.lfHeight), 4096)));
  } else if (lf.lfHeight == 0) {
    font.setPixelSize(kDefaultPixelSize);
  } else {
    // A positive height is the whole cell, leading included: scale the
    // character size so that ascent plus descent comes to it.
    const int cell = std::min<LONG>(lf.lfHeight, 4096);
    constexpr int kProbe = 100;
    font.setPixelSize(kProbe);
    const int probeHeight = HaveGuiApplication() ? QFontMetrics(font).height() : kProbe;
    // Example: a cell of 16 with a probe height of 117 gives round(1600 / 117) = 14 pixels.
    // Without an application the probe height is taken as 100, so the pixel size equals the cell.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(double(cell) * kProbe / std::max(probeHeight, 1)))));
  }
  return font;
}

LOGFONT CFont::DescribeQFont(const QFont& font) {
  LOGFONT lf{};
  const int pixels =
      font.pixelSize() > 0 ? font.pixelSize() : static_cast<int>(std::lround(font.pointSizeF() * 96.0 / 72.0));
  lf.lfHeight = -pixels;
  lf.lfWeight = font.weight();
  lf.lfItalic = font.italic() ? 1 : 0;
  lf.lfUnderline = font.underline() ? 1 : 0;
  lf.lfStrikeOut = font.strikeOut() ? 1 : 0;
  lf.lfCharSet = DEFAULT_CHARSET;
  bool ok = false;
  const CString face = CString::FromUtf8(font.family().toStdString(), &ok);
  // At most LF_FACESIZE - 1 bytes are copied into the zeroed lf, so the name stays terminated. A
  // family that does not convert from UTF-8 is replaced by the dialog face.
  std::strncpy(lf.lfFaceName, ok ? face.GetString() : "MS Shell Dlg", LF_FACESIZE - 1);
  return lf;
}

BOOL CFont::CreateFontIndirect(const LOGFONT* lf) {
  if (!lf) return FALSE;
  m_lf = *lf;
  // Termination is forced so that later reads of the face name stay inside the field. Clearing
  // m_realised makes the next GetQFont rebuild from the new description.
  m_lf.lfFaceName[LF_FACESIZE - 1] = '\0';
  m_realised = false;
  MarkCreated();
  return TRUE;
}

BOOL CFont::CreatePointFont(int pointSizeTenths, const char* faceName, CDC* /*dc*/) {
  LOGFONT lf{};
  // Tenths of a point to pixels at 96 dpi, rounded: 80 gives -11.
  lf.lfHeight = -((pointSizeTenths * 96 + 360) / 720);
  lf.lfWeight = FW_NORMAL;
  lf.lfCharSet = DEFAULT_CHARSET;
  if (faceName) std::strncpy(lf.lfFaceName, faceName, LF_FACESIZE - 1);
  return CreateFontIndirect(&lf);
}

int CFont::GetLogFont(LOGFONT* lf) const {
  if (!lf || !GetSafeHandle()) return 0;
  *lf = m_lf;
  return static_cast<int>(sizeof(LOGFONT));
}

const QFont& CFont::GetQFont() const {
  // The cache lives in mutable members so that this method can stay const; a font without a handle
  // realises as the default QFont.
  if (!m_realised) {
    m_qfont = GetSafeHandle() ? RealiseLogFont(m_lf) : QFont();
    m_realised = true;
  }
  return m_qfont;
}

void CFont::ReleaseContents() {
  // The cache is cleared as well, so a released font never answers with its old QFont.
  m_lf = LOGFONT{};
  m_qfont = QFont();
  m_realised = false;
}
