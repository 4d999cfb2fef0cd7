#include "platform/registry/RegFileFormat.h"

#include <cstdint>
#include <cstdio>
#include <optional>
#include <vector>

#include "platform/registry/Registry.h"
#include "platform/text/Codepage1250.h"

namespace {

// ---- writing ----

constexpr std::size_t kHexLineWidth = 77;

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
  if (name.empty())
    out += '@';
  else
    AppendQuoted(out, utf8);
}

// The UTF-8 of a text stored with exactly one closing NUL and nothing that
// would not survive a round trip through one line of the file.
std::optional<std::string> PlainText(const RegistryValue& value) {
  const std::string& data = value.data;
  if (value.type != REG_SZ || data.empty() || data.back() != '\0') return std::nullopt;
  const std::string_view text(data.data(), data.size() - 1);
  for (char ch : text)
    if (static_cast<unsigned char>(ch) < 0x20 && ch != '\t') return std::nullopt;
  std::string utf8;
  if (!cp1250::Cp1250ToUtf8(text, utf8)) return std::nullopt;
  return utf8;
}

std::uint32_t LittleEndian32(std::string_view bytes) {
  std::uint32_t n = 0;
  for (int i = 3; i >= 0; --i) n = (n << 8) | static_cast<unsigned char>(bytes[i]);
  return n;
}

void AppendHex(std::string& out, std::size_t lineStart, const RegistryValue& value) {
  static constexpr char kDigits[] = "0123456789abcdef";
  out += "hex";
  if (value.type != REG_BINARY) {
    out += '(';
    std::string type;
    for (DWORD t = value.type; type.empty() || t != 0; t >>= 4)
      type.insert(type.begin(), kDigits[t & 0xF]);
    out += type + ')';
  }
  out += ':';
  for (std::size_t i = 0; i < value.data.size(); ++i) {
    const std::size_t itemWidth = i + 1 < value.data.size() ? 3 : 2;
    if (i > 0 && out.size() - lineStart + itemWidth > kHexLineWidth) {
      out += "\\\n  ";
      lineStart = out.size() - 2;
    }
    const auto byte = static_cast<unsigned char>(value.data[i]);
    out += kDigits[byte >> 4];
    out += kDigits[byte & 0xF];
    if (i + 1 < value.data.size()) out += ',';
  }
}

void AppendValue(std::string& out, const RegistryValue& value) {
  const std::size_t lineStart = out.size();
  AppendName(out, value.name);
  out += '=';
  if (auto text = PlainText(value)) {
    AppendQuoted(out, *text);
  } else if (value.type == REG_DWORD && value.data.size() == 4) {
    char digits[9];
    std::snprintf(digits, sizeof digits, "%08x", static_cast<unsigned>(LittleEndian32(value.data)));
    out += "dword:";
    out += digits;
  } else {
    AppendHex(out, lineStart, value);
  }
  out += '\n';
}

void AppendKey(std::string& out, const RegistryKey& key, std::string& path, bool isRoot) {
  const std::size_t pathLength = path.size();
  std::string utf8;
  cp1250::Cp1250ToUtf8(key.name, utf8);
  if (!isRoot) path += '\\';
  path += utf8;
  // A root always exists, so it needs a section only to hold values.
  if (!isRoot || !key.values.empty()) {
    out += "\n[" + path + "]\n";
    for (const RegistryValue& value : key.values) AppendValue(out, value);
  }
  for (const RegistryKey& child : key.children) AppendKey(out, child, path, false);
  path.resize(pathLength);
}

// ---- reading ----

std::string_view Trim(std::string_view s) {
  const auto blank = [](char ch) { return ch == ' ' || ch == '\t' || ch == '\r'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
  return s.size() >= prefix.size() && NamesEqual(s.substr(0, prefix.size()), prefix);
}

int HexDigit(char ch) {
  if (ch >= '0' && ch <= '9') return ch - '0';
  if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
  if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
  return -1;
}

bool ParseHexNumber(std::string_view s, std::size_t maxDigits, std::uint32_t& n) {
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
      if (++i == s.size() || (s[i] != '\\' && s[i] != '"')) return false;
    }
    utf8 += s[i];
  }
  if (i == s.size()) return false;
  s.remove_prefix(i + 1);
  return cp1250::Utf8ToCp1250(utf8, cp);
}

