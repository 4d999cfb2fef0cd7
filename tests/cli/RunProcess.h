#pragma once
// Runs a program and collects what it wrote and how it ended.
#include <string>
#include <vector>

struct ProcessResult {
  int status = -1;  // exit status, or -1 when it did not exit normally
  std::string out;
  std::string err;
  long peakKilobytes = 0;
};

enum class StdoutTo { kCapture, kDevFull, kClosedPipe, kDevNull };

ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args,
                         StdoutTo target = StdoutTo::kCapture);
