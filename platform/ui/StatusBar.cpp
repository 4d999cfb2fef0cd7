#include "platform/ui/StatusBar.h"

#include <QPainter>

#include "platform/gfx/Color.h"
#include "platform/ui/QtText.h"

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
  const int text = fontMetrics().height() + 2;
  return std::max(m_minHeight, text) + 2 * kBorder;
}

QRect StatusBarWidget::PaneRect(int index) const {
  if (index < 0 || index >= static_cast<int>(m_panes.size())) return {};
  int fixed = 0;
  int stretchers = 0;
  for (const Pane& p : m_panes) {
    if (p.style & SBPS_STRETCH) ++stretchers;
    else fixed += p.width;
  }
  const int spare = std::max(0, width() - fixed - kGap * static_cast<int>(m_panes.size() - 1));
  int x = 0;
  for (int i = 0;; ++i) {
    const Pane& p = m_panes[static_cast<std::size_t>(i)];
    const int w = (p.style & SBPS_STRETCH) ? std::max(p.width, spare / std::max(1, stretchers)) : p.width;
    if (i == index) return QRect(x, kBorder, w, height() - 2 * kBorder);
    x += w + kGap;
  }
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
      painter.drawText(r.adjusted(kTextIndent, 0, -kTextIndent, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                       ToQString(p.text));
    }
  }
}

StatusBarWidget* CStatusBar::Bar() const { return dynamic_cast<StatusBarWidget*>(m_hWnd); }

BOOL CStatusBar::Create(CWnd* parent, DWORD style, UINT id) {
  if (m_hWnd || !parent || !parent->m_hWnd) return FALSE;
  auto* bar = new StatusBarWidget(style | WS_CHILD, static_cast<int>(id), parent->m_hWnd);
  bar->Attach(this);
  bar->SetOwner(parent);
  m_barStyle = style & (CBRS_TOP | CBRS_BOTTOM);
  if (CFont* font = parent->GetFont()) bar->DefaultProc(WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  CRect client;
  parent->GetClientRect(&client);
  const int h = bar->BarHeight();
  bar->setGeometry(0, (m_barStyle & CBRS_TOP) ? 0 : client.bottom - h, client.Width(), h);
  if (style & WS_VISIBLE) bar->show();
  return TRUE;
}

BOOL CStatusBar::SetIndicators(const UINT* ids, int count) {
  StatusBarWidget* bar = Bar();
  if (!bar || count < 0 || (count > 0 && !ids)) return FALSE;
  auto& panes = bar->Panes();
  panes.clear();
  for (int i = 0; i < count; ++i) {
    StatusBarWidget::Pane pane;
    pane.id = ids[i];
    // A leading pane without an indicator takes the room the others leave.
    if (i == 0 && ids[i] == ID_SEPARATOR) pane.style = SBPS_NOBORDERS | SBPS_STRETCH;
    panes.push_back(pane);
  }
  bar->update();
  return TRUE;
}

int CStatusBar::GetCount() const {
  StatusBarWidget* bar = Bar();
  return bar ? static_cast<int>(bar->Panes().size()) : 0;
}

int CStatusBar::CommandToIndex(UINT id) const {
  for (int i = 0; i < GetCount(); ++i)
    if (Bar()->Panes()[static_cast<std::size_t>(i)].id == id) return i;
  return -1;
}

void CStatusBar::SetPaneInfo(int index, UINT id, UINT style, int width) {
  if (index < 0 || index >= GetCount()) return;
  auto& p = Bar()->Panes()[static_cast<std::size_t>(index)];
  p.id = id;
  p.style = style;
  p.width = width;
  Bar()->update();
}

void CStatusBar::GetPaneInfo(int index, UINT& id, UINT& style, int& width) const {
  if (index < 0 || index >= GetCount()) return;
  const auto& p = Bar()->Panes()[static_cast<std::size_t>(index)];
  id = p.id;
  style = p.style;
  width = p.width;
}

UINT CStatusBar::GetPaneStyle(int index) const {
  UINT id = 0, style = 0;
  int width = 0;
  GetPaneInfo(index, id, style, width);
  return style;
}

void CStatusBar::SetPaneStyle(int index, UINT style) {
  UINT id = 0, old = 0;
  int width = 0;
  GetPaneInfo(index, id, old, width);
  SetPaneInfo(index, id, style, width);
}

void CStatusBar::GetItemRect(int index, LPRECT rect) const {
  StatusBarWidget* bar = Bar();
  *rect = bar ? FromQRect(bar->PaneRect(index)) : CRect();
}

BOOL CStatusBar::SetPaneText(int index, LPCTSTR text, BOOL update) {
  if (index < 0 || index >= GetCount()) return FALSE;
  Bar()->Panes()[static_cast<std::size_t>(index)].text = CString(text);
  if (update) Bar()->repaint(Bar()->PaneRect(index));
  else Bar()->update();
  return TRUE;
}

CString CStatusBar::GetPaneText(int index) const {
  if (index < 0 || index >= GetCount()) return CString();
  return Bar()->Panes()[static_cast<std::size_t>(index)].text;
}

int CStatusBar::CalcHeight() const {
  StatusBarWidget* bar = Bar();
  return bar ? bar->BarHeight() : 0;
}
