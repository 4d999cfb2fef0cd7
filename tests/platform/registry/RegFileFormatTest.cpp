/*
 * Tests the text form of the registry. FormatRegFile writes a RegistryTree as a header line
 * followed by bracketed key sections and name=value lines. ParseRegFile reads such text back into
 * a tree and returns a RegFileDamage holding any header problem, the first unreadable line numbers
 * and their total count. Round-trip tests build a tree, format it, parse it back, and compare the
 * trees and the exact bytes. Parsing tests feed hand-edited, re-encoded, cut-short or broken text
 * and check that the bad lines are skipped while the neighbouring values survive.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "platform/registry/RegFileFormat.h"
#include "platform/registry/Registry.h"
#include "platform/text/CString.h"

namespace {

const KeyPath kExample = {"HKEY_CURRENT_USER", "Software", "Example"};

std::string Bytes(const CString& s) { return s.Bytes(); }
// REG_SZ data in the tree includes its terminating NUL, so plain text values are built with one.
// The formatted text leaves it out, as the first test's expected output shows.
std::string Text(const CString& s) { return s.Bytes() + '\0'; }

// A section whose path has this many levels below the root.
std::string DeepSection(std::size_t levels) {
  std::string line = "[HKEY_CURRENT_USER";
  // Each level adds the name k, so DeepSection(2) is [HKEY_CURRENT_USER\k\k].
  for (std::size_t i = 0; i < levels; ++i) line += "\\k";
  return line + "]";
}

std::string Dword(std::uint32_t n) {
  // Four bytes, lowest first: Dword(10) is 0a 00 00 00, which the first test writes as
  // dword:0000000a.
  return {static_cast<char>(n & 0xFF), static_cast<char>((n >> 8) & 0xFF), static_cast<char>((n >> 16) & 0xFF),
          static_cast<char>(n >> 24)};
}

}  // namespace

TEST(RegFileFormat, WritesASectionForEachKeyWithValuesOrWithoutSubkeys) {
  RegistryTree tree;
  RegistryKey& key = tree.Create(kExample);
  key.SetValue("Count", REG_DWORD, Dword(10));
  key.SetValue("Name", REG_SZ, Text("say \"hi\" to C:\\Temp"_cp));
  key.SetValue("Czech", REG_SZ, Text("Šablona žluťoučká"_cp));
  key.SetValue("", REG_SZ, Text("default"_cp));
  // Empty has neither values nor subkeys, so it gets its own section. Software has only subkeys,
  // so it gets none.
  tree.Create({"HKEY_CURRENT_USER", "Software", "Empty"});

  // Inside quotes, a quote or backslash is escaped with a backslash, and the empty name is written
  // as @. Each section ends with a blank line.
  EXPECT_EQ(FormatRegFile(tree),
            "Windows Registry Editor Version 5.00\n"
            "\n"
            "[HKEY_CURRENT_USER\\Software\\Example]\n"
            "\"Count\"=dword:0000000a\n"
            "\"Name\"=\"say \\\"hi\\\" to C:\\\\Temp\"\n"
            "\"Czech\"=\"Šablona žluťoučká\"\n"
            "@=\"default\"\n"
            "\n"
            "[HKEY_CURRENT_USER\\Software\\Empty]\n"
            "\n");
}

TEST(RegFileFormat, DataWithoutAPlainFormGoesAsHexAndComesBackExactly) {
  struct Case {
    DWORD type;
    std::string data;
    std::string line;
  };
  // The quoted form needs exactly one closing NUL and no line break or unmappable byte, and dword:
  // needs exactly four bytes. Other data goes out as hex(type):, with the type number in hex, so
  // REG_QWORD's 11 appears as b and 0x12345678 as 12345678. REG_BINARY uses plain hex:, and the
  // four-byte dword is the plain control case.
  const Case cases[] = {
      {REG_SZ, "ab", "\"v\"=hex(1):61,62"},  // no closing NUL
      {REG_SZ, std::string("a\0b\0", 4), "\"v\"=hex(1):61,00,62,00"},
      {REG_SZ, std::string("a\0\0", 3), "\"v\"=hex(1):61,00,00"},
      {REG_SZ, "", "\"v\"=hex(1):"},
      {REG_SZ, std::string("two\nlines\0", 10), "\"v\"=hex(1):74,77,6f,0a,6c,69,6e,65,73,00"},
      {REG_SZ, std::string("\x81\0", 2), "\"v\"=hex(1):81,00"},  // undefined in the code page
      {REG_DWORD, "\x01\x02", "\"v\"=hex(4):01,02"},
      {REG_DWORD, Dword(0xFFFFFFFF), "\"v\"=dword:ffffffff"},
      {REG_BINARY, std::string("\x00\xff", 2), "\"v\"=hex:00,ff"},
      {REG_QWORD, Dword(1) + Dword(0), "\"v\"=hex(b):01,00,00,00,00,00,00,00"},
      {0x12345678, "", "\"v\"=hex(12345678):"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    RegistryTree tree;
    tree.Create(kExample).SetValue("v", c.type, c.data);
    const std::string text = FormatRegFile(tree);
    // Surrounding the line with newlines makes the search match a whole line, not part of a longer
    // one.
    EXPECT_NE(text.find("\n" + c.line + "\n"), std::string::npos) << text;

    RegistryTree back;
    ASSERT_FALSE(ParseRegFile(text, back).Any());
    // The type and bytes are compared directly as well, so a failure says which of the two was
    // lost.
    EXPECT_TRUE(back == tree);
    const RegistryValue* value = back.Find(kExample)->FindValue("v");
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->type, c.type);
    EXPECT_EQ(value->data, c.data);
  }
}

TEST(RegFileFormat, LongHexDataIsWrappedOnShortLines) {
  std::string data;
  // The 300 bytes cycle through every char value: 0 to 255, then 0 to 43.
  for (int i = 0; i < 300; ++i) data += static_cast<char>(i);
  RegistryTree tree;
  tree.Create(kExample).SetValue("Blob", REG_BINARY, data);
  const std::string text = FormatRegFile(tree);

  std::istringstream lines(text);
  int continued = 0;
  for (std::string line; std::getline(lines, line);) {
    EXPECT_LE(line.size(), 80u) << line;
    // A trailing backslash marks a line that the next one continues. At three characters per byte,
    // 300 bytes need well over five continued lines to stay within 80 columns.
    if (!line.empty() && line.back() == '\\') ++continued;
  }
  EXPECT_GT(continued, 5);

  RegistryTree back;
  ASSERT_FALSE(ParseRegFile(text, back).Any());
  EXPECT_EQ(back.Find(kExample)->FindValue("Blob")->data, data);
}

namespace {

// A file as a person might edit it. It has CR LF line ends, a comment, a lower-case root, spaces
// around the name and value, and an upper-case dword with two digits. It also has a hex value
// continued over two lines, a value set and then removed with =-, a key removed after its subkey
// was added, and the same key named again in other letter case.
const std::string kHandEdited =
    "Windows Registry Editor Version 5.00\r\n"
    "\r\n"
    "; my settings\r\n"
    "[hkey_current_user\\Software\\Example]\r\n"
    "  \"Count\" = DWORD:1F  \r\n"
    "\"Name\"=\"Příliš \\\"žluťoučký\\\"\"\r\n"
    "\"Blob\"=hex:01, 02,\\\r\n"
    "    03\r\n"
    "\"Gone\"=\"soon\"\r\n"
    "\"Gone\"=-\r\n"
    "\r\n"
    "[HKEY_CURRENT_USER\\Software\\Old\\Deep]\r\n"
    "\"x\"=dword:00000001\r\n"
    "[-HKEY_CURRENT_USER\\Software\\Old]\r\n"
    "[HKEY_CURRENT_USER\\SOFTWARE\\example]\r\n"
    "\"count\"=dword:00000020\r\n";

// UTF-8 text as UTF-16LE with its byte-order mark, as the Windows registry
// editor exports it.
std::string Utf16Le(const std::string& utf8) {
  std::string out = "\xFF\xFE";
  for (std::size_t pos = 0; pos < utf8.size();) {
    // DecodeUtf8 advances pos past one code point.
    char32_t c = cp1250::DecodeUtf8(utf8, pos);
    const auto unit = [&](char32_t u) {
      // Each 16-bit unit is written low byte first.
      out += static_cast<char>(u & 0xFF);
      out += static_cast<char>(u >> 8);
    };
    // Code points above 16 bits become a surrogate pair. For U+1F600, c - 0x10000 is 0xF600,
    // giving the units 0xD83D and 0xDE00.
    if (c >= 0x10000) {
      c -= 0x10000;
      unit(0xD800 + (c >> 10));
      unit(0xDC00 + (c & 0x3FF));
    } else {
      unit(c);
    }
  }
  return out;
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  // The search resumes after the inserted text, so replaced text is never matched again and the
  // loop ends even when to contains from.
  for (std::size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size())
    text.replace(at, from.size(), to);
  return text;
}

}  // namespace

TEST(RegFileFormat, ReadsAFileEditedByHand) {
  RegistryTree tree;
  // The three bytes ahead of the header must be accepted without reporting damage.
  ASSERT_FALSE(ParseRegFile("\xEF\xBB\xBF" + kHandEdited, tree).Any());

  const RegistryKey* key = tree.Find(kExample);
  ASSERT_NE(key, nullptr);
  EXPECT_EQ(key->Name(), "Example");                      // the first spelling is kept
  EXPECT_EQ(key->FindValue("Count")->data, Dword(0x20));  // the later line wins
  EXPECT_EQ(key->FindValue("Name")->data, Text("Příliš \"žluťoučký\""_cp));
  EXPECT_EQ(key->FindValue("Blob")->data, "\x01\x02\x03");
  EXPECT_EQ(key->FindValue("Blob")->type, REG_BINARY);
  EXPECT_EQ(key->FindValue("Gone"), nullptr);
  // Removing Old also removed its subkey Deep, which was added earlier in the file.
  EXPECT_EQ(tree.Find({"HKEY_CURRENT_USER", "Software", "Old"}), nullptr);
  // The root takes its canonical capitals even though the file spells it in lower case.
  EXPECT_EQ(tree.Roots().front().Name(), "HKEY_CURRENT_USER");
}

// The same text in UTF-16 from the registry editor, or with old Mac line
// ends, is the same settings.
TEST(RegFileFormat, ReadsUtf16AndEveryLineEndAlike) {
  RegistryTree expected;
  ASSERT_FALSE(ParseRegFile(kHandEdited, expected).Any());
  const std::string lf = Replaced(kHandEdited, "\r\n", "\n");
  // cr goes through lf, so every line end becomes a lone CR and no CR LF remains.
  const std::string cr = Replaced(lf, "\n", "\r");
  const struct {
    const char* what;
    std::string text;
  } cases[] = {
      {"UTF-8, LF", lf},
      {"UTF-8, CR", cr},
      {"UTF-8, CR and LF mixed", Replaced(kHandEdited, "\"\r\n\"", "\"\r\"")},
      {"UTF-16LE, CR LF", Utf16Le(kHandEdited)},
      {"UTF-16LE, CR", Utf16Le(cr)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RegistryTree tree;
    const RegFileDamage damage = ParseRegFile(c.text, tree);
    // Printing damage.lines shows which lines a failing case rejected.
    EXPECT_FALSE(damage.Any()) << ::testing::PrintToString(damage.lines);
    EXPECT_TRUE(tree == expected);
  }
}

// What is not a character in UTF-16 costs its own line only.
TEST(RegFileFormat, BrokenUtf16CostsOnlyItsLine) {
  const std::string head = Utf16Le("Windows Registry Editor Version 5.00\r\n[HKEY_CURRENT_USER\\A]\r\n\"v\"=\"");
  const std::string lone = std::string("\x00\xD8", 2);  // half of a pair
  // substr(2) drops the second byte-order mark, so tail continues straight after head.
  const std::string tail = Utf16Le("\"\r\n\"w\"=dword:00000002\r\n").substr(2);
  for (const std::string& text : {head + lone + tail, head + tail + "\x41"}) {
    RegistryTree tree;
    const RegFileDamage damage = ParseRegFile(text, tree);
    const RegistryKey* key = tree.Find({"HKEY_CURRENT_USER", "A"});
    ASSERT_NE(key, nullptr);
    EXPECT_NE(key->FindValue("w"), nullptr);
    // Only the second text has an odd length, which tells the two cases apart.
    if (text.size() % 2 == 0) {
      EXPECT_EQ(damage.lines, std::vector<int>{3});
      EXPECT_EQ(key->FindValue("v"), nullptr);
    } else {
      EXPECT_EQ(damage.lines, std::vector<int>{5});  // the odd byte at the end
    }
  }
}

TEST(RegFileFormat, EmptyTextIsAnEmptyRegistry) {
  // Empty text, blank lines alone, and the three leading bytes alone give no damage and no keys,
  // not even a missing header.
  for (const char* text : {"", "\n\n", "\xEF\xBB\xBF"}) {
    RegistryTree tree;
    EXPECT_FALSE(ParseRegFile(text, tree).Any());
    EXPECT_TRUE(tree.IsEmpty());
  }
}

// Each case stands between two good sections: whatever it breaks, the
// values around it stay.
TEST(RegFileFormat, SkipsUnreadableLinesAndKeepsEverythingElse) {
  struct Case {
    std::string bad;
    std::vector<int> lines;
  };
  const Case cases[] = {
      {"[HKEY_NOWHERE\\A]\n\"lost\"=dword:1", {4, 5}},  // its values have no key to go to
      {"[HKEY_CURRENT_USER\\\\A]", {4}},
      {"[HKEY_CURRENT_USER\\A", {4}},
      {"[-HKEY_CURRENT_USER\\Gone]\n\"v\"=dword:1", {5}},
      {"\"v\"=\"open", {4}},
      {"\"v\"=\"bad \\n escape\"", {4}},
      {"\"v\"=\"text\" tail", {4}},
      {"\"v\"=\"\xC3\"", {4}},  // broken UTF-8
      {"\"v\"=\"日本\"", {4}},  // outside the code page
      {"\"Symbol\"=dword:zz", {4}},
      {"\"v\"=dword:123456789", {4}},
      {"\"v\"=dword:", {4}},
      {"\"v\"=hex:1g", {4}},
      {"\"v\"=hex:100", {4}},
      {"\"v\"=hex(1:61", {4}},
      {"\"v\"\n\"w\"=\n v=\"x\"", {4, 5, 6}},
      {"\"v\"=hex:61,\\\n  62,\\\n  100", {4}},  // one value over three lines
      {"\"v\"=hex:61,\\", {4}},                  // the next line cannot continue it
      {"REGEDIT4", {4}},
      {DeepSection(kMaxKeyDepth + 1), {4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bad);
    const std::string text =
        "Windows Registry Editor Version 5.00\n[HKEY_CURRENT_USER\\A]\n"
        "\"before\"=dword:1\n" +
        c.bad + "\n[HKEY_CURRENT_USER\\B]\n\"after\"=dword:2\n";
    RegistryTree tree;
    const RegFileDamage damage = ParseRegFile(text, tree);
    EXPECT_EQ(damage.header, RegFileDamage::Header::kFine);
    EXPECT_EQ(damage.lines, c.lines);
    EXPECT_EQ(damage.lineCount, static_cast<int>(c.lines.size()));
    ASSERT_NE(tree.Find({"HKEY_CURRENT_USER", "A"}), nullptr);
    EXPECT_EQ(tree.Find({"HKEY_CURRENT_USER", "A"})->FindValue("before")->data, Dword(1));
    ASSERT_NE(tree.Find({"HKEY_CURRENT_USER", "B"}), nullptr);
    EXPECT_EQ(tree.Find({"HKEY_CURRENT_USER", "B"})->FindValue("after")->data, Dword(2));
    // No case may leave a v value in A, whether from a bad line or from one read only in part.
    EXPECT_EQ(tree.Find({"HKEY_CURRENT_USER", "A"})->FindValue("v"), nullptr);
  }
}

TEST(RegFileFormat, AFileWithoutItsHeaderOrCutShortKeepsWhatCanBeRead) {
  using Header = RegFileDamage::Header;
  struct Case {
    std::string text;
    Header header;
    int headerLine;
    std::vector<int> lines;
  };
  const std::string body = "[HKEY_CURRENT_USER\\A]\n\"v\"=dword:00000007\n";
  const Case cases[] = {
      {"REGEDIT4\n\n" + body, Header::kWrong, 1, {}},
      {body, Header::kMissing, 1, {}},
      {"\n" + body, Header::kMissing, 2, {}},
      {"[HKEY_NOWHERE]\n" + body, Header::kMissing, 1, {1}},
      {"Windows Registry Editor Version 5.00\n" + body + "\"Template\"=\"AAaa", Header::kFine, 0, {4}},
      {"Windows Registry Editor Version 5.00\n" + body + "\"Bar\"=dwo", Header::kFine, 0, {4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    RegistryTree tree;
    const RegFileDamage damage = ParseRegFile(c.text, tree);
    EXPECT_TRUE(damage.Any());
    EXPECT_EQ(damage.header, c.header);
    EXPECT_EQ(damage.headerLine, c.headerLine);
    EXPECT_EQ(damage.lines, c.lines);
    ASSERT_NE(tree.Find({"HKEY_CURRENT_USER", "A"}), nullptr);
    EXPECT_EQ(tree.Find({"HKEY_CURRENT_USER", "A"})->FindValue("v")->data, Dword(7));
  }
}

TEST(RegFileFormat, NamesTheFirstTenUnreadableLinesAndCountsTheRest) {
  std::string text = "Windows Registry Editor Version 5.00\n[HKEY_CURRENT_USER\\A]\n";
  // Each pair adds one bad line and one good line, so the bad lines are 3, 5, 7 and so on up to
  // 51.
  for (int i = 0; i < 25; ++i) text += "\"v\"=dword:zz\n\"w\"=dword:00000001\n";
  RegistryTree tree;
  const RegFileDamage damage = ParseRegFile(text, tree);
  // Only the first ten line numbers are listed, while lineCount counts all 25.
  EXPECT_EQ(damage.lines, (std::vector<int>{3, 5, 7, 9, 11, 13, 15, 17, 19, 21}));
  EXPECT_EQ(damage.lineCount, 25);
}

// 1,000,000 levels were once a crash, and a few thousand made a writer
// repeat every path prefix.
TEST(RegFileFormat, KeyPathsAreBoundedInDepthAndWrittenOnce) {
  RegistryTree tree;
  const RegFileDamage damage =
      ParseRegFile(std::string(kRegFileHeader) + "\n" + DeepSection(1000000) + "\n\"v\"=dword:1\n", tree);
  EXPECT_EQ(damage.lines, (std::vector<int>{2, 3}));
  EXPECT_TRUE(tree.IsEmpty());

  // The deepest path allowed, with long names: written as one section.
  std::string text = std::string(kRegFileHeader) + "\n\n[HKEY_CURRENT_USER";
  // kMaxKeyDepth names of 100 letters each, cycling from a to z, make one very long section line.
  for (std::size_t i = 0; i < kMaxKeyDepth; ++i) text += "\\" + std::string(100, 'a' + i % 26);
  text += "]\n\"v\"=dword:00000001\n\n";
  RegistryTree deep;
  ASSERT_FALSE(ParseRegFile(text, deep).Any());
  // Matching the whole output with the input shows the key is written as one section, and that no
  // ancestor gets a section, since each ancestor has a subkey and no values.
  EXPECT_EQ(FormatRegFile(deep), text);
}

TEST(RegFileFormat, NamesMustFitOnOneLineInUtf8) {
  // Quotes and backslashes are accepted because they can be escaped. Line breaks are refused, as
  // is a byte that cannot be carried into UTF-8 text.
  EXPECT_TRUE(IsStorableName(Bytes("Šablona \"1\"\\x"_cp)));
  // The empty name is the default value, written as @.
  EXPECT_TRUE(IsStorableName(""));
  EXPECT_FALSE(IsStorableName("a\nb"));
  EXPECT_FALSE(IsStorableName("a\rb"));
  EXPECT_FALSE(IsStorableName("\x98"));
}
