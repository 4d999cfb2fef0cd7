#include "platform/ui/ToolTip.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <algorithm>

#include "platform/ui/Accessibility.h"
#include "platform/ui/qt/QtText.h"
#include "platform/ui/qt/WindowHost.h"

namespace {

// A tip goes away by itself after this long.
constexpr int kAutoPopMs = 5000;

// The one tip on screen: another control's tip makes it go.
CToolTipCtrl* g_shownTip = nullptr;

// Below the pointer, clear of its arrow; above it where the screen ends.
constexpr int kBelowPointer = 20;
constexpr int kAbovePointer = 4;

// Where a tip of this size goes for the pointer at `pointer`: wholly on the
// screen that holds the pointer, moved left at its right edge and flipped
// above the pointer at its bottom, as the system's own tips are.
QPoint TipPlace(QPoint pointer, QSize size, const QWidget* tool) {
  const QScreen* screen = QGuiApplication::screenAt(pointer);
  if (!screen && tool) screen = tool->screen();
  if (!screen) screen = QGuiApplication::primaryScreen();
  QPoint at(pointer.x(), pointer.y() + kBelowPointer);
  if (!screen) return at;
  const QRect area = screen->availableGeometry();
  if (at.y() + size.height() > area.bottom() + 1) at.setY(pointer.y() - kAbovePointer - size.height());
  at.setX(std::max(area.left(), std::min(at.x(), area.right() + 1 - size.width())));
  at.setY(std::max(area.top(), std::min(at.y(), area.bottom() + 1 - size.height())));
  return at;
}

class ToolTipHostWidget : public HostWidget<QWidget> {
 public:
  ToolTipHostWidget(DWORD style, QWidget* parent) : HostWidget(style, 0, parent) { hide(); }
};

}  // namespace

struct CToolTipCtrl::Tool {
  QPointer<QWidget> window;
  CString text;
  CRect rect;
  UINT id;
};

struct CToolTipCtrl::Popup {
  QTimer initial;
  QTimer autoPop;
  std::unique_ptr<QLabel> tip;
};

CToolTipCtrl::CToolTipCtrl() : m_popup(std::make_unique<Popup>()) {
  m_popup->initial.setSingleShot(true);
  m_popup->autoPop.setSingleShot(true);
  QObject::connect(&m_popup->initial, &QTimer::timeout, [this] { Show(); });
  QObject::connect(&m_popup->autoPop, &QTimer::timeout, [this] { Pop(); });
}

CToolTipCtrl::~CToolTipCtrl() { DestroyWindow(); }

int CToolTipCtrl::GetToolCount() const { return static_cast<int>(m_tools.size()); }

BOOL CToolTipCtrl::Create(CWnd* parent, DWORD style) {
  if (m_hWnd || !parent || !parent->m_hWnd) return FALSE;
  // A window of its own so that it can be found and destroyed like any other;
  // it never shows: the tip itself is a separate top-level label.
  auto* host = new ToolTipHostWidget(style, parent->m_hWnd);
  host->Attach(this);
  m_popup->tip = std::make_unique<QLabel>(nullptr, Qt::ToolTip);
  m_popup->tip->setForegroundRole(QPalette::ToolTipText);
  m_popup->tip->setBackgroundRole(QPalette::ToolTipBase);
  m_popup->tip->setAutoFillBackground(true);
  m_popup->tip->setMargin(2);
  // Made now, so that its frame is known before it first shows.
  m_popup->tip->winId();
  return TRUE;
}

BOOL CToolTipCtrl::DestroyWindow() {
  Pop();
  m_popup->tip.reset();
  m_tools.clear();
  m_current = -1;
  return CWnd::DestroyWindow();
}

void CToolTipCtrl::Activate(BOOL activate) {
  m_active = activate != FALSE;
  if (!m_active) Pop();
}

