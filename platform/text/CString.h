#pragma once
// Single-byte text in code page 1250, with the operations the program uses.
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/WinTypes.h"
#include "platform/text/Codepage1250.h"

class CString {
 public:
  CString() = default;
  CString(const char* bytes) : m_s(bytes ? bytes : "") {}  // NOLINT: bytes are code page 1250
  CString(const char* bytes, int length) : m_s(bytes, static_cast<std::size_t>(length)) {}
  CString(char ch, int repeat = 1) : m_s(static_cast<std::size_t>(repeat), ch) {}  // NOLINT
  explicit CString(std::string_view bytes) : m_s(bytes) {}
  explicit CString(std::string&& bytes) : m_s(std::move(bytes)) {}

  // UTF-8 text converted to the code page; characters it lacks make the
  // result empty and *ok false.
  static CString FromUtf8(std::string_view utf8, bool* ok = nullptr);
  // The text as UTF-8; undefined bytes become U+FFFD and *ok false.
  std::string ToUtf8(bool* ok = nullptr) const;

  int GetLength() const { return static_cast<int>(m_s.size()); }
  bool IsEmpty() const { return m_s.empty(); }
  void Empty() { m_s.clear(); }
  // Empty(), after zeroing every byte the text had in memory (a password).
  void Wipe();
  void Preallocate(int length) { m_s.reserve(static_cast<std::size_t>(length)); }

  char GetAt(int i) const { return m_s[static_cast<std::size_t>(i)]; }
  char operator[](int i) const { return GetAt(i); }
  void SetAt(int i, char ch) { m_s[static_cast<std::size_t>(i)] = ch; }

  operator LPCTSTR() const { return m_s.c_str(); }  // NOLINT: the class library's conversion
  const char* GetString() const { return m_s.c_str(); }
  std::string_view View() const { return m_s; }
  const std::string& Bytes() const { return m_s; }

  CString& operator=(const char* bytes) {
    m_s = bytes ? bytes : "";
    return *this;
  }
  CString& operator+=(const CString& other) {
    m_s += other.m_s;
    return *this;
  }
  CString& operator+=(const char* bytes) {
    if (bytes) m_s += bytes;
    return *this;
  }
  CString& operator+=(char ch) {
    m_s += ch;
    return *this;
  }
  void AppendChar(char ch) { m_s += ch; }
  void Append(const char* bytes, int length) { m_s.append(bytes, static_cast<std::size_t>(length)); }

  friend CString operator+(const CString& a, const CString& b) { return CString(a.m_s + b.m_s); }
  friend CString operator+(const CString& a, const char* b) {
    CString r(a);
    r += b;
    return r;
  }
  friend CString operator+(const char* a, const CString& b) {
    CString r(a);
    r += b;
    return r;
  }
  friend CString operator+(const CString& a, char b) {
    CString r(a);
    r += b;
    return r;
  }

  friend bool operator==(const CString& a, const CString& b) { return a.m_s == b.m_s; }
  friend bool operator==(const CString& a, const char* b) { return a.m_s == (b ? b : ""); }
  int Compare(const char* other) const { return m_s.compare(other ? other : ""); }

  // -1 when not found.
  int Find(char ch, int start = 0) const;
  int Find(const char* sub, int start = 0) const;
  int ReverseFind(char ch) const;

  CString Left(int count) const;
  CString Mid(int first) const;
  CString Mid(int first, int count) const;
  CString Right(int count) const;

  CString& TrimLeft(char target);
  CString& TrimRight(char target);
  CString& TrimLeft();   // white space
  CString& TrimRight();  // white space

  // printf-style, with the C library's rules.
  void Format(const char* format, ...) __attribute__((format(printf, 2, 3)));

  // A writable buffer of at least minLength bytes plus a NUL; ReleaseBuffer
  // takes the text up to the first NUL, or newLength bytes.
  char* GetBuffer(int minLength);
  void ReleaseBuffer(int newLength = -1);
  // Bytes the buffer holds, the text's and the spare ones after it.
  int GetAllocLength() const { return static_cast<int>(m_s.capacity()); }

 private:
  std::string m_s;
};

// A UTF-8 literal checked and converted to code page 1250 at compile time:
// "Generátor hesel"_cp. A character outside the code page does not compile.
namespace cp1250 {
template <std::size_t N>
struct Literal {
  char bytes[N]{};
  std::size_t length = 0;
  consteval Literal(const char (&utf8)[N]) {  // NOLINT: implicit by design
    const std::string_view s(utf8, N - 1);
    std::size_t pos = 0;
    while (pos < s.size()) {
      const int byte = FromUnicode(DecodeUtf8(s, pos));
      if (byte < 0) throw "character outside code page 1250";
      bytes[length++] = static_cast<char>(byte);
    }
  }
};
}  // namespace cp1250

template <cp1250::Literal L>
CString operator""_cp() {
  return CString(L.bytes, static_cast<int>(L.length));
}
