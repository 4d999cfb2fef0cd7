#pragma once
// Looks into every block given back through operator delete while a watch
// lives, for any of a few byte strings: did the program leave a password in
// memory it freed? A test program that links FreedMemoryWatch.cpp has its
// operator new and delete replaced to do so (a program of its own, then);
// blocks are zeroed when handed out, so that what a freed block holds was
// written there in its lifetime. Memory given back with free() (Qt's UTF-16
// strings and byte arrays among it) is not looked at.
#include <string>
#include <vector>

class FreedMemoryWatch {
 public:
  explicit FreedMemoryWatch(std::vector<std::string> secrets);
  ~FreedMemoryWatch();
  FreedMemoryWatch(const FreedMemoryWatch&) = delete;
  FreedMemoryWatch& operator=(const FreedMemoryWatch&) = delete;

  // How many freed blocks held one of the secrets so far.
  int Hits() const;

 private:
  std::vector<std::string> m_secrets;
};
