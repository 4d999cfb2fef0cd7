#pragma once
// Driving a test's own dialog on the offscreen platform: showing it, letting
// queued events run, and reading what it shows.
#include <QImage>
#include <QPoint>
#include <QStringList>

#include "platform/ui/Dialog.h"

// Makes the dialog from its template as a modeless window, shows it and
// makes it the active window; a step that fails fails the test.
void ShowModeless(CDialog& dialog, UINT templateId);
// Lets queued events (paints, timers) run.
void Settle();
// What a window shows now, through its own painting.
QImage Grab(CWnd& wnd);
// A point of a child, in its client coordinates, in its top-level window's
// coordinates, for QTest input.
QPoint InWindow(CWnd& child, CPoint client);
// The texts of the tool tips on screen, whoever shows them.
QStringList ShownTips();
// The pointer leaves the window for none of the program's.
void LeaveWindow(CWnd& window);
// The pointer comes back in from outside, straight to a point of the window,
// and stays there: the window system says so with an enter event alone.
void EnterWindowAt(CWnd& window, QPoint inWindow);
