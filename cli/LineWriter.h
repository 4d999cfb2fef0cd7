#pragma once
// Writes code-page-1250 lines to a stream as UTF-8 through one large buffer,
// so that millions of short lines cost a handful of writes. The buffer holds
// passwords: it is wiped when it is replaced and when the writer goes.
#include <cstdio>
#include <string_view>

#include "cli/WipedBuffer.h"

class LineWriter {
 public:
  explicit LineWriter(std::FILE* out, std::size_t capacity = std::size_t{1} << 20);

  // Appends line and "\n". A byte the code page leaves undefined becomes
  // U+FFFD. False once the stream has failed.
  bool WriteLine(std::string_view cp1250Line);
  // Writes out what is buffered and flushes the stream. False on failure.
  bool Flush();
  // errno of the first failure, 0 if none.
  int Error() const { return m_error; }

 private:
  bool Drain();

  std::FILE* m_out;
  WipedBuffer m_buffer;
  std::size_t m_used = 0;
  int m_error = 0;
};
