#include <gtest/gtest.h>

#include <sstream>

#include "platform/registry/RegFileFormat.h"
#include "platform/registry/Registry.h"
#include "platform/text/CString.h"

namespace {

const KeyPath kExample = {"HKEY_CURRENT_USER", "Software", "Example"};

std::string Bytes(const CString& s) { return s.Bytes(); }
std::string Text(const CString& s) { return s.Bytes() + '\0'; }

std::string Dword(std::uint32_t n) {
  return {static_cast<char>(n & 0xFF), static_cast<char>((n >> 8) & 0xFF),
          static_cast<char>((n >> 16) & 0xFF), static_cast<char>(n >> 24)};
}

}  // namespace

TEST(RegFileFormat, WritesEveryKeyAsASectionWithPlainValues) {
  RegistryTree tree;
  RegistryKey& key = tree.Create(kExample);
  key.SetValue("Count", REG_DWORD, Dword(10));
  key.SetValue("Name", REG_SZ, Text("say \"hi\" to C:\\Temp"_cp));
  key.SetValue("Czech", REG_SZ, Text("Šablona žluťoučká"_cp));
  key.SetValue("", REG_SZ, Text("default"_cp));
  tree.Create({"HKEY_CURRENT_USER", "Software", "Empty"});

  EXPECT_EQ(FormatRegFile(tree),
            "Windows Registry Editor Version 5.00\n"
            "\n"
            "[HKEY_CURRENT_USER\\Software]\n"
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
    EXPECT_NE(text.find("\n" + c.line + "\n"), std::string::npos) << text;

    RegistryTree back;
    ASSERT_TRUE(ParseRegFile(text, back));
    const RegistryValue* value = back.Find(kExample)->FindValue("v");
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->type, c.type);
    EXPECT_EQ(value->data, c.data);
  }
}

TEST(RegFileFormat, LongHexDataIsWrappedOnShortLines) {
  std::string data;
  for (int i = 0; i < 300; ++i) data += static_cast<char>(i);
  RegistryTree tree;
  tree.Create(kExample).SetValue("Blob", REG_BINARY, data);
  const std::string text = FormatRegFile(tree);

  std::istringstream lines(text);
  int continued = 0;
  for (std::string line; std::getline(lines, line);) {
    EXPECT_LE(line.size(), 80u) << line;
    if (!line.empty() && line.back() == '\\') ++continued;
  }
  EXPECT_GT(continued, 5);

  RegistryTree back;
  ASSERT_TRUE(ParseRegFile(text, back));
  EXPECT_EQ(back.Find(kExample)->FindValue("Blob")->data, data);
}

TEST(RegFileFormat, ReadsAFileEditedByHand) {
  const std::string text =
      "\xEF\xBB\xBFWindows Registry Editor Version 5.00\r\n"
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
  RegistryTree tree;
  ASSERT_TRUE(ParseRegFile(text, tree));

  const RegistryKey* key = tree.Find(kExample);
  ASSERT_NE(key, nullptr);
  EXPECT_EQ(key->name, "Example");                        // the first spelling is kept
  EXPECT_EQ(key->FindValue("Count")->data, Dword(0x20));  // the later line wins
  EXPECT_EQ(key->FindValue("Name")->data, Text("Příliš \"žluťoučký\""_cp));
  EXPECT_EQ(key->FindValue("Blob")->data, "\x01\x02\x03");
  EXPECT_EQ(key->FindValue("Blob")->type, REG_BINARY);
  EXPECT_EQ(key->FindValue("Gone"), nullptr);
  EXPECT_EQ(tree.Find({"HKEY_CURRENT_USER", "Software", "Old"}), nullptr);
  EXPECT_EQ(tree.Roots().front().name, "HKEY_CURRENT_USER");
}

TEST(RegFileFormat, EmptyTextIsAnEmptyRegistry) {
  for (const char* text : {"", "\n\n", "\xEF\xBB\xBF"}) {
    RegistryTree tree;
    EXPECT_TRUE(ParseRegFile(text, tree));
    EXPECT_TRUE(tree.IsEmpty());
  }
}

TEST(RegFileFormat, RejectsMalformedTextAndNamesTheLine) {
  const std::string header = "Windows Registry Editor Version 5.00\n[HKEY_CURRENT_USER\\A]\n";
  struct Case {
    std::string text;
    int line;
  };
  const Case cases[] = {
      {"REGEDIT4\n", 1},
      {"Windows Registry Editor Version 5.00\n\"v\"=dword:1\n", 2},  // value before any key
      {"Windows Registry Editor Version 5.00\n[HKEY_NOWHERE\\A]\n", 2},
      {"Windows Registry Editor Version 5.00\n[HKEY_CURRENT_USER\\\\A]\n", 2},
      {"Windows Registry Editor Version 5.00\n[HKEY_CURRENT_USER\\A\n", 2},
      {header + "\"v\"=\"open\n", 3},
      {header + "\"v\"=\"bad \\n escape\"\n", 3},
      {header + "\"v\"=\"text\" tail\n", 3},
      {header + "\"v\"=\"\xC3\"\n", 3},  // broken UTF-8
      {header + "\"v\"=\"日本\"\n", 3},  // outside the code page
      {header + "\"v\"=dword:123456789\n", 3},
      {header + "\"v\"=dword:\n", 3},
      {header + "\"v\"=hex:1g\n", 3},
      {header + "\"v\"=hex:100\n", 3},
      {header + "\"v\"=hex(1:61\n", 3},
      {header + "\"v\"=hex:61,\\", 3},  // continuation at the end of the file
      {header + "\"v\"\n", 3},
      {header + "v=\"x\"\n", 3},
      {header + "\"ok\"=dword:1\n[-HKEY_CURRENT_USER\\A]\n\"v\"=dword:1\n", 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    RegistryTree tree;
    int line = 0;
    EXPECT_FALSE(ParseRegFile(c.text, tree, &line));
    EXPECT_EQ(line, c.line);
  }
}

TEST(RegFileFormat, NamesMustFitOnOneLineInUtf8) {
  EXPECT_TRUE(IsStorableName(Bytes("Šablona \"1\"\\x"_cp)));
  EXPECT_TRUE(IsStorableName(""));
  EXPECT_FALSE(IsStorableName("a\nb"));
  EXPECT_FALSE(IsStorableName("a\rb"));
  EXPECT_FALSE(IsStorableName("\x98"));
}
