#include "RunProcess.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace {

std::string ReadAll(std::FILE* file) {
  std::rewind(file);
  std::string text;
  char buffer[65536];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, n);
  std::fclose(file);
  return text;
}

}  // namespace

ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args, StdoutTo target) {
  std::FILE* out = std::tmpfile();
  std::FILE* err = std::tmpfile();
  int pipeEnds[2] = {-1, -1};
  if (target == StdoutTo::kClosedPipe && pipe(pipeEnds) != 0) std::abort();

  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);

  const pid_t pid = fork();
  if (pid == 0) {
    int outFd = fileno(out);
    if (target == StdoutTo::kDevFull) outFd = open("/dev/full", O_WRONLY);
    if (target == StdoutTo::kDevNull) outFd = open("/dev/null", O_WRONLY);
    if (target == StdoutTo::kClosedPipe) {
      close(pipeEnds[0]);  // nobody will ever read
      outFd = pipeEnds[1];
    }
    dup2(outFd, STDOUT_FILENO);
    dup2(fileno(err), STDERR_FILENO);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  if (target == StdoutTo::kClosedPipe) {
    close(pipeEnds[0]);
    close(pipeEnds[1]);
  }
  ProcessResult result;
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  result.peakKilobytes = usage.ru_maxrss;
  result.out = ReadAll(out);
  result.err = ReadAll(err);
  return result;
}
