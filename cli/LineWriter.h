#pragma once
// Writes code-page-1250 lines to a stream as UTF-8 through one large buffer,
// so that millions of short lines cost a handful of writes.
#include <cstdio>
#include <string_view>
#include <vector>

class LineWriter {
 public:
  explicit LineWriter(std::FILE* out, std::size_t capacity = std::size_t{1} << 20);

  // Appends line and "\n". False once the stream has failed.
  bool WriteLine(std::string_view cp1250Line);
  // Writes out what is buffered and flushes the stream. False on failure.
  bool Flush();
  // errno of the first failure, 0 if none.
  int Error() const { return m_error; }

 private:
  bool Drain();

  std::FILE* m_out;
  std::vector<char> m_buffer;
  std::size_t m_used = 0;
  int m_error = 0;
};
