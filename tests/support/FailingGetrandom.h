#pragma once
// The system's random bytes as a test scripts them. A program that links
// FailingGetrandom.cpp has its own getrandom, in front of the C library's:
// it answers as the system does until a test asks for failures. Linked into
// a test program (a seam under SystemRandom, with no hook in the program's
// code), or preloaded into the real one (tests/support/GetrandomPreload.cpp).

class GetrandomFailures {
 public:
  // After the next `after` calls, which the system answers, the calls fail
  // with error (an errno), or give no byte when error is 0: times of them,
  // or all while this lives when times is negative.
  explicit GetrandomFailures(int error, int times = -1, int after = 0);
  ~GetrandomFailures();
  GetrandomFailures(const GetrandomFailures&) = delete;
  GetrandomFailures& operator=(const GetrandomFailures&) = delete;

  // How many calls were answered with a failure so far.
  int Failed() const;
};
