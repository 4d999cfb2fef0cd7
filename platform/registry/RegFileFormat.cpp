/*
 * Converts a RegistryTree to and from registry-export text. FormatRegFile writes the header, then
 * walks the keys depth first and writes each value as quoted text, as dword, or as hex wrapped at
 * 77 columns. ParseRegFile turns UTF-16LE input into UTF-8 first. Parser then reads LineReader's
 * trimmed lines: a section sets the current key m_key, and the values that follow attach to it. A
 * bad line is counted in RegFileDamage instead of stopping the read. Names are stored in code page
 * 1250 and converted to or from UTF-8 at each boundary.
 */
#include "platform/registry/RegFileFormat.h"

#include <cstdint>
#include <cstdio>
#include <list>
#include <optional>
#include <vector>

#include "platform/registry/Registry.h"
#include "platform/text/Codepage1250.h"

namespace {

// ---- writing ----

constexpr std::size_t kHexLineWidth = 77;

// Only backslash and quote are escaped, exactly the two escapes ParseQuoted accepts: say "hi" is
// written as "say \"hi\"".
void AppendQuoted(std::string& out, std::string_view utf8) {
  out += '"';
  for (char ch : utf8) {
    if (ch == '\\' || ch == '"') out += '\\';
    out += ch;
  }
  out += '"';
}

void AppendName(std::string& out, std::string_view name) {
  std::string utf8;
  cp1250::Cp1250ToUtf8(name, utf8);  // storable by construction
  // The empty name is the key's default value, written as @, which Value reads back as the empty
  // name.
  if (name.empty()) out += '@';
  else AppendQuoted(out, utf8);
}

// The UTF-8 of a text stored with exactly one closing NUL and nothing that
// would not survive a round trip through one line of the file.
std::optional<std::string> PlainText(const RegistryValue& value) {
  const std::string& data = value.data;
  // Anything but REG_SZ with exactly one closing NUL goes out in hex form.
  if (value.type != REG_SZ || data.empty() || data.back() != '\0') return std::nullopt;
  const std::string_view text(data.data(), data.size() - 1);
  // Any control character other than tab, including an inner NUL, CR or LF, would split the line
  // or be lost on reading, so such text is written in hex with its type.
  for (char ch : text)
    if (static_cast<unsigned char>(ch) < 0x20 && ch != '\t') return std::nullopt;
  std::string utf8;
  // A text that does not convert also falls back to hex.
  if (!cp1250::Cp1250ToUtf8(text, utf8)) return std::nullopt;
  return utf8;
}

std::uint32_t LittleEndian32(std::string_view bytes) {
  std::uint32_t n = 0;
  // bytes[3] is shifted in first, so bytes[0] ends lowest: bytes 78 56 34 12 give 0x12345678. The
  // caller guarantees four bytes.
  for (int i = 3; i >= 0; --i) n = (n << 8) | static_cast<unsigned char>(bytes[i]);
  return n;
}

void AppendHex(std::string& out, std::size_t lineStart, const RegistryValue& value) {
  static constexpr char kDigits[] = "0123456789abcdef";
  out += "hex";
  if (value.type != REG_BINARY) {
    out += '(';
    std::string type;
    // Writes the type in hex, most significant digit first, with no leading zeros; the empty check
    // makes type 0 give "0". Type 7 gives hex(7), and 0x20 gives hex(20).
    for (DWORD t = value.type; type.empty() || t != 0; t >>= 4) type.insert(type.begin(), kDigits[t & 0xF]);
    out += type + ')';
  }
  out += ':';
  for (std::size_t i = 0; i < value.data.size(); ++i) {
    // The last byte has no comma after it, so it needs only two columns.
    const std::size_t itemWidth = i + 1 < value.data.size() ? 3 : 2;
    // Wraps before an item would pass column 77; the first byte never wraps, so a long name may
    // overrun the first line.
    if (i > 0 && out.size() - lineStart + itemWidth > kHexLineWidth) {
      out += "\\\n  ";
      // lineStart points at the two-space indent, so the indent counts toward the new line's
      // width.
      lineStart = out.size() - 2;
    }
    const auto byte = static_cast<unsigned char>(value.data[i]);
    out += kDigits[byte >> 4];
    out += kDigits[byte & 0xF];
    if (i + 1 < value.data.size()) out += ',';
  }
}

void AppendValue(std::string& out, const RegistryValue& value) {
  // Taken before the name, so the name and the "hex(...):" prefix count toward the first line's
  // width.
  const std::size_t lineStart = out.size();
  AppendName(out, value.name);
  out += '=';
  if (auto text = PlainText(value)) {
    AppendQuoted(out, *text);
  } else if (value.type == REG_DWORD && value.data.size() == 4) {
    char digits[9];
    // Eight zero-padded lowercase digits; the parser accepts one to eight digits in either case.
    std::snprintf(digits, sizeof digits, "%08x", static_cast<unsigned>(LittleEndian32(value.data)));
    out += "dword:";
    out += digits;
  } else {
    AppendHex(out, lineStart, value);
  }
  out += '\n';
}

// Whether a key needs a section of its own: its values need one to live in,
// and a key without subkeys has no other path that would imply it.
bool NeedsSection(const RegistryKey& key) { return !key.Values().empty() || key.Children().empty(); }

// Every key below the roots, depth first, with an explicit stack.
void AppendKeys(std::string& out, const RegistryTree& tree) {
  struct Level {
    std::list<RegistryKey>::const_iterator next, end;
    // Each sibling truncates the path back to this length before adding its own name.
    std::size_t pathLength;  // of the parent's path
  };
  std::string path;
  std::vector<Level> stack{{tree.Roots().begin(), tree.Roots().end(), 0}};
  std::string utf8;
  while (!stack.empty()) {
    // level is not used after the push at the end of the loop, which may move the vector's
    // elements.
    Level& level = stack.back();
    if (level.next == level.end) {
      stack.pop_back();
      continue;
    }
    // Advancing before the push means that once the child level runs out and is popped, the parent
    // resumes at the next sibling.
    const RegistryKey& key = *level.next++;
    // After A\B, the sibling C truncates the path to "A" and gives A\C.
    path.resize(level.pathLength);
    if (!path.empty()) path += '\\';
    cp1250::Cp1250ToUtf8(key.Name(), utf8);  // storable by construction
    path += utf8;
    if (NeedsSection(key)) {
      out += "\n[" + path + "]\n";
      for (const RegistryValue& value : key.Values()) AppendValue(out, value);
    }
    // Pushed even when there are no children; the empty level is popped on the next pass.
    stack.push_back({key.Children().begin(), key.Children().end(), path.size()});
  }
}

// ---- reading ----

std::string_view Trim(std::string_view s) {
  const auto blank = [](char ch) { return ch == ' ' || ch == '\t' || ch == '\r'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
  // Ignores case, so "DWORD:" and "HEX(" are accepted too.
  return s.size() >= prefix.size() && NamesEqual(s.substr(0, prefix.size()), prefix);
}

int HexDigit(char ch) {
  if (ch >= '0' && ch <= '9') return ch - '0';
  if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
  if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
  return -1;
}

bool ParseHexNumber(std::string_view s, std::size_t maxDigits, std::uint32_t& n) {
  // At most eight digits fit in 32 bits, so the shifts cannot overflow; an empty string fails.
  if (s.empty() || s.size() > maxDigits) return false;
  n = 0;
  for (char ch : s) {
    const int d = HexDigit(ch);
    if (d < 0) return false;
    n = (n << 4) | static_cast<std::uint32_t>(d);
  }
  return true;
}

// "aa,bb,cc" with optional blanks and one optional trailing comma.
bool ParseHexBytes(std::string_view list, std::string& bytes) {
  list = Trim(list);
  while (!list.empty()) {
    const std::size_t comma = list.find(',');
    std::uint32_t byte = 0;
    if (!ParseHexNumber(Trim(list.substr(0, comma)), 2, byte)) return false;
    bytes += static_cast<char>(byte);
    if (comma == std::string_view::npos) break;
    // "aa, bb," leaves an empty list after the last comma and ends the loop, but "aa,,bb" gives an
    // empty item, which fails.
    list = Trim(list.substr(comma + 1));
  }
  return true;
}

// A quoted text at the start of s, unescaped, converted to the code page;
// s is left after the closing quote.
bool ParseQuoted(std::string_view& s, std::string& cp) {
  if (s.empty() || s.front() != '"') return false;
  std::string utf8;
  std::size_t i = 1;
  for (; i < s.size() && s[i] != '"'; ++i) {
    if (s[i] == '\\') {
      // Any other escape, or a backslash at the very end, fails.
      if (++i == s.size() || (s[i] != '\\' && s[i] != '"')) return false;
    }
    utf8 += s[i];
  }
  // A text with no closing quote fails.
  if (i == s.size()) return false;
  s.remove_prefix(i + 1);
  // Fails when a character has no code-page form.
  return cp1250::Utf8ToCp1250(utf8, cp);
}

// Units that do not make a character become U+FFFD, which no line can hold.
std::string Utf16LeToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  const auto unit = [&](std::size_t i) {
    return static_cast<char32_t>(static_cast<unsigned char>(bytes[i]) | static_cast<unsigned char>(bytes[i + 1]) << 8);
  };
  std::size_t i = 0;
  // The loop condition keeps both bytes that unit reads inside bytes.
  for (; i + 1 < bytes.size(); i += 2) {
    char32_t c = unit(i);
    if (c >= 0xD800 && c <= 0xDBFF && i + 3 < bytes.size() && unit(i + 2) >= 0xDC00 && unit(i + 2) <= 0xDFFF) {
      // The pair D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
      c = 0x10000 + ((c - 0xD800) << 10) + (unit(i + 2) - 0xDC00);
      i += 2;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = 0xFFFD;
    }
    cp1250::AppendUtf8(out, c);
  }
  // An odd trailing byte becomes U+FFFD.
  if (i < bytes.size()) cp1250::AppendUtf8(out, 0xFFFD);
  return out;
}

// Whether a line can continue a wrapped list of hex bytes.
bool IsHexContinuation(std::string_view line) {
  return !line.empty() && line.find_first_not_of("0123456789abcdefABCDEF, \t\\") == std::string_view::npos;
}

class LineReader {
 public:
  explicit LineReader(std::string_view text) : m_text(text) {
    // A UTF-8 byte-order mark is skipped.
    if (m_text.starts_with("\xEF\xBB\xBF")) m_text.remove_prefix(3);
  }
  bool AtEnd() const { return m_done; }
  // The next line, trimmed; its number becomes Number().
  std::string_view Next() {
    // A lone CR ends a line too.
    std::size_t end = m_text.find_first_of("\r\n", m_pos);
    if (end == std::string_view::npos) {
      end = m_text.size();
      m_done = true;
    }
    const std::string_view line = m_text.substr(m_pos, end - m_pos);
    // CRLF is consumed as one ending; on the last line m_pos passes the end, but m_done stops
    // further reads.
    m_pos = end + (m_text.substr(end).starts_with("\r\n") ? 2 : 1);
    ++m_number;
    return Trim(line);
  }
  // The next line when it satisfies accept; it is left for Next() otherwise.
  template <class Accept>
  bool NextIf(Accept accept, std::string_view& line) {
    if (m_done) return false;
    // Position, number and end flag are saved so that a rejected line is read again by Next with
    // the same number.
    const std::size_t pos = m_pos;
    const int number = m_number;
    const bool done = m_done;
    line = Next();
    if (accept(line)) return true;
    m_pos = pos;
    m_number = number;
    m_done = done;
    return false;
  }
  int Number() const { return m_number; }

