#pragma once
// The session ending under the program. A termination signal (SIGTERM,
// SIGHUP, SIGINT) or the session manager's word to quit ends every window
// the ordinary way, from the event loop: open pop-up menus are dismissed,
// each of the layer's windows is asked to close as its close box asks
// (WM_CLOSE), and Qt's own dialogs are cancelled. When the display goes
// (the X server or the Wayland compositor), Qt ends the process on the spot
// and no loop is left to return to: each window is told first
// (WM_ENDSESSION, wParam TRUE), on its own thread, and may keep what it
// would keep at close. While the session ends no message box shows: nobody
// is there to answer it.
#include <memory>

class SessionEndWatch {
 public:
  // Needs the QApplication; one watch at a time.
  SessionEndWatch();
  // Puts back the signal handling there was before.
  ~SessionEndWatch();
  SessionEndWatch(const SessionEndWatch&) = delete;
  SessionEndWatch& operator=(const SessionEndWatch&) = delete;

  // The termination signal that ended the session (a pending one is read
  // first), or 0.
  int Signal();

 private:
  struct Watchers;
  std::unique_ptr<Watchers> m_watchers;
};

// Whether the session is ending under the program.
bool SessionEnding();

// Ends the process as the signal's default action does, so that whoever
// sent it learns that it worked; the caller has let go of everything.
[[noreturn]] void EndBySignal(int signal);
