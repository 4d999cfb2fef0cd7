#pragma once
// The window whose WM_SETCURSOR is being answered: SetCursor shows its
// cursor there rather than over whatever lies under the pointer.
#include <QPointer>
#include <QWidget>

#include "platform/ui/Cursor.h"

class CursorTarget {
 public:
  explicit CursorTarget(QWidget* widget);
  ~CursorTarget();
  CursorTarget(const CursorTarget&) = delete;
  CursorTarget& operator=(const CursorTarget&) = delete;
  bool Alive() const { return !m_widget.isNull(); }
  // Whether SetCursor was called while this was the target.
  bool Applied() const { return m_applied; }

 private:
  friend HCURSOR SetCursor(HCURSOR);
  QPointer<QWidget> m_widget;
  CursorTarget* m_previous;
  bool m_applied = false;
};
