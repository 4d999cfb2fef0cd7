/*
 * Implements CString over a std::string of code page 1250 bytes. Conversions go through the cp1250
 * helpers. Searches answer -1 and slicing clamps positions, so out-of-range arguments are not
 * errors. GetBuffer hands out the bytes for direct writing, and ReleaseBuffer must follow it to
 * set the final length.
 */
#include "platform/text/CString.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "platform/text/Wipe.h"

CString CString::FromUtf8(std::string_view utf8, bool* ok) {
  std::string bytes;
  const bool converted = cp1250::Utf8ToCp1250(utf8, bytes);
  if (ok) *ok = converted;
  // On failure the converted prefix is dropped, so the result is empty rather than partial.
  return converted ? CString(std::move(bytes)) : CString();
}

std::string CString::ToUtf8(bool* ok) const {
  std::string out;
  // This is only a size guess: bytes below 0x80 take one UTF-8 byte and the others two or three,
  // and the string grows past the guess when needed.
  out.reserve(m_s.size() + m_s.size() / 2);
  bool clean = true;
  for (const char ch : m_s) {
    char32_t c = cp1250::ToUnicode(static_cast<unsigned char>(ch));
    if (c == cp1250::kNoCharacter) {
      clean = false;
      // U+FFFD stands in and the loop goes on, so one undefined byte does not cut the rest of the
      // text.
      c = 0xFFFD;
    }
    cp1250::AppendUtf8(out, c);
  }
  if (ok) *ok = clean;
  return out;
}

int CString::Find(char ch, int start) const {
  // A start equal to the length is accepted and finds nothing: Find('c', 3) on "abc" gives -1.
  if (start < 0 || start > GetLength()) return -1;
  const auto at = m_s.find(ch, static_cast<std::size_t>(start));
  return at == std::string::npos ? -1 : static_cast<int>(at);
}

int CString::Find(const char* sub, int start) const {
  if (!sub || start < 0 || start > GetLength()) return -1;
  const auto at = m_s.find(sub, static_cast<std::size_t>(start));
  return at == std::string::npos ? -1 : static_cast<int>(at);
}

int CString::ReverseFind(char ch) const {
  const auto at = m_s.rfind(ch);
  return at == std::string::npos ? -1 : static_cast<int>(at);
}

CString CString::Left(int count) const {
  count = std::clamp(count, 0, GetLength());
  return CString(m_s.substr(0, static_cast<std::size_t>(count)));
}

CString CString::Mid(int first) const { return Mid(first, GetLength()); }

CString CString::Mid(int first, int count) const {
  // Out-of-range first and count are clamped. For "hello".Mid(3, 10), first stays 3 and count
  // becomes 2, giving "lo"; a negative first becomes 0.
  first = std::clamp(first, 0, GetLength());
  count = std::clamp(count, 0, GetLength() - first);
  return CString(m_s.substr(static_cast<std::size_t>(first), static_cast<std::size_t>(count)));
}

CString CString::Right(int count) const {
  count = std::clamp(count, 0, GetLength());
  // Clamping keeps the subtraction from wrapping: Right(10) on "abc" gives "abc".
  return CString(m_s.substr(m_s.size() - static_cast<std::size_t>(count)));
}

CString& CString::TrimLeft(char target) {
  // When every byte is target, find_first_not_of gives npos and erase(0, npos) empties the string.
  m_s.erase(0, m_s.find_first_not_of(target));
  return *this;
}

CString& CString::TrimRight(char target) {
  const auto last = m_s.find_last_not_of(target);
  // When every byte is target, npos leads to erase(0), which empties the string.
  m_s.erase(last == std::string::npos ? 0 : last + 1);
  return *this;
}

namespace {
constexpr const char* kWhiteSpace = " \t\r\n\v\f";
}

CString& CString::TrimLeft() {
  m_s.erase(0, m_s.find_first_not_of(kWhiteSpace));
  return *this;
}

CString& CString::TrimRight() {
  const auto last = m_s.find_last_not_of(kWhiteSpace);
  m_s.erase(last == std::string::npos ? 0 : last + 1);
  return *this;
}

void CString::Format(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list again;
  va_copy(again, args);
  // The first call only measures the output. It consumes args, which is why the copy again is
  // taken before it.
  const int length = std::vsnprintf(nullptr, 0, format, args);
  va_end(args);
  if (length < 0) {
    va_end(again);
    m_s.clear();
    return;
  }
  // The extra byte holds the NUL that vsnprintf writes; the resize below drops it.
  m_s.assign(static_cast<std::size_t>(length) + 1, '\0');
  std::vsnprintf(m_s.data(), m_s.size(), format, again);
  va_end(again);
  m_s.resize(static_cast<std::size_t>(length));
}

char* CString::GetBuffer(int minLength) {
  // The buffer never shrinks here, so text already past minLength stays in place.
  if (minLength > GetLength()) m_s.resize(static_cast<std::size_t>(minLength));
  return m_s.data();
}

void CString::ReleaseBuffer(int newLength) {
  // -1 measures up to the first NUL. The min keeps newLength from growing the string past what
  // GetBuffer sized.
  if (newLength < 0) newLength = static_cast<int>(std::strlen(m_s.c_str()));
  m_s.resize(static_cast<std::size_t>(std::min(newLength, GetLength())));
}

void CString::Wipe() { WipeString(m_s); }
