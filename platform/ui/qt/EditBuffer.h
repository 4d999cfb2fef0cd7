#pragma once
// The text of the multi-line edit box as its component keeps it: one buffer
// of UTF-8, in two parts around a gap where the next change goes, read here
// without moving the gap (which would copy the text). The window text is in
// code page 1250.
#include <Qsci/qsciscintillabase.h>

#include <string>
#include <string_view>

#include "platform/text/CString.h"

struct BufferParts {
  std::string_view first;
  std::string_view second;
};

BufferParts PartsOf(const QsciScintillaBase& box);

// Text of the code page as the buffer holds it: the text itself when it is
// plain (7-bit), else a converted copy, wiped when it goes.
class Utf8Text {
 public:
  explicit Utf8Text(const CString& text);
  ~Utf8Text();
  Utf8Text(const Utf8Text&) = delete;
  Utf8Text& operator=(const Utf8Text&) = delete;
  std::string_view View() const { return m_text; }

 private:
  std::string_view m_text;
  std::string m_converted;
};

// Reads UTF-8 across the two parts of a buffer.
class Utf8Reader {
 public:
  explicit Utf8Reader(BufferParts parts) : m_parts(parts) { Settle(); }
  bool AtEnd() const { return m_part == 1 && m_at >= m_parts.second.size(); }
  // What is left of the present part.
  std::string_view Rest() const { return Current().substr(m_at); }
  void Skip(std::size_t n) {
    m_at += n;
    Settle();
  }
  // The next character's code point; malformed bytes read as one U+FFFD.
  char32_t Next();

 private:
  std::string_view Current() const { return m_part == 0 ? m_parts.first : m_parts.second; }
  unsigned char Byte() const { return static_cast<unsigned char>(Current()[m_at]); }
  void Settle() {
    if (m_part == 0 && m_at >= m_parts.first.size()) {
      m_part = 1;
      m_at = 0;
    }
  }
  BufferParts m_parts;
  int m_part = 0;
  std::size_t m_at = 0;
};

// The buffer's text in the code page; characters it lacks become '?'.
CString CodePageText(BufferParts parts);
// Whether the buffer holds exactly text (code page 1250): one pass, no copy.
bool HoldsText(BufferParts parts, std::string_view text);
