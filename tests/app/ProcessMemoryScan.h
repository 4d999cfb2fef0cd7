#pragma once
// Looks through all the memory the process can write, live or given back,
// for strings of one length (passwords), as bytes and as UTF-16 (Qt's
// strings). The strings are kept masked, so that the scan does not find its
// own copies of them.
#include <cstddef>
#include <string_view>
#include <vector>

class ProcessMemoryScan {
 public:
  explicit ProcessMemoryScan(std::size_t length) : m_length(length) {}
  // Takes a string of the scan's length without copying it as it stands.
  void Add(std::string_view secret);
  // How many of the strings occur somewhere, in either form.
  int CountFound() const;

 private:
  std::size_t m_length;
  std::vector<unsigned char> m_masked;
};
