/*
 * Implements the dialog test helpers over Qt, where each window's m_hWnd is a QWidget. The enter
 * and leave helpers send events straight to the window's native handle instead of moving a real
 * pointer, then Settle, so that queued handlers run before the test checks.
 */
#include "tests/support/DialogTesting.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QEnterEvent>
#include <QLabel>
#include <QTest>
#include <QWidget>
#include <QWindow>

void ShowModeless(CDialog& dialog, UINT templateId) {
  ASSERT_TRUE(dialog.Create(templateId));
  dialog.m_hWnd->activateWindow();
  // Only exposure is required. The result of waiting for activation is ignored, so a window that
  // never becomes active does not fail here.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.m_hWnd));
  (void)QTest::qWaitForWindowActive(dialog.m_hWnd);
}

void Settle() { QTest::qWait(1); }

QImage Grab(CWnd& wnd) { return wnd.m_hWnd->grab().toImage().convertToFormat(QImage::Format_RGB32); }

QPoint InWindow(CWnd& child, CPoint client) { return child.m_hWnd->mapTo(child.m_hWnd->window(), ToQPoint(client)); }

// Only visible top-level tool-tip windows that are QLabels are counted.
QStringList ShownTips() {
  QStringList texts;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->windowType() == Qt::ToolTip && w->isVisible())
      if (auto* label = qobject_cast<QLabel*>(w)) texts << label->text();
  return texts;
}

void LeaveWindow(CWnd& window) {
  // What the window system tells a window the pointer has left.
  QEvent leave(QEvent::Leave);
  QCoreApplication::sendEvent(window.m_hWnd->windowHandle(), &leave);
  Settle();
}

void EnterWindowAt(CWnd& window, QPoint inWindow) {
  QEnterEvent enter(inWindow, inWindow, window.m_hWnd->mapToGlobal(inWindow));
  QCoreApplication::sendEvent(window.m_hWnd->windowHandle(), &enter);
  Settle();
}
