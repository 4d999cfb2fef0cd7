#pragma once
// Looks into every block given back through operator delete while a watch
// lives, for any of a few byte strings: did the program leave a password in
// memory it freed? This test program replaces operator new and delete to do
// so; blocks are zeroed when handed out, so that what a freed block holds
// was written there in its lifetime. Qt's own copies (its UTF-16 strings,
// its byte arrays, which it frees with free()) are not looked at.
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