 private:
  std::string_view m_text;
  std::size_t m_pos = 0;
  int m_number = 0;
  bool m_done = false;
};

class Parser {
 public:
  Parser(std::string_view text, RegistryTree& tree) : m_lines(text), m_tree(tree) {}

  RegFileDamage Run() {
    bool headerSeen = false;
    while (!m_lines.AtEnd()) {
      const std::string_view line = m_lines.Next();
      if (line.empty()) continue;
      if (!headerSeen) {
        headerSeen = true;
        // The first non-empty line is compared with the header exactly, with no case folding.
        if (line == kRegFileHeader) continue;
        m_damage.headerLine = m_lines.Number();
        // Without its header the text may still hold readable lines.
        const bool content = line.front() == '[' || line.front() == '"' || line.front() == '@';
        m_damage.header = content ? RegFileDamage::Header::kMissing : RegFileDamage::Header::kWrong;
        if (content) Content(line);
        continue;
      }
      // Lines starting with ';' are comments.
      if (line.front() != ';') Content(line);
    }
    return m_damage;
  }

 private:
  void Content(std::string_view line) {
    // Taken before the call, because HexValue may consume continuation lines, and the damage must
    // name the value's first line.
    const int number = m_lines.Number();  // a value may go on over more lines
    const bool ok = line.front() == '[' ? Section(line) : Value(line);
    if (!ok) Damaged(number);
  }

