#pragma once
// Code page 1250 is the program's text encoding; Unicode appears only where
// text leaves or enters the process (Qt, the terminal, files meant for people).
#include <cstddef>
#include <string>
#include <string_view>

namespace cp1250 {

// Unicode code point of each byte 0x80..0xFF; 0 marks the five bytes the code
// page leaves undefined.
inline constexpr char16_t kHighHalf[128] = {
    0x20AC, 0x0000, 0x201A, 0x0000, 0x201E, 0x2026, 0x2020, 0x2021, 0x0000, 0x2030, 0x0160, 0x2039, 0x015A,
    0x0164, 0x017D, 0x0179, 0x0000, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x0000, 0x2122,
    0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A, 0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6,
    0x00A7, 0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B, 0x00B0, 0x00B1, 0x02DB, 0x0142,
    0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C, 0x0154,
    0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7, 0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD,
    0x00CE, 0x010E, 0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7, 0x0158, 0x016E, 0x00DA,
    0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF, 0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F, 0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4,
    0x0151, 0x00F6, 0x00F7, 0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,
};

inline constexpr char32_t kNoCharacter = 0xFFFFFFFF;

// The code point of a byte, or kNoCharacter for an undefined byte.
constexpr char32_t ToUnicode(unsigned char byte) {
  if (byte < 0x80) return byte;
  char16_t c = kHighHalf[byte - 0x80];
  return c == 0 ? kNoCharacter : c;
}

// The byte of a code point, or -1 when the code page has none.
constexpr int FromUnicode(char32_t c) {
  if (c < 0x80) return static_cast<int>(c);
  for (int i = 0; i < 128; ++i)
    if (kHighHalf[i] != 0 && kHighHalf[i] == c) return 0x80 + i;
  return -1;
}

// Decodes one UTF-8 sequence at s[pos]; advances pos. Returns kNoCharacter for
// malformed input (overlong forms, surrogates and truncation included).
constexpr char32_t DecodeUtf8(std::string_view s, std::size_t& pos) {
  const auto b0 = static_cast<unsigned char>(s[pos]);
  const int extra = b0 < 0x80 ? 0 : (b0 & 0xE0) == 0xC0 ? 1 : (b0 & 0xF0) == 0xE0 ? 2 : (b0 & 0xF8) == 0xF0 ? 3 : -1;
  if (extra < 0 || s.size() - pos < static_cast<std::size_t>(1 + extra)) {
    ++pos;
    return kNoCharacter;
  }
  char32_t c = extra == 0 ? b0 : (b0 & (0x3F >> extra));
  for (int i = 1; i <= extra; ++i) {
    const auto b = static_cast<unsigned char>(s[pos + i]);
    if ((b & 0xC0) != 0x80) {
      ++pos;
      return kNoCharacter;
    }
    c = (c << 6) | (b & 0x3F);
  }
  constexpr char32_t kShortest[4] = {0, 0x80, 0x800, 0x10000};
  pos += 1 + extra;
  if (c < kShortest[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return kNoCharacter;
  return c;
}

// Where a conversion stopped: the byte offset in the input and, for text
// going into the code page, the character it has no byte for.
struct ConversionError {
  std::size_t offset = 0;
  char32_t character = kNoCharacter;  // kNoCharacter: malformed or undefined byte
};

// Both return false and fill *error (when given) at the first byte or
// character without a counterpart; out then holds the text before it.
bool Utf8ToCp1250(std::string_view utf8, std::string& out, ConversionError* error = nullptr);
bool Cp1250ToUtf8(std::string_view bytes, std::string& out, ConversionError* error = nullptr);

void AppendUtf8(std::string& out, char32_t c);

}  // namespace cp1250
