/*
 * Implements the up-down arrows. A press steps once, then a timer repeats the step, with larger
 * steps the longer the arrow is held, while the pointer stays on the pressed arrow. Each step is
 * first sent as UDN_DELTAPOS through NotifyParent before the position moves. With UDS_SETBUDDYINT,
 * the new position is written into the buddy's text. With UDS_ARROWKEYS, the buddy's Up and Down
 * keys are filtered into steps.
 */
#include "platform/ui/qt/UpDownWidget.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>

#include "platform/ui/qt/QtText.h"

namespace {

// Hold an arrow and the first repeat comes after this, then every kRepeatMs.
constexpr int kFirstRepeatMs = 400;
constexpr int kRepeatMs = 60;

}  // namespace

UpDownWidget::UpDownWidget(DWORD style, int id, QWidget* parent) : HostWidget(style, id, parent) {
  setFocusPolicy(Qt::NoFocus);
  QObject::connect(&m_repeat, &QTimer::timeout, [this] { Repeat(); });
}

int UpDownWidget::AcceleratedDelta(qint64 heldMs) {
  // The system's usual steps: 1 at first, 5 after two seconds, 20 after five.
  if (heldMs >= 5000) return 20;
  if (heldMs >= 2000) return 5;
  return 1;
}

void UpDownWidget::SetRange(int lower, int upper) {
  m_lower = lower;
  m_upper = upper;
  SetPos(m_pos);
}

int UpDownWidget::SetPos(int pos) {
  // The range may run either way, lower above upper, so clamping uses the smaller and larger ends.
  // E.g. range 10..0 and pos 15 gives 10.
  const int lo = std::min(m_lower, m_upper);
  const int hi = std::max(m_lower, m_upper);
  const int old = m_pos;
  m_pos = std::clamp(pos, lo, hi);
  WriteBuddy();
  return old;
}

QWidget* UpDownWidget::SetBuddy(QWidget* buddy) {
  QWidget* old = m_buddy;
  if (old) old->removeEventFilter(this);
  m_buddy = buddy;
  // The old buddy's filter comes off first. The new buddy gets one only if UDS_ARROWKEYS is set at
  // this moment.
  if (buddy && (Style() & UDS_ARROWKEYS)) buddy->installEventFilter(this);
  return old;
}

void UpDownWidget::WriteBuddy() {
  if (!(Style() & UDS_SETBUDDYINT) || !m_buddy) return;
  if (WindowHost* host = WindowHost::FromWidget(m_buddy)) {
    CString text;
    text.Format("%d", m_pos);
    host->SetText(text);
  }
}

void UpDownWidget::Step(bool up, int magnitude) {
  NMUPDOWN change;
  change.hdr.code = UDN_DELTAPOS;
  change.iPos = m_pos;
  // Up adds the magnitude for a rising range and subtracts it for a falling one. E.g. for range
  // 100..0, the up arrow sends iDelta -1.
  change.iDelta = (up == (m_lower <= m_upper)) ? magnitude : -magnitude;
  // The notification may destroy this widget, and then nothing more is touched. A nonzero reply
  // refuses the step. Otherwise iDelta is used as the receiver left it.
  QPointer<QWidget> alive(this);
  const LRESULT refused = NotifyParent(&change.hdr);
  if (!alive || refused) return;
  const int lo = std::min(m_lower, m_upper);
  const int hi = std::max(m_lower, m_upper);
  // The sum is done in long long so a large delta cannot overflow int. Past an end, UDS_WRAP jumps
  // to the opposite end; otherwise the position stops at the end. E.g. range 0..10, pos 9, delta
  // 5: 14 becomes 0 with wrap and 10 without.
  long long pos = static_cast<long long>(m_pos) + change.iDelta;
  if (pos > hi) pos = (Style() & UDS_WRAP) ? lo : hi;
  if (pos < lo) pos = (Style() & UDS_WRAP) ? hi : lo;
  m_pos = static_cast<int>(pos);
  WriteBuddy();
}

QRect UpDownWidget::ArrowRect(int arrow) const {
  const int half = height() / 2;
  return arrow > 0 ? QRect(0, 0, width(), half) : QRect(0, half, width(), height() - half);
}

void UpDownWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  for (const int which : {1, -1}) {
    QStyleOptionButton button;
    button.initFrom(this);
    button.rect = ArrowRect(which);
    const bool down = m_pressed == which && m_overPressed;
    button.state |= down ? QStyle::State_Sunken : QStyle::State_Raised;
    style()->drawPrimitive(QStyle::PE_PanelButtonBevel, &button, &painter, this);
    QStyleOption arrow = button;
    arrow.rect = button.rect.adjusted(2, 1, -2, -1);
    style()->drawPrimitive(which > 0 ? QStyle::PE_IndicatorArrowUp : QStyle::PE_IndicatorArrowDown, &arrow, &painter,
                           this);
  }
}

void UpDownWidget::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  m_pressed = event->position().y() < height() / 2 ? 1 : -1;
  m_overPressed = true;
  m_held.start();
  update();
  QPointer<QWidget> alive(this);
  Step(m_pressed > 0);
  if (!alive) return;
  m_repeat.start(kFirstRepeatMs);
}

void UpDownWidget::Repeat() {
  if (!m_pressed) return;
  // The first repeat waited kFirstRepeatMs; every later one comes after kRepeatMs.
  m_repeat.setInterval(kRepeatMs);
  // Off the arrow the timer runs on: back on it, the steps go on at the
  // pace the hold has reached.
  if (m_overPressed) Step(m_pressed > 0, AcceleratedDelta(m_held.elapsed()));
}

void UpDownWidget::mouseMoveEvent(QMouseEvent* event) {
  if (!m_pressed) return;
  const bool over = ArrowRect(m_pressed).contains(event->position().toPoint());
  if (over == m_overPressed) return;
  m_overPressed = over;
  update();
}

void UpDownWidget::mouseReleaseEvent(QMouseEvent*) {
  m_pressed = 0;
  m_repeat.stop();
  update();
}

bool UpDownWidget::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_buddy && event->type() == QEvent::KeyPress && (Style() & UDS_ARROWKEYS)) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Up || key == Qt::Key_Down) {
      Step(key == Qt::Key_Up);
      return true;
    }
  }
  return HostWidget::eventFilter(watched, event);
}
