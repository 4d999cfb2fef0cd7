#include <gtest/gtest.h>

#include <ostream>

#include "settings/PersistedSettings.h"
#include "settings/RegistryRoutines.h"
#include "settings/SettingsKeys.h"
#include "tests/support/TempConfigHome.h"

namespace {

// Stands in for the dialog's members, starting at its constructor's values.
struct Options {
  UINT nCount = 1;
  UINT nLength = 7;
  int bUpper = 1;
  int bLower = 1;
  int bDigits = 1;
  int bSymbols = 1;
  int bBrackets = 0;
  int bSeparators = 0;
  CString strTemplate;
  CString strExcluded = "O0oYZyz";
  int bRandom = 0;

  PersistedSettings Members() {
    return {.nCount = nCount,
            .nLength = nLength,
            .bUpper = bUpper,
            .bLower = bLower,
            .bDigits = bDigits,
            .bSymbols = bSymbols,
            .bBrackets = bBrackets,
            .bSeparators = bSeparators,
            .strTemplate = strTemplate,
            .strExcluded = strExcluded,
            .bRandom = bRandom};
  }
  bool operator==(const Options&) const = default;
  friend void PrintTo(const Options& o, std::ostream* out) {
    *out << "{" << o.nCount << ", " << o.nLength << ", " << o.bUpper << o.bLower << o.bDigits
         << o.bSymbols << o.bBrackets << o.bSeparators << ", \"" << o.strTemplate.ToUtf8()
         << "\", \"" << o.strExcluded.ToUtf8() << "\", " << o.bRandom << "}";
  }
};

Options Changed() {
  Options o;
  o.nCount = 500;
  o.nLength = 0;
  o.bUpper = 0;
  o.bLower = 0;
  o.bDigits = 0;
  o.bSymbols = 0;
  o.bBrackets = 1;
  o.bSeparators = 1;
  o.strTemplate = "\"Heslo\" AAaa-DD.MM.YYYY (žluťoučký kůň)"_cp;
  o.strExcluded = "ĚŠČŘŽ\"\\"_cp;
  o.bRandom = 1;
  return o;
}

Options Loaded() {
  Options o;
  LoadSettings(o.Members());
  return o;
}

using PersistedSettingsTest = TempConfigHome;

}  // namespace

TEST_F(PersistedSettingsTest, TheKeysAreTheProgramsOwn) {
  EXPECT_EQ(g_strRegKey, "Software\\Orvanek\\Quilra");
  EXPECT_EQ(g_strSettingsKey, "Software\\Orvanek\\Quilra\\Settings");
}

TEST_F(PersistedSettingsTest, AFirstStartKeepsTheDefaultsAndClosingWritesAllElevenValues) {
  EXPECT_EQ(Loaded(), Options());
  EXPECT_FALSE(std::filesystem::exists(FilePath())) << "loading writes nothing";

  Options defaults;
  SaveSettings(defaults.Members());
  EXPECT_EQ(ReadFile(),
            "Windows Registry Editor Version 5.00\n"
            "\n"
            "[HKEY_CURRENT_USER\\Software]\n"
            "\n"
            "[HKEY_CURRENT_USER\\Software\\Orvanek]\n"
            "\n"
            "[HKEY_CURRENT_USER\\Software\\Orvanek\\Quilra]\n"
            "\n"
            "[HKEY_CURRENT_USER\\Software\\Orvanek\\Quilra\\Settings]\n"
            "\"PasswCnt\"=dword:00000001\n"
            "\"CharCnt\"=dword:00000007\n"
            "\"Big\"=dword:00000001\n"
            "\"Small\"=dword:00000001\n"
            "\"Number\"=dword:00000001\n"
            "\"Symbol\"=dword:00000001\n"
            "\"Bar\"=dword:00000000\n"
            "\"Separator\"=dword:00000000\n"
            "\"Template\"=\"\"\n"
            "\"NoGenChars\"=\"O0oYZyz\"\n"
            "\"GenRandom\"=dword:00000000\n"
            "\n");
  EXPECT_EQ(Loaded(), Options());
}

