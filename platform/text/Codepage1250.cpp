/*
 * Converts between UTF-8 and code page 1250 using the header's per-byte table and UTF-8 decoder.
 * Each direction stops at the first character or byte with no counterpart, records where it
 * stopped, and leaves out holding the converted prefix.
 */
#include "platform/text/Codepage1250.h"

namespace cp1250 {

// The byte count follows the code point's range. For example, 0xE9 is below 0x800, so it becomes
// two bytes: 0xC0|3 = C3 and 0x80|0x29 = A9.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

bool Utf8ToCp1250(std::string_view utf8, std::string& out, ConversionError* error) {
  out.clear();
  out.reserve(utf8.size());
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    // The offset is taken before DecodeUtf8 advances pos, so an error points at the start of the
    // bad sequence.
    const std::size_t at = pos;
    const char32_t c = DecodeUtf8(utf8, pos);
    // Malformed input counts as a failure, with kNoCharacter recorded as the character.
    const int byte = c == kNoCharacter ? -1 : FromUnicode(c);
    if (byte < 0) {
      if (error) *error = ConversionError{at, c};
      return false;
    }
    out += static_cast<char>(byte);
  }
  return true;
}

bool Cp1250ToUtf8(std::string_view bytes, std::string& out, ConversionError* error) {
  out.clear();
  out.reserve(bytes.size() + bytes.size() / 2);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const char32_t c = ToUnicode(static_cast<unsigned char>(bytes[i]));
    if (c == kNoCharacter) {
      if (error) *error = ConversionError{i, kNoCharacter};
      return false;
    }
    AppendUtf8(out, c);
  }
  return true;
}

}  // namespace cp1250