class Parser {
 public:
  Parser(std::string_view text, RegistryTree& tree) : m_tree(tree) {
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    for (std::size_t start = 0; start <= text.size();) {
      std::size_t end = text.find('\n', start);
      if (end == std::string_view::npos) end = text.size();
      m_lines.push_back(text.substr(start, end - start));
      start = end + 1;
    }
  }

  bool Run() {
    while (m_next < m_lines.size() && Trim(m_lines[m_next]).empty()) ++m_next;
    if (m_next == m_lines.size()) return true;
    if (Trim(m_lines[m_next++]) != kRegFileHeader) return false;
    while (m_next < m_lines.size()) {
      const std::string_view line = Trim(m_lines[m_next++]);
      if (line.empty() || line.front() == ';') continue;
      if (!(line.front() == '[' ? Section(line) : Value(line))) return false;
    }
    return true;
  }

  int LineNumber() const { return static_cast<int>(m_next); }

 private:
  bool Section(std::string_view line) {
    if (line.back() != ']') return false;
    std::string_view inside = line.substr(1, line.size() - 2);
    const bool removal = inside.starts_with('-');
    if (removal) inside.remove_prefix(1);
    KeyPath path;
    for (std::size_t start = 0;;) {
      const std::size_t end = inside.find('\\', start);
      const std::string_view part = inside.substr(start, end - start);
      std::string name;
      if (part.empty() || !cp1250::Utf8ToCp1250(part, name)) return false;
      path.push_back(std::move(name));
      if (end == std::string_view::npos) break;
      start = end + 1;
    }
    const std::string_view root = CanonicalRootName(path.front());
    if (root.empty()) return false;
    path.front() = root;
    m_key = nullptr;
    if (removal)
      m_tree.Remove(path);
    else
      m_key = &m_tree.Create(path);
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

    if (data == "-") {
      m_key->RemoveValue(name);
      return true;
    }
    std::string bytes;
    if (data.starts_with('"')) {
      if (!ParseQuoted(data, bytes) || !Trim(data).empty()) return false;
      bytes += '\0';
      m_key->SetValue(name, REG_SZ, bytes);
      return true;
    }
    if (StartsWithNoCase(data, "dword:")) {
      std::uint32_t n = 0;
      if (!ParseHexNumber(data.substr(6), 8, n)) return false;
      for (int i = 0; i < 4; ++i) bytes += static_cast<char>((n >> (8 * i)) & 0xFF);
      m_key->SetValue(name, REG_DWORD, bytes);
      return true;
    }
    return HexValue(name, data);
  }

  bool HexValue(const std::string& name, std::string_view data) {
    if (!StartsWithNoCase(data, "hex")) return false;
    data.remove_prefix(3);
    std::uint32_t type = REG_BINARY;
    if (data.starts_with('(')) {
      const std::size_t close = data.find(')');
      if (close == std::string_view::npos || !ParseHexNumber(data.substr(1, close - 1), 8, type))
        return false;
      data.remove_prefix(close + 1);
    }
    if (!data.starts_with(':')) return false;
    std::string list(data.substr(1));
    // A trailing backslash continues the list on the next line.
    while (!list.empty() && list.back() == '\\') {
      if (m_next == m_lines.size()) return false;
      list.pop_back();
      list += Trim(m_lines[m_next++]);
    }
    std::string bytes;
    if (!ParseHexBytes(list, bytes)) return false;
    m_key->SetValue(name, type, bytes);
    return true;
  }

  RegistryTree& m_tree;
  std::vector<std::string_view> m_lines;
  std::size_t m_next = 0;
  RegistryKey* m_key = nullptr;
};

}  // namespace

std::string FormatRegFile(const RegistryTree& tree) {
  std::string out(kRegFileHeader);
  out += '\n';
  std::string path;
  for (const RegistryKey& root : tree.Roots()) AppendKey(out, root, path, true);
  out += '\n';
  return out;
}

bool ParseRegFile(std::string_view text, RegistryTree& tree, int* errorLine) {
  Parser parser(text, tree);
  const bool ok = parser.Run();
  if (!ok && errorLine) *errorLine = parser.LineNumber();
  return ok;
}

bool IsStorableName(std::string_view name) {
  std::string utf8;
  return name.find_first_of("\r\n") == std::string_view::npos && cp1250::Cp1250ToUtf8(name, utf8);
}