TEST_F(PersistedSettingsTest, EveryOptionSurvivesARestart) {
  Options before = Changed();
  SaveSettings(before.Members());
  EXPECT_NE(ReadFile().find("\"Template\"=\"\\\"Heslo\\\" AAaa-DD.MM.YYYY (žluťoučký kůň)\"\n"),
            std::string::npos)
      << ReadFile();
  EXPECT_EQ(Loaded(), before);
}

TEST_F(PersistedSettingsTest, AMissingValueLeavesOnlyItsMemberAtItsDefault) {
  struct Row {
    const char* name;
    void (*toDefault)(Options&);
  };
  static const Row rows[] = {
      {"PasswCnt", [](Options& o) { o.nCount = Options().nCount; }},
      {"CharCnt", [](Options& o) { o.nLength = Options().nLength; }},
      {"Big", [](Options& o) { o.bUpper = Options().bUpper; }},
      {"Small", [](Options& o) { o.bLower = Options().bLower; }},
      {"Number", [](Options& o) { o.bDigits = Options().bDigits; }},
      {"Symbol", [](Options& o) { o.bSymbols = Options().bSymbols; }},
      {"Bar", [](Options& o) { o.bBrackets = Options().bBrackets; }},
      {"Separator", [](Options& o) { o.bSeparators = Options().bSeparators; }},
      {"Template", [](Options& o) { o.strTemplate = Options().strTemplate; }},
      {"NoGenChars", [](Options& o) { o.strExcluded = Options().strExcluded; }},
      {"GenRandom", [](Options& o) { o.bRandom = Options().bRandom; }},
  };
  Options saved = Changed();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    SaveSettings(saved.Members());
    ASSERT_TRUE(DeleteRegValue(HKEY_CURRENT_USER, g_strSettingsKey, row.name));
    Options expected = saved;
    row.toDefault(expected);
    EXPECT_EQ(Loaded(), expected);
  }
}

TEST_F(PersistedSettingsTest, StoredNumbersAreTakenAsTheyAre) {
  Options saved;
  SaveSettings(saved.Members());
  ASSERT_TRUE(WriteRegDword(HKEY_CURRENT_USER, g_strSettingsKey, "Big", 7));
  ASSERT_TRUE(WriteRegDword(HKEY_CURRENT_USER, g_strSettingsKey, "Bar", 0xFFFFFFFF));
  ASSERT_TRUE(WriteRegDword(HKEY_CURRENT_USER, g_strSettingsKey, "PasswCnt", 0));
  ASSERT_TRUE(
      WriteRegString(HKEY_CURRENT_USER, g_strSettingsKey, "CharCnt", "5"));  // a text of 2 bytes
  const Options loaded = Loaded();
  EXPECT_EQ(loaded.bUpper, 7);
  EXPECT_EQ(loaded.bBrackets, -1);
  EXPECT_EQ(loaded.nCount, 0u);
  EXPECT_EQ(loaded.nLength, 0x35u);
}

TEST_F(PersistedSettingsTest, ATemplateTooLongToReadIsSavedButNotRestored) {
  Options saved = Changed();
  saved.strTemplate = CString('A', 2048);
  SaveSettings(saved.Members());
  EXPECT_TRUE(RegKeyExists(HKEY_CURRENT_USER, g_strSettingsKey));

  Options expected = saved;
  expected.strTemplate = "";
  EXPECT_EQ(Loaded(), expected);

  saved.strTemplate = CString('A', 2047);
  SaveSettings(saved.Members());
  EXPECT_EQ(Loaded(), saved);
}

TEST_F(PersistedSettingsTest, AnUnreadableFileGivesTheDefaultsAndIsKeptOnSave) {
  WriteFile(
      "Windows Registry Editor Version "
      "5.00\n[HKEY_CURRENT_USER\\Software\\Orvanek\\Quilra\\Settings]\n\"PasswCnt\"=dword:zz\n");
  EXPECT_EQ(Loaded(), Options());

  Options changed = Changed();
  SaveSettings(changed.Members());
  EXPECT_EQ(Loaded(), changed);
  int copies = 0;
  for (const auto& entry : std::filesystem::directory_iterator(FilePath().parent_path()))
    copies += entry.path().filename().string().starts_with("registry.reg.corrupt-");
  EXPECT_EQ(copies, 1);
}
