/*
 * Maps the four system cursor names to shared shape objects and applies a chosen shape to one
 * widget: the innermost live CursorTarget's widget, else the widget under the pointer.
 * CursorTargets nest as a stack through g_target and m_previous, so they must be destroyed in
 * reverse order of creation.
 */
#include "platform/ui/Cursor.h"

#include <QApplication>
#include <QCursor>

#include "platform/ui/qt/CursorTarget.h"

struct CursorShape {
  Qt::CursorShape shape;
};

namespace {

CursorTarget* g_target = nullptr;
HCURSOR g_current = nullptr;

}  // namespace

HCURSOR LoadCursor(HINSTANCE instance, LPCTSTR name) {
  static const CursorShape arrow{Qt::ArrowCursor};
  static const CursorShape ibeam{Qt::IBeamCursor};
  static const CursorShape wait{Qt::WaitCursor};
  static const CursorShape hand{Qt::PointingHandCursor};
  // Only a null instance names system cursors; any other instance yields null.
  if (instance) return nullptr;
  if (name == IDC_ARROW) return &arrow;
  if (name == IDC_IBEAM) return &ibeam;
  if (name == IDC_WAIT) return &wait;
  if (name == IDC_HAND) return &hand;
  return nullptr;
}

HCURSOR SetCursor(HCURSOR cursor) {
  HCURSOR previous = g_current;
  g_current = cursor;
  QWidget* widget = nullptr;
  if (g_target) {
    g_target->m_applied = true;
    widget = g_target->m_widget;
  } else {
    widget = QApplication::widgetAt(QCursor::pos());
  }
  if (widget) {
    if (cursor) widget->setCursor(cursor->shape);
    else widget->setCursor(Qt::BlankCursor);
  }
  return previous;
}

CursorTarget::CursorTarget(QWidget* widget) : m_widget(widget), m_previous(g_target) { g_target = this; }
CursorTarget::~CursorTarget() { g_target = m_previous; }
