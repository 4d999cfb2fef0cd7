#pragma once
// Lets waiting window messages run in the middle of a long piece of work.
// Whatever a handler does then (closing the dialog included) must leave the
// caller's window in place: dialogs go only once every handler has returned.
#include <chrono>
#include <functional>

void AfxPumpWaitingMessages();

// A pump for work made of many small steps (a million passwords), called
// before each: it lets the waiting messages run when the last run was at
// least interval ago, the first time at once. Asking the window system
// costs a few microseconds, which would outweigh the steps themselves; the
// window still answers within the interval. Each copy keeps its own time.
std::function<void()> PacedMessagePump(std::chrono::microseconds interval = std::chrono::milliseconds(1));
