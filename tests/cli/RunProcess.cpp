/*
 * Runs a program as a child process with a chosen locale, environment and standard output, then
 * reports its exit status, signal, peak memory and output. RunProcess forks, points standard
 * output at a temporary file, /dev/full, /dev/null or a pipe with no reader, blocks in wait4, and
 * reads both temporary files back. RunningProcess leaves the child running, with standard output
 * on a pipe that the test reads line by line. Its standard error goes to a temporary file that
 * only Wait reads; the destructor calls Wait(0) if the test has not.
 */
#include "RunProcess.h"

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

std::string ReadAll(std::FILE* file) {
  // The child wrote through a shared descriptor, so the offset sits at the end and must be
  // rewound. The file is closed here, so each FILE can be passed in only once.
  std::rewind(file);
  std::string text;
  char buffer[65536];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, n);
  std::fclose(file);
  return text;
}

// In the child: the locale, the streams, the user, then the program.
[[noreturn]] void Exec(const std::string& program, const std::vector<std::string>& args, int outFd, int errFd,
                       const std::string& lang, uid_t runAs, const std::vector<std::string>& environment = {}) {
  // These variables take precedence over LANG, so removing them leaves LANG as the only locale
  // setting.
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LC_CTYPE", "LANGUAGE"}) unsetenv(name);
  setenv("LANG", lang.c_str(), 1);
  // putenv keeps the pointer rather than a copy. These strings live until execv or _exit replaces
  // or ends the process.
  for (const std::string& variable : environment) putenv(const_cast<char*>(variable.c_str()));
  dup2(outFd, STDOUT_FILENO);
  dup2(errFd, STDERR_FILENO);
  // The groups and the group id are changed before the user id, because after setuid the process
  // no longer has the privilege to change them. Any failure ends the child with 126.
  if (runAs != static_cast<uid_t>(-1) && (setgroups(0, nullptr) != 0 || setgid(runAs) != 0 || setuid(runAs) != 0))
    _exit(126);
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  execv(program.c_str(), argv.data());
  _exit(127);
}

void Collect(int status, ProcessResult& result) {
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  result.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
}

}  // namespace

ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args, StdoutTo target,
                         const std::string& lang, const std::vector<std::string>& environment) {
  std::FILE* out = std::tmpfile();
  std::FILE* err = std::tmpfile();
  int pipeEnds[2] = {-1, -1};
  if (target == StdoutTo::kClosedPipe) {
    if (pipe(pipeEnds) != 0) std::abort();
    close(pipeEnds[0]);  // before the child starts: nobody will ever read
  }

  const pid_t pid = fork();
  if (pid == 0) {
    int outFd = fileno(out);
    if (target == StdoutTo::kDevFull) outFd = open("/dev/full", O_WRONLY);
    if (target == StdoutTo::kDevNull) outFd = open("/dev/null", O_WRONLY);
    if (target == StdoutTo::kClosedPipe) outFd = pipeEnds[1];
    Exec(program, args, outFd, fileno(err), lang, static_cast<uid_t>(-1), environment);
  }
  // With this copy closed and the read end already gone, nothing can ever read the pipe, so the
  // child's writes fail with EPIPE or raise SIGPIPE.
  if (target == StdoutTo::kClosedPipe) close(pipeEnds[1]);
  ProcessResult result;
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  Collect(status, result);
  result.peakKilobytes = usage.ru_maxrss;
  result.out = ReadAll(out);
  result.err = ReadAll(err);
  return result;
}

RunningProcess::RunningProcess(const std::string& program, const std::vector<std::string>& args, uid_t runAs)
    : m_err(std::tmpfile()) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) std::abort();
  m_pid = fork();
  if (m_pid == 0) {
    // If the child kept a read end open, StopReading would not make its writes fail.
    close(pipeEnds[0]);
    Exec(program, args, pipeEnds[1], fileno(m_err), "C", runAs);
  }
  // Closing the parent's write end lets ReadLine see end of file once the child exits.
  close(pipeEnds[1]);
  m_out = pipeEnds[0];
}

RunningProcess::~RunningProcess() {
  if (m_pid > 0) Wait(0);
  StopReading();
  if (m_err) std::fclose(m_err);
}

std::string RunningProcess::ReadLine() {
  std::string line;
  char ch;
  while (m_out >= 0 && read(m_out, &ch, 1) == 1 && ch != '\n') line += ch;
  return line;
}

void RunningProcess::StopReading() {
  if (m_out >= 0) close(m_out);
  m_out = -1;
}

ProcessResult RunningProcess::Wait(int seconds) {
  ProcessResult result;
  int status = 0;
  // With seconds = 0, as the destructor passes, a child still running at the first poll is killed
  // at once.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (waitpid(m_pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() >= deadline) {
      kill(m_pid, SIGKILL);
      waitpid(m_pid, &status, 0);
      result.err = "(still running after " + std::to_string(seconds) + " s: killed)\n";
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  m_pid = -1;
  Collect(status, result);
  result.err += ReadAll(m_err);
  // ReadAll has already closed the file, and m_pid is -1, so the destructor neither waits again
  // nor closes it twice.
  m_err = nullptr;
  return result;
}
