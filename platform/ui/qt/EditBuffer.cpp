#include "platform/ui/qt/EditBuffer.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/text/Wipe.h"

namespace {

using Sci = QsciScintillaBase;

bool IsAscii(std::string_view bytes) {
  std::size_t i = 0;
  // Eight bytes at a time: a batch is millions of them.
  for (; i + 8 <= bytes.size(); i += 8) {
    std::uint64_t word;
    std::memcpy(&word, bytes.data() + i, 8);
    if (word & 0x8080808080808080u) return false;
  }
  for (; i < bytes.size(); ++i)
    if (static_cast<unsigned char>(bytes[i]) >= 0x80) return false;
  return true;
}

// The UTF-8 form of a code page byte (at most three bytes); bytes the code
// page leaves undefined show as U+FFFD.
int Utf8Of(unsigned char byte, char out[3]) {
  char32_t c = cp1250::ToUnicode(byte);
  if (c == cp1250::kNoCharacter) c = 0xFFFD;
  if (c < 0x80) {
    out[0] = static_cast<char>(c);
    return 1;
  }
  if (c < 0x800) {
    out[0] = static_cast<char>(0xC0 | (c >> 6));
    out[1] = static_cast<char>(0x80 | (c & 0x3F));
    return 2;
  }
  out[0] = static_cast<char>(0xE0 | (c >> 12));
  out[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
  out[2] = static_cast<char>(0x80 | (c & 0x3F));
  return 3;
}

// The text as UTF-8, in a buffer sized once (the caller wipes it).
std::string ToUtf8(std::string_view bytes) {
  std::size_t size = 0;
  char unit[3];
  for (char byte : bytes) size += static_cast<std::size_t>(Utf8Of(static_cast<unsigned char>(byte), unit));
  std::string out;
  out.reserve(size);
  for (char byte : bytes) out.append(unit, static_cast<std::size_t>(Utf8Of(static_cast<unsigned char>(byte), unit)));
  return out;
}

// The length of the run of plain (7-bit) bytes that a and b start with alike.
std::size_t SameAsciiRun(std::string_view a, std::string_view b) {
  constexpr std::uint64_t kHigh = 0x8080808080808080u;
  const std::size_t n = std::min(a.size(), b.size());
  std::size_t i = 0;
  // Blocks of 64 bytes with one test each: the text can be tens of megabytes.
  for (; i + 64 <= n; i += 64) {
    std::uint64_t differ = 0;
    for (std::size_t k = 0; k < 64; k += 8) {
      std::uint64_t x;
      std::uint64_t y;
      std::memcpy(&x, a.data() + i + k, 8);
      std::memcpy(&y, b.data() + i + k, 8);
      differ |= (x ^ y) | (x & kHigh);
    }
    if (differ) break;
  }
  while (i < n && a[i] == b[i] && static_cast<unsigned char>(a[i]) < 0x80) ++i;
  return i;
}

}  // namespace

BufferParts PartsOf(const QsciScintillaBase& box) {
  const long length = box.SendScintilla(Sci::SCI_GETLENGTH);
  const long gap = std::clamp(box.SendScintilla(Sci::SCI_GETGAPPOSITION), 0L, length);
  BufferParts parts;
  if (gap > 0)
    parts.first = {
        static_cast<const char*>(reinterpret_cast<void*>(box.SendScintilla(Sci::SCI_GETRANGEPOINTER, 0, gap))),
        static_cast<std::size_t>(gap)};
  if (length > gap)
    parts.second = {static_cast<const char*>(
                        reinterpret_cast<void*>(box.SendScintilla(Sci::SCI_GETRANGEPOINTER, gap, length - gap))),
                    static_cast<std::size_t>(length - gap)};
  return parts;
}

Utf8Text::Utf8Text(const CString& text) : m_text(text.View()) {
  if (!IsAscii(m_text)) {
    m_converted = ToUtf8(m_text);
    m_text = m_converted;
  }
}

Utf8Text::~Utf8Text() { WipeString(m_converted); }

char32_t Utf8Reader::Next() {
  const unsigned char lead = Byte();
  Skip(1);
  if (lead < 0x80) return lead;
  int more = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
  if (more < 0) return 0xFFFD;
  char32_t c = lead & (0x3F >> more);
  for (; more > 0; --more) {
    if (AtEnd() || (Byte() & 0xC0) != 0x80) return 0xFFFD;
    c = (c << 6) | (Byte() & 0x3F);
    Skip(1);
  }
  return c;
}

CString CodePageText(BufferParts parts) {
  std::string out;
  out.reserve(parts.first.size() + parts.second.size());
  Utf8Reader reader(parts);
  while (!reader.AtEnd()) {
    // Runs of plain bytes are copied as they are.
    const std::string_view rest = reader.Rest();
    const std::size_t plain = SameAsciiRun(rest, rest);  // the plain bytes it starts with
    if (plain > 0) {
      out.append(rest.data(), plain);
      reader.Skip(plain);
      continue;
    }
    const char32_t c = reader.Next();
    const int byte = c <= 0xFFFF ? cp1250::FromUnicode(c) : -1;
    out.push_back(byte < 0 ? '?' : static_cast<char>(byte));
  }
  return CString(std::move(out));
}

bool HoldsText(BufferParts parts, std::string_view text) {
  if (parts.first.size() + parts.second.size() < text.size()) return false;
  Utf8Reader reader(parts);
  std::size_t at = 0;
  while (at < text.size()) {
    if (reader.AtEnd()) return false;
    const std::size_t plain = SameAsciiRun(text.substr(at), reader.Rest());
    if (plain > 0) {
      at += plain;
      reader.Skip(plain);
      continue;
    }
    char32_t c = cp1250::ToUnicode(static_cast<unsigned char>(text[at++]));
    if (c == cp1250::kNoCharacter) c = 0xFFFD;
    if (reader.Next() != c) return false;
  }
  return reader.AtEnd();
}
