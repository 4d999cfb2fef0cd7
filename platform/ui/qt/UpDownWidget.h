#pragma once
// The up-down control's widget: two arrow buttons that change a position in
// a range, with acceleration while an arrow is held and no steps while the
// pointer is off the held arrow. Every step is first offered as
// UDN_DELTAPOS, to the control's own class and then its parent, which may
// change the delta or refuse the step.
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "platform/ui/qt/WindowHost.h"

class UpDownWidget : public HostWidget<QWidget> {
 public:
  UpDownWidget(DWORD style, int id, QWidget* parent);

  int Lower() const { return m_lower; }
  int Upper() const { return m_upper; }
  void SetRange(int lower, int upper);
  int Pos() const { return m_pos; }
  // Clamped to the range; returns the previous position.
  int SetPos(int pos);
  QWidget* Buddy() const { return m_buddy; }
  // Returns the previous buddy.
  QWidget* SetBuddy(QWidget* buddy);
  // One step as an arrow click makes it: up is +1 for a range that rises.
  void Step(bool up, int magnitude = 1);
  // The delta that holding an arrow for that long gives.
  static int AcceleratedDelta(qint64 heldMs);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  QAccessible::Role ClassAccessibleRole() const override { return QAccessible::SpinBox; }

 private:
  void Repeat();
  void WriteBuddy();
  // The area of the up (+1) or down (-1) arrow.
  QRect ArrowRect(int arrow) const;

  int m_lower = 0;
  int m_upper = 100;
  int m_pos = 0;
  QPointer<QWidget> m_buddy;
  int m_pressed = 0;           // +1 up arrow held, -1 down arrow held
  bool m_overPressed = false;  // the pointer is on the held arrow
  QTimer m_repeat;
  QElapsedTimer m_held;
};
