#pragma once
// Runs a program and collects what it wrote and how it ended.
#include <sys/types.h>

#include <cstdio>
#include <string>
#include <vector>

struct ProcessResult {
  int status = -1;  // exit status, or -1 when it did not exit normally
  int signal = 0;   // the signal that ended it, if one did
  std::string out;
  std::string err;
  long peakKilobytes = 0;
};

enum class StdoutTo { kCapture, kDevFull, kClosedPipe, kDevNull };

// The program runs under LANG=lang, with no other locale variable that
// could override it, and with the variables of environment ("NAME=value")
// set.
ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args,
                         StdoutTo target = StdoutTo::kCapture, const std::string& lang = "C",
                         const std::vector<std::string>& environment = {});

// A program left running with its standard output going into a pipe that
// the test reads, or stops reading, at its own pace.
class RunningProcess {
 public:
  // runAs: a user id to run the program as (the test needs the privilege to
  // switch to it); -1 keeps the test's own.
  RunningProcess(const std::string& program, const std::vector<std::string>& args,
                 uid_t runAs = static_cast<uid_t>(-1));
  ~RunningProcess();
  RunningProcess(const RunningProcess&) = delete;
  RunningProcess& operator=(const RunningProcess&) = delete;

  pid_t Pid() const { return m_pid; }
  // The first line the program writes, without its "\n".
  std::string ReadLine();
  // Closes the test's end of the pipe: the program's next write meets no reader.
  void StopReading();
  // Waits up to seconds for the program to end; kills it if it has not.
  ProcessResult Wait(int seconds);

 private:
  pid_t m_pid = -1;
  int m_out = -1;
  std::FILE* m_err = nullptr;
};
