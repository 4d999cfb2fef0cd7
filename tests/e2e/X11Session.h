#pragma once
// A virtual X server with a fresh home directory, and the tools that drive
// programs on it with real input events (xdotool) and photograph it.
#include <sys/types.h>

#include <string>
#include <vector>

struct CommandResult {
  int status = -1;  // exit status, or -1 when the command could not run
  std::string out;
};

class X11Session {
 public:
  X11Session();  // starts Xvfb and makes the temporary home
  ~X11Session();
  X11Session(const X11Session&) = delete;
  X11Session& operator=(const X11Session&) = delete;

  bool Ok() const { return m_display >= 0; }
  const std::string& Home() const { return m_home; }
  std::string ConfigDir() const { return m_home + "/.config"; }

  // Runs a command on this display with the temporary home; waits for it.
  CommandResult Run(const std::vector<std::string>& argv, int timeoutMs = 20000) const;
  // Starts a program on this display; the session ends it when destroyed.
  pid_t Start(const std::vector<std::string>& argv);
  // Waits for a started program to exit by itself; its exit status (128 + n
  // for signal n) or -1.
  int Wait(pid_t pid, int timeoutMs) const;
  // Ends the X server under its clients.
  void StopServer();

  // xdotool shorthands.
  std::string WaitForWindow(const std::string& namePattern, int timeoutMs = 15000) const;
  bool WindowGone(const std::string& namePattern, int timeoutMs = 15000) const;
  CommandResult Xdotool(const std::vector<std::string>& args) const;
  void Screenshot(const std::string& path) const;

 private:
  std::vector<std::string> Environment() const;

  int m_display = -1;
  pid_t m_server = -1;
  std::string m_home;
  std::vector<pid_t> m_started;
};