  void Damaged(int number) {
    // Only the first kNamedLines numbers are kept, but lineCount counts every damaged line.
    if (m_damage.lines.size() < RegFileDamage::kNamedLines) m_damage.lines.push_back(number);
    ++m_damage.lineCount;
  }

  // On failure the values that follow have no key to go to, and are lost too.
  bool Section(std::string_view line) {
    // Cleared first, so that any failure below leaves no current key.
    m_key = nullptr;
    if (line.back() != ']') return false;
    std::string_view inside = line.substr(1, line.size() - 2);
    // "[-path]" removes the key instead of creating it.
    const bool removal = inside.starts_with('-');
    if (removal) inside.remove_prefix(1);
    KeyPath path;
    for (std::size_t start = 0;;) {
      // A path may hold at most kMaxKeyDepth + 1 parts, the root included; the next part fails
      // before it is converted.
      if (path.size() > kMaxKeyDepth) return false;  // before it costs any more
      const std::size_t end = inside.find('\\', start);
      const std::string_view part = inside.substr(start, end - start);
      std::string name;
      // An empty part, from a doubled or trailing backslash, fails.
      if (part.empty() || !cp1250::Utf8ToCp1250(part, name)) return false;
      path.push_back(std::move(name));
      if (end == std::string_view::npos) break;
      start = end + 1;
    }
    // The root is replaced by its canonical spelling; an unknown root fails.
    const std::string_view root = CanonicalRootName(path.front());
    if (root.empty()) return false;
    path.front() = root;
    // A removal leaves m_key null, so the values that follow count as damaged.
    if (removal) m_tree.Remove(path);
    else m_key = &m_tree.Create(path);
    return true;
  }

