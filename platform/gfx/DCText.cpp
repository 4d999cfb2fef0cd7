// Text on a device context: measuring, the ampersand prefix, line breaking
// and alignment inside a rectangle.
#include <algorithm>
#include <utility>
#include <vector>

#include "platform/gfx/DC.h"

namespace {

// A negative count reads up to the terminating NUL, and a null text gives an empty string. The
// bytes pass through CString's UTF-8 conversion before they reach Qt.
QString ToQString(const char* text, int count) {
  if (!text) return {};
  const CString s = count < 0 ? CString(text) : CString(text, count);
  return QString::fromStdString(s.ToUtf8());
}

// The text as shown: "&x" underlines x, "&&" is one ampersand, a lone
// ampersand at the end vanishes.
struct Shown {
  QString text;
  std::vector<int> underlined;  // indexes into text
};

// Example: "&File&&x&" gives the text "File&x" with index 0 underlined. The doubled pair stays as
// one ampersand and the final ampersand is dropped.
Shown ApplyPrefixes(const QString& raw) {
  Shown shown;
  for (int i = 0; i < raw.size(); ++i) {
    if (raw[i] != u'&') {
      shown.text += raw[i];
      continue;
    }
    if (++i >= raw.size()) break;
    // The indexes count characters of the shown text, not of raw, so they stay valid once the
    // prefixes are gone.
    if (raw[i] != u'&') shown.underlined.push_back(static_cast<int>(shown.text.size()));
    shown.text += raw[i];
  }
  return shown;
}

// Far beyond any device, so that sums of coordinates and text sizes cannot overflow.
CRect ClampedRect(const RECT& r) {
  // Uses the same limit as the fills, so box.right - box.left and the centring sums fit in int.
  static constexpr LONG kLimit = 1 << 27;
  const auto clamp = [](LONG v) { return std::clamp(v, -kLimit, kLimit); };
  return CRect(clamp(r.left), clamp(r.top), clamp(r.right), clamp(r.bottom));
}

struct Line {
  int start;
  int length;
};

// Trailing spaces are left out, so they do not count toward the measured width and are not drawn.
int TrimmedLength(const QString& text, int start, int end) {
  while (end > start && text[end - 1] == u' ') --end;
  return end - start;
}

// Greedy breaking at spaces; a word wider than the rectangle keeps a line
// of its own.
void BreakParagraph(const QString& text, int begin, int end, int maxWidth, const QFontMetrics& fm,
                    std::vector<Line>& lines) {
  // An empty paragraph still yields a line, so blank lines keep their height.
  if (begin == end) {
    lines.push_back({begin, 0});
    return;
  }
  int pos = begin;
  while (pos < end) {
    const int lineStart = pos;
    int lastFit = -1;
    int i = pos;
    while (i < end) {
      int j = i;
      while (j < end && text[j] == u' ') ++j;
      while (j < end && text[j] != u' ') ++j;
      // The first word is always taken while lastFit is negative, so each line advances by at
      // least one word and the loop ends even for a word wider than maxWidth. Example: with room
      // only for "ab", "ab cd" gives the lines {0,2} and {3,2}.
      if (lastFit >= 0 && fm.horizontalAdvance(text.mid(lineStart, TrimmedLength(text, lineStart, j))) > maxWidth)
        break;
      lastFit = j;
      i = j;
    }
    lines.push_back({lineStart, TrimmedLength(text, lineStart, lastFit)});
    pos = lastFit;
    while (pos < end && text[pos] == u' ') ++pos;
  }
}

std::vector<Line> SplitLines(const QString& text, UINT format, int maxWidth, const QFontMetrics& fm) {
  std::vector<Line> lines;
  if (format & DT_SINGLELINE) {
    // Line-break characters stay inside this one line and are measured and drawn as they are.
    lines.push_back({0, static_cast<int>(text.size())});
    return lines;
  }
  int begin = 0;
  const int size = static_cast<int>(text.size());
  // Running up to i == size closes the last paragraph, so text that ends with a newline gives a
  // final empty line.
  for (int i = 0; i <= size; ++i) {
    if (i < size && text[i] != u'\r' && text[i] != u'\n') continue;
    if (format & DT_WORDBREAK) {
      BreakParagraph(text, begin, i, maxWidth, fm, lines);
    } else {
      lines.push_back({begin, i - begin});
    }
    // A carriage return followed by a line feed ends one line, not two.
    if (i + 1 < size && text[i] == u'\r' && text[i + 1] == u'\n') ++i;
    begin = i + 1;
  }
  return lines;
}

}  // namespace

QFontMetrics CDC::Metrics() const {
  const QFont& font = m_font ? m_font->GetQFont() : QFont();
  // While drawing, metrics are taken for the painter's device so that widths match what is
  // painted; otherwise the default resolution answers.
  if (m_painter && m_painter->device()) return QFontMetrics(font, m_painter->device());
  return QFontMetrics(font);
}

