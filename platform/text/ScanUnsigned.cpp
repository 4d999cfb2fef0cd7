/*
 * Reads an optional sign and decimal digits by index from a C string, never looking past its 63rd
 * character.
 */
#include "platform/text/ScanUnsigned.h"

#include <cstdint>

namespace {
constexpr int kScannedCharacters = 63;  // the field text goes through a 64-byte buffer

bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

bool ScanUnsigned(const char* text, UINT* value) {
  if (!text) return false;
  int i = 0;
  // A NUL or the 63-character cap ends every loop. With 70 digits, only the first 63 are read.
  auto more = [&] { return i < kScannedCharacters && text[i] != '\0'; };
  while (more() && IsSpace(text[i])) ++i;
  bool negative = false;
  if (more() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  if (!more() || !IsDigit(text[i])) return false;
  std::uint32_t number = 0;
  while (more() && IsDigit(text[i])) number = number * 10u + static_cast<std::uint32_t>(text[i++] - '0');
  *value = negative ? 0u - number : number;
  return true;
}