  bool Value(std::string_view line) {
    if (!m_key) return false;  // before any section, or inside a removal
    std::string name;
    if (line.front() == '@') {
      line.remove_prefix(1);
    } else if (!ParseQuoted(line, name)) {
      return false;
    }
    line = Trim(line);
    if (!line.starts_with('=')) return false;
    std::string_view data = Trim(line.substr(1));

    // "-" deletes the value; the name does not have to exist.
    if (data == "-") {
      m_key->RemoveValue(name);
      return true;
    }
    std::string bytes;
    if (data.starts_with('"')) {
      // Anything but blanks after the closing quote fails; the NUL is appended so that the stored
      // form matches what PlainText expects.
      if (!ParseQuoted(data, bytes) || !Trim(data).empty()) return false;
      bytes += '\0';
      m_key->SetValue(name, REG_SZ, bytes);
      return true;
    }
    if (StartsWithNoCase(data, "dword:")) {
      std::uint32_t n = 0;
      if (!ParseHexNumber(data.substr(6), 8, n)) return false;
      // Stored little-endian, as LittleEndian32 reads it: dword:12345678 is stored as 78 56 34 12.
      for (int i = 0; i < 4; ++i) bytes += static_cast<char>((n >> (8 * i)) & 0xFF);
      m_key->SetValue(name, REG_DWORD, bytes);
      return true;
    }
    return HexValue(name, data);
  }

  bool HexValue(const std::string& name, std::string_view data) {
    if (!StartsWithNoCase(data, "hex")) return false;
    data.remove_prefix(3);
    // A plain "hex:" means REG_BINARY.
    std::uint32_t type = REG_BINARY;
    if (data.starts_with('(')) {
      const std::size_t close = data.find(')');
      // "hex():" fails, because its type is empty.
      if (close == std::string_view::npos || !ParseHexNumber(data.substr(1, close - 1), 8, type)) return false;
      data.remove_prefix(close + 1);
    }
    if (!data.starts_with(':')) return false;
    std::string list(data.substr(1));
    // A trailing backslash continues the list on the next line; a line that
    // cannot continue it is left to be read on its own.
    while (!list.empty() && list.back() == '\\') {
      std::string_view next;
      // If the next line cannot continue the list, the value fails, and that line is left to be
      // read on its own.
      if (!m_lines.NextIf(IsHexContinuation, next)) return false;
      // The backslash is dropped before joining; next is already trimmed, so "aa,\" followed by "
      // bb" gives "aa,bb".
      list.pop_back();
      list += next;
    }
    std::string bytes;
    if (!ParseHexBytes(list, bytes)) return false;
    m_key->SetValue(name, type, bytes);
    return true;
  }

  LineReader m_lines;
  RegistryTree& m_tree;
  RegistryKey* m_key = nullptr;
  RegFileDamage m_damage;
};

}  // namespace

std::string FormatRegFile(const RegistryTree& tree) {
  std::string out(kRegFileHeader);
  out += '\n';
  AppendKeys(out, tree);
  out += '\n';
  return out;
}

RegFileDamage ParseRegFile(std::string_view text, RegistryTree& tree) {
  // Only a UTF-16LE byte-order mark triggers conversion; all other text is read as UTF-8.
  if (!text.starts_with("\xFF\xFE")) return Parser(text, tree).Run();
  const std::string utf8 = Utf16LeToUtf8(text.substr(2));
  return Parser(utf8, tree).Run();
}

bool IsStorableName(std::string_view name) {
  std::string utf8;
  // Refuses names holding CR or LF, or names that cannot be converted; these are exactly the cases
  // AppendName and AppendKeys count on never meeting.
  return name.find_first_of("\r\n") == std::string_view::npos && cp1250::Cp1250ToUtf8(name, utf8);
}
