/*
 * Implements the self-painting label. PreSubclassWindow captures the control's font description
 * and window text, adds SS_NOTIFY and builds the fonts. Each paint rebuilds the fonts from the
 * bold and underline flags, fills the background, then draws the icon, the text and, in header
 * mode, the sub text. The link mode decides the text colour, the cursor, the accessible role and
 * what a click does, and the tooltip sees mouse input only through PreTranslateMessage.
 */
#include "controls/StyledStatic.h"

#include "controls/ContrastRatio.h"
#include "controls/FillGradient.h"
#include "platform/ui/Accessibility.h"
#include "platform/ui/SystemServices.h"
#include "platform/ui/WindowDC.h"

namespace {

// Pure blue is both the colour links are given and the marker TextColorOn looks for, so no other
// text colour is ever replaced.
constexpr COLORREF kLinkBlue = RGB(0, 0, 255);

// An icon's size as its bitmaps give it: a monochrome icon's mask holds the
// AND and XOR halves one above the other.
CSize IconSize(HICON icon) {
  ICONINFO info{};
  // On failure the size is zero, and PaintIcon then returns zero as the text's offset.
  if (!GetIconInfo(icon, &info)) return CSize(0, 0);
  BITMAP bm{};
  CSize size(0, 0);
  if (info.hbmColor && GetObject(info.hbmColor, sizeof(bm), &bm)) {
    size = CSize(bm.bmWidth, bm.bmHeight);
  } else if (info.hbmMask && GetObject(info.hbmMask, sizeof(bm), &bm)) {
    // For example, a 32x64 mask gives a 32x32 icon.
    size = CSize(bm.bmWidth, bm.bmHeight / 2);
  }
  // GetIconInfo hands back both bitmaps for the caller to delete.
  if (info.hbmColor) DeleteObject(info.hbmColor);
  if (info.hbmMask) DeleteObject(info.hbmMask);
  return size;
}

}  // namespace

CStyledStatic::CStyledStatic()
    : m_crText(GetSysColor(COLOR_WINDOWTEXT)),
      m_crSubText(GetSysColor(COLOR_WINDOWTEXT)),
      m_crBack(GetSysColor(COLOR_BTNFACE)),
      m_crBack2(GetSysColor(COLOR_BTNFACE)) {}

CStyledStatic::~CStyledStatic() {
  m_fontText.DeleteObject();
  m_fontSubText.DeleteObject();
  m_tooltip.DestroyWindow();
}

const MessageMap* CStyledStatic::GetThisMessageMap() {
  static const MessageEntry entries[] = {
      MapMessage<&CStyledStatic::OnPaint>(WM_PAINT),
      MapMessage<&CStyledStatic::OnLButtonDown>(WM_LBUTTONDOWN),
      MapMessage<&CStyledStatic::OnSetCursor>(WM_SETCURSOR),
  };
  static const MessageMap map{&CStatic::GetThisMessageMap, entries};
  return &map;
}

