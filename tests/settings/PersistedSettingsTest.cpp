#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <random>
#include <string>
#include <thread>

#include "generator/BatchDefaults.h"
#include "settings/PersistedSettings.h"
#include "settings/RegistryRoutines.h"
#include "settings/SettingsKeys.h"
#include "tests/support/TempConfigHome.h"

namespace {

// Stands in for the dialog's members, starting at its constructor's values.
struct Options {
  UINT nCount = quilra::kDefaultCount;
  UINT nLength = quilra::kDefaultLength;
  int bUpper = quilra::DefaultClassFlag(quilra::kUpperCase);
  int bLower = quilra::DefaultClassFlag(quilra::kLowerCase);
  int bDigits = quilra::DefaultClassFlag(quilra::kDigit);
  int bSymbols = quilra::DefaultClassFlag(quilra::kSymbol);
  int bBrackets = quilra::DefaultClassFlag(quilra::kBracket);
  int bSeparators = quilra::DefaultClassFlag(quilra::kSeparator);
  CString strTemplate;
  CString strExcluded = quilra::kDefaultExcluded;
  int bRandom = 0;
  DWORD dwRandomSource = 0;

  PersistedSettings Members() {
    return {.nCount = nCount,
            .nLength = nLength,
            .classes = {&bUpper, &bLower, &bDigits, &bSymbols, &bBrackets, &bSeparators},
            .strTemplate = strTemplate,
            .strExcluded = strExcluded,
            .bRandom = bRandom,
            .dwRandomSource = dwRandomSource};
  }
  bool operator==(const Options&) const = default;
  friend void PrintTo(const Options& o, std::ostream* out) {
    *out << "{" << o.nCount << ", " << o.nLength << ", " << o.bUpper << o.bLower << o.bDigits << o.bSymbols
         << o.bBrackets << o.bSeparators << ", \"" << o.strTemplate.ToUtf8() << "\", \"" << o.strExcluded.ToUtf8()
         << "\", " << o.bRandom << ", " << o.dwRandomSource << "}";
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

// The file a save of the defaults writes: the eleven values and no other.
const std::string kDefaultsFile =
    "Windows Registry Editor Version 5.00\n"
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
    "\n";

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
  EXPECT_EQ(ReadFile(), kDefaultsFile);
  EXPECT_EQ(Loaded(), Options());
}

TEST_F(PersistedSettingsTest, EveryOptionSurvivesARestart) {
  Options before = Changed();
  SaveSettings(before.Members());
  EXPECT_NE(ReadFile().find("\"Template\"=\"\\\"Heslo\\\" AAaa-DD.MM.YYYY (žluťoučký kůň)\"\n"), std::string::npos)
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
  ASSERT_TRUE(WriteRegString(HKEY_CURRENT_USER, g_strSettingsKey, "CharCnt", "5"));  // a text of 2 bytes
  const Options loaded = Loaded();
  EXPECT_EQ(loaded.bUpper, 7);
  EXPECT_EQ(loaded.bBrackets, -1);
  EXPECT_EQ(loaded.nCount, 0u);
  EXPECT_EQ(loaded.nLength, 0x35u);
}

TEST_F(PersistedSettingsTest, ATemplateOfAnyLengthComesBack) {
  for (int length : {2047, 2048, 100000}) {
    SCOPED_TRACE(length);
    Options saved = Changed();
    saved.strTemplate = CString('A', length);
    SaveSettings(saved.Members());
    EXPECT_EQ(Loaded(), saved);
  }
}

// A value stored in a form its member cannot take in is kept through a load
// and a save, unless the user changed the member in between.
TEST_F(PersistedSettingsTest, AStoredValueThatCannotBeReadIsNotOverwrittenUnlessChanged) {
  Options saved = Changed();
  SaveSettings(saved.Members());
  const std::string eightBytes("\x01\x02\x03\x04\x05\x06\x07\x08", 8);
  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, g_strSettingsKey, 0, KEY_ALL_ACCESS, &key), ERROR_SUCCESS);
  ASSERT_EQ(RegSetValueExA(key, "CharCnt", 0, REG_BINARY, reinterpret_cast<const BYTE*>(eightBytes.data()), 8),
            ERROR_SUCCESS);
  RegCloseKey(key);
  const auto stored = [] {
    HKEY settings = nullptr;
    std::string data(16, '\0');
    DWORD size = 16;
    RegOpenKeyExA(HKEY_CURRENT_USER, g_strSettingsKey, 0, KEY_READ, &settings);
    RegQueryValueExA(settings, "CharCnt", nullptr, nullptr, reinterpret_cast<BYTE*>(data.data()), &size);
    RegCloseKey(settings);
    return data.substr(0, size);
  };

  Options o;
  const SettingsLoad load = LoadSettings(o.Members());
  EXPECT_EQ(o.nLength, 7u) << "the member keeps its default";
  o.nCount = 3;
  SaveSettings(o.Members(), load);
  EXPECT_EQ(stored(), eightBytes);
  EXPECT_EQ(Loaded().nCount, 3u) << "the rest is saved";

  o.nLength = 12;
  SaveSettings(o.Members(), load);
  EXPECT_EQ(Loaded().nLength, 12u) << "a changed member is saved";
}

