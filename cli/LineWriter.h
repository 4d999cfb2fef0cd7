#pragma once
// Writes code-page-1250 lines to a stream as UTF-8 through one large buffer,
// so that millions of short lines cost a handful of writes. The buffer holds
// passwords: it is wiped when it is replaced and when the writer goes.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "cli/WipedBuffer.h"

namespace quilra {

class LineWriter {
 public:
  explicit LineWriter(std::FILE* out, std::size_t capacity = std::size_t{1} << 20);
  ~LineWriter() { m_buffer.Hold(m_used); }
  LineWriter(const LineWriter&) = delete;
  LineWriter& operator=(const LineWriter&) = delete;

  // Appends line and "\n". A byte the code page leaves undefined becomes
  // U+FFFD. False once the stream has failed.
  bool WriteLine(std::string_view cp1250Line) { return WriteShortAsciiLine(cp1250Line) || WriteAnyLine(cp1250Line); }
  // Writes out what is buffered and flushes the stream. False on failure.
  bool Flush();
  // errno of the first failure, 0 if none.
  int Error() const { return m_error; }

 private:
  bool Drain();
  // A line of 8 to 16 bytes of plain ASCII, which is UTF-8 as it stands, as
  // two words (overlapping where shorter), when there is room: most
  // passwords, at the cost of a few instructions. False when not done.
  bool WriteShortAsciiLine(std::string_view line) {
    constexpr std::size_t kWord = sizeof(std::uint64_t);
    if (line.size() < kWord || line.size() > 2 * kWord || m_buffer.Size() - m_used < 2 * kWord + 1) return false;
    std::uint64_t head, tail;
    std::memcpy(&head, line.data(), kWord);
    std::memcpy(&tail, line.data() + line.size() - kWord, kWord);
    if ((head | tail) & 0x8080808080808080u) return false;
    char* out = m_buffer.Data() + m_used;
    std::memcpy(out, &head, kWord);
    std::memcpy(out + line.size() - kWord, &tail, kWord);
    out[line.size()] = '\n';
    m_used += line.size() + 1;
    return true;
  }
  bool WriteAnyLine(std::string_view cp1250Line);

  std::FILE* m_out;
  WipedBuffer m_buffer;
  std::size_t m_used = 0;
  int m_error = 0;
};

}  // namespace quilra