void CStyledStatic::SetLinkMode(int mode) {
  m_nLinkMode = mode;
  // Before the window exists, PreSubclassWindow announces the role instead.
  if (IsWindow()) AnnounceLink();
  if (!IsLink()) return;
  // Link mode overwrites any earlier text colour, background mode and underline setting. Switching
  // back to a non-link mode restores none of them.
  m_crText = kLinkBlue;
  m_nBackMode = kFaceBackground;
  SetUnderline(TRUE);
  if (IsWindow()) RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

// These setters only store values. Bold and underline reach the font at the next paint through
// UpdateFonts, and nothing here invalidates the window.
void CStyledStatic::SetUnderline(BOOL underline) { m_nUnderline = underline; }
void CStyledStatic::SetTextColor(COLORREF color) { m_crText = color; }
void CStyledStatic::SetSubTextColor(COLORREF color) { m_crSubText = color; }
void CStyledStatic::SetBold(BOOL bold) { m_nBold = bold; }

void CStyledStatic::SetBackground(COLORREF first, COLORREF second, int mode) {
  m_crBack = first;
  m_crBack2 = second;
  m_nBackMode = mode;
}

void CStyledStatic::SetText(CString text, CString tooltip) {
  m_strText = text;
  // Read out as painted: the window text stays as it was.
  if (IsWindow()) SetAccessibleName(m_hWnd, text);
  // An explicit tip always replaces the current one. An empty one falls back to the text only
  // while the label has no tip yet, so later texts leave that first tip in place.
  if (!tooltip.IsEmpty()) {
    SetTooltip(tooltip);
  } else if (m_strTooltip.IsEmpty()) {
    SetTooltip(text);
  }
  if (IsWindow()) Invalidate(TRUE);
}

void CStyledStatic::SetSubText(CString text) {
  m_strSubText = text;
  if (IsWindow()) Invalidate(TRUE);
}

void CStyledStatic::SetTooltip(CString text) {
  m_strTooltip = text;
  // The tooltip window is created on first use and then kept until destruction.
  if (!m_tooltip.m_hWnd) m_tooltip.Create(this);
  m_tooltip.AddTool(this, text);
  DescribeTooltip();
}

void CStyledStatic::SetLink(CString link, BOOL linkAsTooltip, CString tooltip) {
  m_strLink = link;
  // Only the stored string changes here; the tooltip control and the accessible description keep
  // the previous tip until SetTooltip runs.
  if (linkAsTooltip) m_strTooltip = tooltip.IsEmpty() ? link : tooltip;
}

void CStyledStatic::SetLabelIcon(HICON icon) {
  m_hIcon = icon;
  if (IsWindow()) Invalidate(TRUE);
}

void CStyledStatic::SetTooltipEnabled(BOOL enabled) {
  m_bTooltipEnabled = enabled;
  DescribeTooltip();
}

void CStyledStatic::DescribeTooltip() {
  // A tip that never shows (the header's) is not read out either.
  if (IsWindow()) SetAccessibleDescription(m_hWnd, m_bTooltipEnabled ? m_strTooltip : CString());
}

void CStyledStatic::PreSubclassWindow() {
  CFont* font = GetFont();
  if (!font) font = static_cast<CFont*>(GetStockObject(SYSTEM_FONT));
  font->GetLogFont(&m_lfText);
  m_lfSubText = m_lfText;
  // The sub text starts from the same font at normal weight. UpdateFonts later touches only the
  // main font's description.
  m_lfSubText.lfWeight = FW_NORMAL;
  GetWindowText(m_strText);
  // Without it the static lets the mouse through to the window below.
  ModifyStyle(0, SS_NOTIFY);
  if (!m_hCursor) m_hCursor = LoadCursor(nullptr, IDC_HAND);
  UpdateFonts();
  AnnounceLink();
  CStatic::PreSubclassWindow();
}

void CStyledStatic::AnnounceLink() { SetAccessibleRole(m_hWnd, IsLink() ? ROLE_SYSTEM_LINK : 0); }

BOOL CStyledStatic::PreTranslateMessage(MSG* msg) {
  // The tool is not subclassed: this relay is all the tooltip sees.
  if (m_bTooltipEnabled) m_tooltip.RelayEvent(msg);
  return CStatic::PreTranslateMessage(msg);
}

void CStyledStatic::UpdateFonts() {
  // Once a value other than -1 has been applied, it stays in m_lfText, so setting -1 afterwards
  // keeps the last weight or underline rather than restoring the control font's.
  if (m_nBold != -1) m_lfText.lfWeight = m_nBold ? FW_BOLD : FW_NORMAL;
  if (m_nUnderline != -1) m_lfText.lfUnderline = static_cast<BYTE>(m_nUnderline & 0xFF);
  // Deleting before recreating lets every paint rebuild both fonts without piling up GDI objects.
  m_fontText.DeleteObject();
  m_fontText.CreateFontIndirect(&m_lfText);
  m_fontSubText.DeleteObject();
  m_fontSubText.CreateFontIndirect(&m_lfSubText);
}

void CStyledStatic::PaintBackground(CDC& dc, const CRect& client) {
  switch (m_nBackMode) {
    case kFaceBackground: dc.FillSolidRect(&client, GetSysColor(COLOR_BTNFACE)); break;
    case kSolidBackground: dc.FillSolidRect(&client, m_crBack); break;
    case kTopToBottomGradient: FillGradient(&dc, client, m_crBack, m_crBack2, TRUE); break;
    case kLeftToRightGradient: FillGradient(&dc, client, m_crBack, m_crBack2, FALSE); break;
    default: break;
  }
}

COLORREF CStyledStatic::TextColorOn(COLORREF background) const {
  // The links' blue is lost on a dark face: the desktop's own link colour
  // is made for it.
  if (IsLink() && m_crText == kLinkBlue && quilra::ContrastRatio(kLinkBlue, background) < quilra::kReadableContrast)
    return GetSysColor(COLOR_HOTLIGHT);
  return m_crText;
}

int CStyledStatic::PaintIcon(CDC& dc, const CRect& at) {
  if (!m_hIcon) return 0;
  const CSize size = IconSize(m_hIcon);
  UINT flags = DST_ICON;
  if (GetStyle() & WS_DISABLED) flags |= DSS_DISABLED;
  dc.DrawState(at.TopLeft(), size, m_hIcon, flags);
  return size.cx;
}

void CStyledStatic::OnPaint() {
  UpdateFonts();
  CPaintDC dc(this);
  CRect r;
  GetClientRect(&r);
  PaintBackground(dc, r);
  const bool header = m_nLinkMode == kHeaderLabel;
  if (header) {
    r.left += 10;
    r.top += 10;
  }
  CFont* oldFont = dc.SelectObject(&m_fontText);
  COLORREF oldColor =
      dc.SetTextColor(TextColorOn(m_nBackMode == kFaceBackground ? GetSysColor(COLOR_BTNFACE) : m_crBack));
  const int oldMode = dc.SetBkMode(TRANSPARENT);
  // The text starts right after the icon with no gap; a 16-pixel icon moves it 16 pixels right.
  r.left += PaintIcon(dc, r);
  dc.DrawText(m_strText, &r, DT_SINGLELINE);
  // The height is measured while the main font is still selected, which is why this comes before
  // the old font is restored.
  const int textHeight = dc.GetTextExtent(m_strText).cy;
  dc.SelectObject(oldFont);
  dc.SetTextColor(oldColor);

  if (header) {
    oldFont = dc.SelectObject(&m_fontSubText);
    oldColor = dc.SetTextColor(m_crSubText);
    // This is measured from the client top, not from r.top, so with the 10-pixel inset the sub
    // text starts just under the main line: a height of 16 gives a top of 26.
    r.top = textHeight + 10;
    r.left += 10;
    dc.DrawText(m_strSubText, &r, DT_WORDBREAK);
    dc.SelectObject(oldFont);
    dc.SetTextColor(oldColor);
  }
  dc.SetBkMode(oldMode);
}

void CStyledStatic::OnLButtonDown(UINT, CPoint point) {
  // Measured with a fresh context's system font, not the painted one, and
  // from the client origin whatever the layout.
  CWindowDC dc(this);
  const CSize extent = dc.GetTextExtent(m_strText);
  const CRect hit(0, 0, extent.cx, extent.cy);
  // A click outside the measured text is dropped without calling Default, so the static's own
  // handling never sees it.
  if (!hit.PtInRect(point)) return;
  if (m_nLinkMode == kWebLink) {
    // A web link is opened and the click consumed. Every other mode, command links included, gets
    // the default handling, which with SS_NOTIFY tells the parent.
    ShellExecuteA(nullptr, "open", m_strLink, nullptr, nullptr, SW_SHOWNORMAL);
    return;
  }
  Default();
}

BOOL CStyledStatic::OnSetCursor(CWnd*, UINT, UINT) {
  if (!IsLink()) return FALSE;
  // The hand cursor is loaded afresh for each message, replacing whatever PreSubclassWindow
  // stored.
  m_hCursor = LoadCursor(nullptr, IDC_HAND);
  if (!m_hCursor) return FALSE;
  SetCursor(m_hCursor);
  return TRUE;
}