// "RandomSource" has no control, so a load and a save give it back as the
// file held it, where it stood, and a file without it stays without it.
TEST_F(PersistedSettingsTest, RandomSourceIsKeptAsStoredAndWrittenOnlyIfTheFileHeldIt) {
  struct Case {
    const char* what;
    std::string line;  // none when empty
    bool first;        // before the eleven rather than after them
    DWORD loaded;
  };
  const Case cases[] = {
      {"absent", "", false, 0},
      {"the system's source", "\"RandomSource\"=dword:00000001\n", false, 1},
      {"the classic source", "\"RandomSource\"=dword:00000000\n", false, 0},
      {"a later version's number", "\"RandomSource\"=dword:0000002a\n", false, 42},
      {"first in the key", "\"RandomSource\"=dword:00000001\n", true, 1},
      {"too long to be a number", "\"RandomSource\"=hex:01,02,03,04,05,06,07,08\n", false, 0},
  };
  const std::string count = "\"PasswCnt\"=dword:00000001\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string stored = kDefaultsFile;
    stored.insert(c.first ? stored.find(count) : stored.size() - 1, c.line);
    WriteFile(stored);

    Options o;
    const SettingsLoad load = LoadSettings(o.Members());
    EXPECT_EQ(o.dwRandomSource, c.loaded);
    o.nCount = 3;
    SaveSettings(o.Members(), load);
    std::string expected = stored;
    expected.replace(expected.find(count), count.size(), "\"PasswCnt\"=dword:00000003\n");
    EXPECT_EQ(ReadFile(), expected);
  }
}

// Damage as a crash, a disk or a hand edit leaves it.
TEST_F(PersistedSettingsTest, AnUnreadableLineCostsOnlyItsOwnValue) {
  struct Case {
    const char* what;
    std::function<std::string(const std::string&)> damage;
    std::function<void(Options&)> lost;
  };
  const auto replace = [](std::string text, const std::string& from, const std::string& to) {
    return text.replace(text.find(from), from.size(), to);
  };
  const Case cases[] = {
      {"a bad number",
       [&](const std::string& text) { return replace(text, "\"Symbol\"=dword:00000000", "\"Symbol\"=dword:zz"); },
       [](Options& o) { o.bSymbols = Options().bSymbols; }},
      {"an old header",
       [&](const std::string& text) { return replace(text, "Windows Registry Editor Version 5.00", "REGEDIT4"); },
       [](Options&) {}},
      {"a file cut short", [](const std::string& text) { return text.substr(0, text.find("\"NoGenChars\"") + 16); },
       [](Options& o) {
         o.strExcluded = Options().strExcluded;
         o.bRandom = Options().bRandom;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(FilePath());
    Options saved = Changed();
    SaveSettings(saved.Members());
    WriteFile(c.damage(ReadFile()));

    ::testing::internal::CaptureStderr();
    Options expected = saved;
    c.lost(expected);
    Options loaded;
    const SettingsLoad load = LoadSettings(loaded.Members());
    EXPECT_EQ(loaded, expected);
    SaveSettings(loaded.Members(), load);
    const std::string report = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 1) << report;
    EXPECT_NE(report.find(FilePath().string() + ":"), std::string::npos) << report;
    EXPECT_EQ(Loaded(), expected);
  }
  int copies = 0;
  for (const auto& entry : std::filesystem::directory_iterator(FilePath().parent_path()))
    copies += entry.path().filename().string().starts_with("registry.reg.corrupt-");
  EXPECT_EQ(copies, 3) << "each damaged file is kept aside before it is replaced";
}

// Files that once took minutes or crashed: the settings neither suffer nor
// lose the rest.
TEST_F(PersistedSettingsTest, AHugeOrDeepFileKeepsTheSettingsAndEverythingElse) {
  Options saved = Changed();
  SaveSettings(saved.Members());
  std::string text = ReadFile() + "[HKEY_CURRENT_USER\\Software\\Other]\n";
  for (int i = 0; i < 100000; ++i) text += "\"Value" + std::to_string(i) + "\"=dword:0000002a\n";
  text += "\n[HKEY_CURRENT_USER";
  for (int i = 0; i < 1000000; ++i) text += "\\k";
  text += "]\n";
  WriteFile(text);

  ::testing::internal::CaptureStderr();
  Options loaded;
  const SettingsLoad load = LoadSettings(loaded.Members());
  EXPECT_EQ(loaded, saved);
  loaded.nCount = 77;
  SaveSettings(loaded.Members(), load);
  ::testing::internal::GetCapturedStderr();

  saved.nCount = 77;
  EXPECT_EQ(Loaded(), saved);
  const std::string after = ReadFile();
  EXPECT_NE(after.find("\"Value99999\"=dword:0000002a\n"), std::string::npos);
  EXPECT_LT(after.size(), text.size()) << "only the path too deep to keep is gone";
}

// The eleven values are one replacement of the file: a save killed at any
// moment leaves all of them as they were or all as they were to be.
TEST_F(PersistedSettingsTest, ASaveKilledAtAnyMomentLeavesAllOldOrAllNewValues) {
  constexpr int kRounds = 40;
  std::mt19937 random(20261217);
  UINT last = 0;
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE(round);
    int out[2];
    ASSERT_EQ(::pipe(out), 0);
    const std::string first = std::to_string(last + 1);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::dup2(out[1], STDOUT_FILENO);
      ::close(out[0]);
      ::close(out[1]);
      ::execl(QUILRA_SAVE_LOOP, QUILRA_SAVE_LOOP, kFolder, first.c_str(), nullptr);
      ::_exit(127);
    }
    ::close(out[1]);
    char ch;
    ASSERT_EQ(::read(out[0], &ch, 1), 1) << "the writer never finished a first save";
    ::close(out[0]);
    std::this_thread::sleep_for(std::chrono::microseconds(random() % 4000));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "writer failed: " << status;

    const Options loaded = Loaded();
    const UINT n = loaded.nCount;
    const int flag = static_cast<int>(n);
    const CString text(std::to_string(n));
    Options expected{n, n, flag, flag, flag, flag, flag, flag, text, text, flag};
    ASSERT_EQ(loaded, expected);
    EXPECT_GT(n, last);
    last = n;
  }
}