CSize CDC::GetTextExtent(const char* text, int count) const {
  const QFontMetrics fm = Metrics();
  // No prefix processing is done, so an ampersand is measured as it appears. The height is one
  // line's even when the text holds line breaks.
  return CSize(fm.horizontalAdvance(ToQString(text, count)), fm.height());
}

CSize CDC::GetTextExtent(const CString& text) const { return GetTextExtent(text.GetString(), text.GetLength()); }

void CDC::DrawTextLine(const QString& text, int x, int y, const std::vector<int>& underlined) {
  const QFontMetrics fm = Metrics();
  // y is the top of the line. The background box is the advance width by the font height, and the
  // baseline sits at y + ascent.
  if (m_bkMode == OPAQUE) FillColor(x, y, x + fm.horizontalAdvance(text), y + fm.height(), m_bkColor);
  m_painter->setFont(m_font ? m_font->GetQFont() : QFont());
  m_painter->setPen(ToQColor(m_textColor));
  m_painter->drawText(QPoint(x, y + fm.ascent()), text);
  // The mnemonic's underline is a solid bar like the font's own underline.
  const int thickness = std::max(1, fm.lineWidth());
  // The bar is kept inside the line's height. Example: ascent 9, height 13, underline position 1
  // and thickness 1 put its top at y + 10.
  const int underlineTop = std::min(y + fm.ascent() + std::max(1, fm.underlinePos()), y + fm.height() - thickness);
  for (int index : underlined) {
    if (index < 0 || index >= text.size()) continue;
    const int left = x + fm.horizontalAdvance(text.left(index));
    const int width = fm.horizontalAdvance(text.mid(index, 1));
    FillColor(left, underlineTop, left + width, underlineTop + thickness, m_textColor);
  }
}

int CDC::DrawText(const char* text, int count, LPRECT rect, UINT format) {
  if (!rect) return 0;
  const QString raw = ToQString(text, count);
  Shown shown = (format & DT_NOPREFIX) ? Shown{raw, {}} : ApplyPrefixes(raw);
  const QFontMetrics fm = Metrics();
  // The box is clamped so the widths and centring sums below fit in int; the caller's rect is
  // written only with DT_CALCRECT.
  const CRect box = ClampedRect(*rect);
  const int maxWidth = box.right - box.left;
  const std::vector<Line> lines = SplitLines(shown.text, format, maxWidth, fm);
  const int lineHeight = fm.height();
  // total is the line height times the line count, and it is the return value on every path after
  // the null check.
  const int total = lineHeight * static_cast<int>(lines.size());

  if (format & DT_CALCRECT) {
    int widest = 0;
    for (const Line& line : lines)
      widest = std::max(widest, fm.horizontalAdvance(shown.text.mid(line.start, line.length)));
    // Only right and bottom change, measured from the clamped left and top; left and top are not
    // written.
    rect->right = box.left + widest;
    rect->bottom = box.top + total;
    return total;
  }
  // Without a painter the height is still measured and returned.
  if (!m_painter) return total;

  int y = box.top;
  // Vertical alignment applies only to single lines, and multi-line text starts at the top.
  // Example: top 0, bottom 20 and total 13 with DT_VCENTER give y = 3.
  if (format & DT_SINGLELINE) {
    if (format & DT_VCENTER) {
      y = (box.top + box.bottom - total) / 2;
    } else if (format & DT_BOTTOM) {
      y = box.bottom - total;
    }
  }
  // The save pairs with the restore below, so the clip and the font and pen set for each line do
  // not leak into later drawing.
  m_painter->save();
  if (!(format & DT_NOCLIP)) {
    CRect clip = box;
    // Normalised so that a box with swapped edges still clips to the same area.
    clip.NormalizeRect();
    m_painter->setClipRect(ToQRect(clip), Qt::IntersectClip);
  }
  for (const Line& line : lines) {
    const QString part = shown.text.mid(line.start, line.length);
    const int width = fm.horizontalAdvance(part);
    int x = box.left;
    if (format & DT_CENTER) {
      x = (box.left + box.right - width) / 2;
    } else if (format & DT_RIGHT) {
      x = box.right - width;
    }
    std::vector<int> underlined;
    // Underline indexes are rebased to the line, and those that fall on trimmed spaces or break
    // characters are dropped.
    for (int index : shown.underlined) {
      if (index >= line.start && index < line.start + line.length) underlined.push_back(index - line.start);
    }
    DrawTextLine(part, x, y, underlined);
    y += lineHeight;
  }
  m_painter->restore();
  return total;
}

int CDC::DrawText(const CString& text, LPRECT rect, UINT format) {
  return DrawText(text.GetString(), text.GetLength(), rect, format);
}

BOOL CDC::TextOut(int x, int y, const CString& text) {
  if (!m_painter) return FALSE;
  // Draws with x, y as the top of the line, with the background mode applied and no prefix
  // processing; the save keeps the font and pen changes local.
  m_painter->save();
  DrawTextLine(ToQString(text.GetString(), text.GetLength()), x, y, {});
  m_painter->restore();
  return TRUE;
}
