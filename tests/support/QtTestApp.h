#pragma once
// One QApplication for a whole test program, on the offscreen platform
// unless the environment names another, with the tests' resources loaded.
// It is deleted when the tests are over, before the program's exit handlers
// run.
class CWnd;
class QWindow;

void EnsureQtTestApp();

// The top-level Qt window holding a window, for QTest's window-level input
// (which honours mouse transparency as real input does).
QWindow* WindowOf(CWnd& wnd);
