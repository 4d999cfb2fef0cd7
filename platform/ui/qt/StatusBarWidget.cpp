/*
 * Lays out and paints the status bar's panes from the pane records, and gives their texts to
 * assistive technology. PaneRect works out each pane's place on every call from the widget's
 * current width, so paintEvent and other callers always agree without stored geometry. BarHeight
 * sizes the bar from the font and from a minimum that SB_SETMINHEIGHT sets.
 */
#include "platform/ui/qt/StatusBarWidget.h"

#include <QAccessible>
#include <QPainter>
#include <QStringList>

#include "platform/gfx/Color.h"
#include "platform/ui/qt/QtText.h"

namespace {

// Room above and below the panes, and between two panes.
constexpr int kBorder = 2;
constexpr int kGap = 2;
constexpr int kTextIndent = 2;

}  // namespace

StatusBarWidget::StatusBarWidget(DWORD style, int id, QWidget* parent) : HostWidget(style, id, parent) {
  setAttribute(Qt::WA_NoMousePropagation);
}

int StatusBarWidget::BarHeight() const {
  // One line of text plus two pixels, never less than the SB_SETMINHEIGHT minimum, with kBorder
  // above and below. E.g. font height 13 and minimum 0: 15 + 4 = 19.
  const int text = fontMetrics().height() + 2;
  return std::max(m_minHeight, text) + 2 * kBorder;
}

QRect StatusBarWidget::PaneRect(int index) const {
  // An index outside the list gives an empty rectangle; within it, the loop below returns before
  // it can run past the end.
  if (index < 0 || index >= static_cast<int>(m_panes.size())) return {};
  int fixed = 0;
  int stretchers = 0;
  for (const Pane& p : m_panes) {
    if (p.style & SBPS_STRETCH) ++stretchers;
    else fixed += p.width;
  }
  // This is the width left after the fixed panes and the gaps between panes. It is split evenly
  // among the stretching panes, and each keeps at least its own width. E.g. width 300, fixed panes
  // 100 and 50, three panes: 300 - 150 - 4 = 146 for the single stretcher.
  const int spare = std::max(0, width() - fixed - kGap * static_cast<int>(m_panes.size() - 1));
  int x = 0;
  for (int i = 0;; ++i) {
    const Pane& p = m_panes[static_cast<std::size_t>(i)];
    const int w = (p.style & SBPS_STRETCH) ? std::max(p.width, spare / std::max(1, stretchers)) : p.width;
    if (i == index) return QRect(x, kBorder, w, height() - 2 * kBorder);
    x += w + kGap;
  }
}

void StatusBarWidget::SetPaneText(int index, const CString& text) {
  m_panes[static_cast<std::size_t>(index)].text = text;
  QAccessibleEvent changed(this, QAccessible::NameChanged);
  QAccessible::updateAccessibility(&changed);
}

QString StatusBarWidget::PanesText() const {
  QStringList texts;
  for (const Pane& p : m_panes)
    if (!p.text.IsEmpty()) texts << ToQString(p.text).trimmed();
  return texts.join(QLatin1Char(' '));
}

LRESULT StatusBarWidget::DefaultProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == SB_SETMINHEIGHT) {
    m_minHeight = static_cast<int>(wParam);
    return 0;
  }
  return HostWidget::DefaultProc(message, wParam, lParam);
}

void StatusBarWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), ToQColor(GetSysColor(COLOR_BTNFACE)));
  painter.setPen(ToQColor(GetSysColor(COLOR_BTNTEXT)));
  for (int i = 0; i < static_cast<int>(m_panes.size()); ++i) {
    const Pane& p = m_panes[static_cast<std::size_t>(i)];
    const QRect r = PaneRect(i);
    if (!(p.style & SBPS_NOBORDERS)) {
      // Sunken (or raised for SBPS_POPOUT) one-pixel frame.
      const bool out = p.style & SBPS_POPOUT;
      const QColor dark = ToQColor(GetSysColor(COLOR_BTNSHADOW));
      const QColor light = ToQColor(GetSysColor(COLOR_BTNHIGHLIGHT));
      painter.fillRect(QRect(r.left(), r.top(), r.width(), 1), out ? light : dark);
      painter.fillRect(QRect(r.left(), r.top(), 1, r.height()), out ? light : dark);
      painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), out ? dark : light);
      painter.fillRect(QRect(r.right(), r.top(), 1, r.height()), out ? dark : light);
    }
    if (!(p.style & SBPS_DISABLED)) {
      painter.drawText(r.adjusted(kTextIndent, 0, -kTextIndent, 0),
                       Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, ToQString(p.text));
    }
  }
}