BOOL CToolTipCtrl::AddTool(CWnd* wnd, LPCTSTR text, LPCRECT rect, UINT toolId) {
  if (!m_hWnd || !wnd || !wnd->m_hWnd) return FALSE;
  m_tools.push_back({wnd->m_hWnd, CString(text), rect ? CRect(*rect) : CRect(), toolId});
  // Who does not see the tip hears it.
  SetAccessibleDescription(wnd->m_hWnd, CString(text));
  return TRUE;
}

void CToolTipCtrl::DelTool(CWnd* wnd, UINT toolId) {
  for (std::size_t i = 0; i < m_tools.size(); ++i) {
    if (m_tools[i].window == wnd->m_hWnd && m_tools[i].id == toolId) {
      m_tools.erase(m_tools.begin() + static_cast<std::ptrdiff_t>(i));
      SetAccessibleDescription(wnd->m_hWnd, CString());
      Pop();
      m_current = -1;
      return;
    }
  }
}

void CToolTipCtrl::UpdateTipText(LPCTSTR text, CWnd* wnd, UINT toolId) {
  for (Tool& t : m_tools) {
    if (t.window != wnd->m_hWnd || t.id != toolId) continue;
    t.text = CString(text);
    SetAccessibleDescription(wnd->m_hWnd, t.text);
  }
}

const CToolTipCtrl::Tool* CToolTipCtrl::ToolAt(HWND hwnd, CPoint client) const {
  for (const Tool& t : m_tools) {
    if (!t.window || t.window != hwnd) continue;
    if (t.rect.IsRectEmpty() || t.rect.PtInRect(client)) return &t;
  }
  return nullptr;
}

void CToolTipCtrl::RelayEvent(MSG* msg) {
  if (!m_hWnd || !msg) return;
  switch (msg->message) {
    case WM_MOUSEMOVE: {
      m_lastScreen = CPoint(msg->pt.x, msg->pt.y);
      const Tool* tool = ToolAt(msg->hwnd, CPoint(GET_X_LPARAM(msg->lParam), GET_Y_LPARAM(msg->lParam)));
      const int index = tool ? static_cast<int>(tool - m_tools.data()) : -1;
      if (index == m_current) return;
      Pop();
      m_current = index;
      m_suppressed = false;
      if (index >= 0 && m_active) m_popup->initial.start(m_initialDelay);
      return;
    }
    case WM_MOUSELEAVE:
      // The pointer left the tool's window, perhaps for another window's
      // or none of ours: the next hover is a new one.
      if (m_current >= 0 && m_tools[static_cast<std::size_t>(m_current)].window == msg->hwnd) {
        Pop();
        m_current = -1;
        m_suppressed = false;
      }
      return;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
      Pop();
      m_suppressed = true;
      return;
    default: return;
  }
}

void CToolTipCtrl::Show() {
  if (!m_active || m_suppressed || !m_popup->tip || m_current < 0) return;
  const Tool& tool = m_tools[static_cast<std::size_t>(m_current)];
  if (!tool.window || tool.text.IsEmpty()) return;
  m_popup->tip->setText(ToQString(tool.text));
  // Its final size, the style's margins included, before it is placed.
  m_popup->tip->ensurePolished();
  m_popup->tip->adjustSize();
  // The whole window, whatever frame the platform gives it.
  m_popup->tip->move(
      TipPlace(QPoint(m_lastScreen.x, m_lastScreen.y), m_popup->tip->frameGeometry().size(), tool.window));
  if (g_shownTip && g_shownTip != this) g_shownTip->Pop();
  g_shownTip = this;
  m_popup->tip->show();
  m_popup->autoPop.start(kAutoPopMs);
}

void CToolTipCtrl::Pop() {
  m_popup->initial.stop();
  m_popup->autoPop.stop();
  if (m_popup->tip) m_popup->tip->hide();
  if (g_shownTip == this) g_shownTip = nullptr;
}

CString CToolTipCtrl::GetShownText() const {
  if (!m_popup->tip || !m_popup->tip->isVisible()) return CString();
  return FromQString(m_popup->tip->text());
}
