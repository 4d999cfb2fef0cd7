#include "tests/support/DialogTesting.h"

#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>

void ShowModeless(CDialog& dialog, UINT templateId) {
  ASSERT_TRUE(dialog.Create(templateId));
  dialog.m_hWnd->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.m_hWnd));
  (void)QTest::qWaitForWindowActive(dialog.m_hWnd);
}

void Settle() { QTest::qWait(1); }

QImage Grab(CWnd& wnd) { return wnd.m_hWnd->grab().toImage().convertToFormat(QImage::Format_RGB32); }

QPoint InWindow(CWnd& child, CPoint client) { return child.m_hWnd->mapTo(child.m_hWnd->window(), ToQPoint(client)); }
