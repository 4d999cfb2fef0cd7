/*
 * Converts between code-page text and QString, one byte to one UTF-16 unit and back, through the
 * cp1250 tables. The text's length is therefore the same on both sides.
 */
#include "platform/ui/QtText.h"

QString ToQString(const char* text) {
  QString out;
  if (!text) return out;
  for (const char* p = text; *p; ++p) {
    const char32_t c = cp1250::ToUnicode(static_cast<unsigned char>(*p));
    // A byte with no Unicode character becomes U+FFFD.
    out.append(c == cp1250::kNoCharacter ? QChar(0xFFFD) : QChar(static_cast<char16_t>(c)));
  }
  return out;
}

QString ToQString(const CString& text) {
  QString out;
  // One character per byte, so the size is known up front.
  out.reserve(text.GetLength());
  for (char ch : text.View()) {
    const char32_t c = cp1250::ToUnicode(static_cast<unsigned char>(ch));
    out.append(c == cp1250::kNoCharacter ? QChar(0xFFFD) : QChar(static_cast<char16_t>(c)));
  }
  return out;
}

CString FromQString(const QString& text) {
  std::string out;
  out.reserve(static_cast<std::size_t>(text.size()));
  for (QChar ch : text) {
    const char16_t u = ch.unicode();
    // Plain text is by far the most common: skip the table for it.
    const int byte = u < 0x80 ? u : cp1250::FromUnicode(u);
    // A character the code page cannot hold becomes '?'.
    out.push_back(byte < 0 ? '?' : static_cast<char>(byte));
  }
  return CString(std::move(out));
}
