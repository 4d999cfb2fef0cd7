/*
 * Starts an Xvfb server on a display number it picks itself, with a fresh temporary home, then
 * runs programs against it, drives them with xdotool and takes screenshots with import. The
 * constructor makes the home, spawns Xvfb with -displayfd and reads the chosen number from a pipe;
 * Ok() turns true only once that number arrives. Every child gets Environment(): the caller's
 * variables with display, home and platform settings replaced. Run waits for a command and
 * collects its stdout. Start leaves the program running and records it, so the destructor can end
 * it before stopping the server and deleting the home.
 */
#include "X11Session.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

// Copied into children so they inherit PATH and the rest of the caller's environment.
extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// The pointers point into v's strings, so v must outlive the result; the final nullptr is the
// terminator posix_spawnp needs.
std::vector<char*> ToArgv(const std::vector<std::string>& v) {
  std::vector<char*> out;
  for (const auto& s : v) out.push_back(const_cast<char*>(s.c_str()));
  out.push_back(nullptr);
  return out;
}

// stdin is always /dev/null; stdout is redirected only when outFd >= 0, otherwise it is inherited.
// posix_spawnp searches PATH for argv[0]; the result is the child's pid or -1.
pid_t Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env, int outFd) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (outFd >= 0) posix_spawn_file_actions_adddup2(&actions, outFd, STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  auto args = ToArgv(argv);
  auto envp = ToArgv(env);
  pid_t pid = -1;
  // posix_spawnp reports failure through its return value, so pid is reset explicitly.
  if (posix_spawnp(&pid, argv[0].c_str(), &actions, nullptr, args.data(), envp.data()) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

// Polls every 20 ms without blocking until the deadline; returns the exit code, 128 + signal
// number (SIGTERM, 15, gives 143), or -1 on timeout or waitpid error. On timeout the child is
// still running and unreaped, so the caller must kill it.
int WaitFor(pid_t pid, int timeoutMs) {
  const auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
  while (Clock::now() < end) {
    int status = 0;
    const pid_t r = waitpid(pid, &status, WNOHANG);
    if (r == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    if (r < 0) return -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return -1;
}

}  // namespace

X11Session::X11Session() {
  char home[] = "/tmp/quilra-e2e-XXXXXX";
  // On failure m_home stays empty and m_display stays -1, so Ok() is false and the destructor
  // deletes nothing.
  if (!mkdtemp(home)) return;
  m_home = home;
  std::filesystem::create_directories(m_home + "/.config");

  int fds[2];
  if (pipe(fds) != 0) return;
  // The pipe's write end is inherited by Xvfb, and its number is passed so the server writes its
  // display number there; -noreset keeps the server from resetting when its last client
  // disconnects.
  const std::vector<std::string> argv = {
      "Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-noreset"};
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) env.emplace_back(*e);
  m_server = Spawn(argv, env, -1);
  // The parent's copy of the write end must close so that, if Xvfb dies, the read sees end of file
  // instead of waiting out the full 20 s.
  close(fds[1]);
  if (m_server < 0) {
    close(fds[0]);
    return;
  }
  // Xvfb writes the display number it chose once it accepts clients.
  std::string number;
  pollfd p{fds[0], POLLIN, 0};
  const auto end = Clock::now() + std::chrono::seconds(20);
  // Waits up to 20 s in 200 ms polls; a poll with no event loops again, while end of file, a read
  // error or a newline ends the wait.
  while (Clock::now() < end && poll(&p, 1, 200) >= 0) {
    char buffer[16];
    if (!(p.revents & (POLLIN | POLLHUP))) continue;
    const ssize_t n = read(fds[0], buffer, sizeof buffer);
    if (n <= 0) break;
    number.append(buffer, static_cast<size_t>(n));
    if (number.find('\n') != std::string::npos) break;
  }
  close(fds[0]);
  // atoi stops at the newline, so "1\n" gives display 1. If no number arrived, m_display stays -1
  // even though the server may be running; the destructor still stops it.
  if (!number.empty()) m_display = std::atoi(number.c_str());
}

// Clients are ended before the server, and the home is deleted last.
X11Session::~X11Session() {
  for (pid_t pid : m_started) {
    kill(pid, SIGTERM);
    // Three seconds of grace after SIGTERM, then SIGKILL; the blocking waitpid reaps the child so
    // no zombie remains.
    if (WaitFor(pid, 3000) < 0) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
  }
  StopServer();
  if (!m_home.empty()) {
    std::error_code ignored;
    std::filesystem::remove_all(m_home, ignored);
  }
}

// Copies environ minus the five prefixes tested with rfind(name, 0) == 0. WAYLAND_DISPLAY is
// dropped and not set again, and QT_QPA_PLATFORM is forced to xcb.
std::vector<std::string> X11Session::Environment() const {
  // The program must see only this session's display and home.
  auto replaced = [](const std::string& entry) {
    for (const char* name : {"DISPLAY=", "HOME=", "XDG_CONFIG_HOME=", "QT_QPA_PLATFORM=", "WAYLAND_DISPLAY="})
      if (entry.rfind(name, 0) == 0) return true;
    return false;
  };
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e)
    if (!replaced(*e)) env.emplace_back(*e);
  env.push_back("DISPLAY=:" + std::to_string(m_display));
  env.push_back("HOME=" + m_home);
  env.push_back("XDG_CONFIG_HOME=" + ConfigDir());
  env.push_back("QT_QPA_PLATFORM=xcb");
  return env;
}

CommandResult X11Session::Run(const std::vector<std::string>& argv, int timeoutMs) const {
  CommandResult result;
  // The temporary file is unlinked right away; the open descriptor keeps it alive until close.
  // Only stdout is captured, and status stays -1 if mkstemp or the spawn fails.
  char path[] = "/tmp/quilra-e2e-out-XXXXXX";
  const int fd = mkstemp(path);
  if (fd < 0) return result;
  unlink(path);
  const pid_t pid = Spawn(argv, Environment(), fd);
  if (pid > 0) {
    result.status = WaitFor(pid, timeoutMs);
    // On timeout the child is killed and reaped; status stays -1, but whatever it already wrote is
    // still read.
    if (result.status < 0) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
    // The child wrote through a shared file offset, so the offset must be rewound before reading.
    lseek(fd, 0, SEEK_SET);
    char buffer[4096];
    ssize_t n;
    while ((n = read(fd, buffer, sizeof buffer)) > 0) result.out.append(buffer, static_cast<size_t>(n));
  }
  close(fd);
  return result;
}

pid_t X11Session::Start(const std::vector<std::string>& argv) {
  // stdout is inherited, not captured; the pid is kept only if the spawn succeeded.
  const pid_t pid = Spawn(argv, Environment(), -1);
  if (pid > 0) m_started.push_back(pid);
  return pid;
}

// Same polling as WaitFor; on timeout the program keeps running.
int X11Session::Wait(pid_t pid, int timeoutMs) const { return WaitFor(pid, timeoutMs); }

void X11Session::StopServer() {
  // The guard makes repeat calls no-ops because m_server is set to -1 afterwards.
  if (m_server <= 0) return;
  kill(m_server, SIGTERM);
  waitpid(m_server, nullptr, 0);
  m_server = -1;
}

CommandResult X11Session::Xdotool(const std::vector<std::string>& args) const {
  std::vector<std::string> argv = {"xdotool"};
  argv.insert(argv.end(), args.begin(), args.end());
  return Run(argv);
}

// Polls xdotool every 100 ms and returns the first output line, the first matching window id, or
// an empty string at the deadline.
std::string X11Session::WaitForWindow(const std::string& namePattern, int timeoutMs) const {
  const auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
  while (Clock::now() < end) {
    const auto r = Xdotool({"search", "--onlyvisible", "--name", namePattern});
    if (r.status == 0 && !r.out.empty()) return r.out.substr(0, r.out.find('\n'));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return {};
}

// Returns true as soon as the search fails or prints nothing, and false if a match is still
// visible at the deadline.
bool X11Session::WindowGone(const std::string& namePattern, int timeoutMs) const {
  const auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
  while (Clock::now() < end) {
    const auto r = Xdotool({"search", "--onlyvisible", "--name", namePattern});
    if (r.status != 0 || r.out.empty()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return false;
}

// Captures the root window with ImageMagick's import; the result is ignored.
void X11Session::Screenshot(const std::string& path) const { Run({"import", "-window", "root", path}); }
