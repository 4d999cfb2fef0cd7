/*
 * Tests loading and saving the program's settings, which are kept as registry-style values in a
 * file under a temporary config home. It covers defaults that stay when nothing is stored, options
 * that survive a restart, and missing, odd or damaged values that cost only their own member. It
 * also checks that values with no control, or that the file held in a form a member cannot take,
 * are carried through. LoadSettings fills a PersistedSettings in place and returns a SettingsLoad,
 * and handing that back to SaveSettings lets the save keep what the load found, so a load of the
 * file comes before such a save. Other tests edit the file text or values directly, feed huge or
 * deeply nested files, and kill a writing process partway through a save.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <thread>

#include "generator/BatchDefaults.h"
#include "settings/PersistedSettings.h"
#include "settings/RegistryRoutines.h"
#include "settings/SettingsKeys.h"
#include "tests/support/SettingsFileText.h"
#include "tests/support/TempConfigHome.h"

namespace {

// The dialog's constructor values: what its members hold before the load.
quilra::PersistedSettings Defaults() {
  // Class flags are indexed from kFirstClass, so classes[0] holds the first class.
  quilra::PersistedSettings o;
  o.count = quilra::kDefaultCount;
  o.length = quilra::kDefaultLength;
  for (int cls = quilra::kFirstClass; cls <= quilra::kLastClass; ++cls)
    o.classes[static_cast<std::size_t>(cls - quilra::kFirstClass)] = quilra::DefaultClassFlag(cls);
  o.excluded = quilra::kDefaultExcluded;
  return o;
}

// Sets each of the eleven saved values. The template and the excluded text hold quotes, a
// backslash and accented letters, which the file must escape and give back.
quilra::PersistedSettings Changed() {
  quilra::PersistedSettings o = Defaults();
  o.count = 500;
  o.length = 0;
  o.classes = {0, 0, 0, 0, 1, 1};
  o.templateText = "\"Heslo\" AAaa-DD.MM.YYYY (žluťoučký kůň)"_cp;
  o.excluded = "ĚŠČŘŽ\"\\"_cp;
  o.mouseGeneration = 1;
  return o;
}

// Loads over the defaults, so a value the file lacks keeps its default.
quilra::PersistedSettings Loaded() {
  quilra::PersistedSettings o = Defaults();
  quilra::LoadSettings(o);
  return o;
}

using PersistedSettingsTest = TempConfigHome;

// The file a save of the defaults writes: the eleven values and no other.
const std::string kDefaultsFile = ElevenValues(1) + "\n";

}  // namespace

namespace quilra {

// Lets gtest print the settings in failure messages. Texts are shown as UTF-8, and an unset
// optional prints as "none".
static void PrintTo(const PersistedSettings& o, std::ostream* out) {
  *out << "{" << o.count << ", " << o.length << ", ";
  for (int flag : o.classes) *out << flag;
  *out << ", \"" << o.templateText.ToUtf8() << "\", \"" << o.excluded.ToUtf8() << "\", " << o.mouseGeneration << ", ";
  for (const std::optional<DWORD>& chosen : {o.randomSource, o.everyClass, o.clipboardSeconds}) {
    if (chosen) *out << *chosen;
    else *out << "none";
    *out << (&chosen == &o.clipboardSeconds ? "" : ", ");
  }
  *out << "}";
}

}  // namespace quilra

TEST_F(PersistedSettingsTest, TheKeysAreTheProgramsOwn) {
  EXPECT_EQ(g_strRegKey, "Software\\Orvanek\\Quilra");
  EXPECT_EQ(g_strSettingsKey, "Software\\Orvanek\\Quilra\\Settings");
}

TEST_F(PersistedSettingsTest, AFirstStartKeepsTheDefaultsAndClosingWritesAllElevenValues) {
  // Loading with no file present changes nothing and creates no file.
  EXPECT_EQ(Loaded(), Defaults());
  EXPECT_FALSE(std::filesystem::exists(FilePath())) << "loading writes nothing";

  quilra::SaveSettings(Defaults());
  // A save of the defaults writes exactly the eleven-value file used as the base in later tests.
  EXPECT_EQ(ReadFile(), kDefaultsFile);
  EXPECT_EQ(Loaded(), Defaults());
}

TEST_F(PersistedSettingsTest, EveryOptionSurvivesARestart) {
  const quilra::PersistedSettings before = Changed();
  quilra::SaveSettings(before);
  // Inside the quoted value the template's own quotes are escaped with backslashes.
  EXPECT_NE(ReadFile().find("\"Template\"=\"\\\"Heslo\\\" AAaa-DD.MM.YYYY (žluťoučký kůň)\"\n"), std::string::npos)
      << ReadFile();
  EXPECT_EQ(Loaded(), before);
}

TEST_F(PersistedSettingsTest, AMissingValueLeavesOnlyItsMemberAtItsDefault) {
  struct Row {
    const char* name;
    void (*toDefault)(quilra::PersistedSettings&);
  };
  static const Row rows[] = {
      {"PasswCnt", [](quilra::PersistedSettings& o) { o.count = Defaults().count; }},
      {"CharCnt", [](quilra::PersistedSettings& o) { o.length = Defaults().length; }},
      {"Big", [](quilra::PersistedSettings& o) { o.classes[0] = Defaults().classes[0]; }},
      {"Small", [](quilra::PersistedSettings& o) { o.classes[1] = Defaults().classes[1]; }},
      {"Number", [](quilra::PersistedSettings& o) { o.classes[2] = Defaults().classes[2]; }},
      {"Symbol", [](quilra::PersistedSettings& o) { o.classes[3] = Defaults().classes[3]; }},
      {"Bar", [](quilra::PersistedSettings& o) { o.classes[4] = Defaults().classes[4]; }},
      {"Separator", [](quilra::PersistedSettings& o) { o.classes[5] = Defaults().classes[5]; }},
      {"Template", [](quilra::PersistedSettings& o) { o.templateText = Defaults().templateText; }},
      {"NoGenChars", [](quilra::PersistedSettings& o) { o.excluded = Defaults().excluded; }},
      {"GenRandom", [](quilra::PersistedSettings& o) { o.mouseGeneration = Defaults().mouseGeneration; }},
  };
  const quilra::PersistedSettings saved = Changed();
  // For each value: save Changed, delete that one value, and expect every member except the
  // matching one to come back as saved.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    quilra::SaveSettings(saved);
    ASSERT_TRUE(DeleteRegValue(HKEY_CURRENT_USER, g_strSettingsKey, row.name));
    quilra::PersistedSettings expected = saved;
    row.toDefault(expected);
    EXPECT_EQ(Loaded(), expected);
  }
}

// Stored numbers are taken without range checks. 7 stays 7, 0xFFFFFFFF in the int flag reads as
// -1, and a count of 0 is kept.
TEST_F(PersistedSettingsTest, StoredNumbersAreTakenAsTheyAre) {
  quilra::SaveSettings(Defaults());
  ASSERT_TRUE(WriteRegDword(HKEY_CURRENT_USER, g_strSettingsKey, "Big", 7));
  ASSERT_TRUE(WriteRegDword(HKEY_CURRENT_USER, g_strSettingsKey, "Bar", 0xFFFFFFFF));
  ASSERT_TRUE(WriteRegDword(HKEY_CURRENT_USER, g_strSettingsKey, "PasswCnt", 0));
  // A string where a number belongs is read as its raw bytes. '5' is 0x35 and the terminating zero
  // follows, giving 0x35.
  ASSERT_TRUE(WriteRegString(HKEY_CURRENT_USER, g_strSettingsKey, "CharCnt", "5"));  // a text of 2 bytes
  const quilra::PersistedSettings loaded = Loaded();
  EXPECT_EQ(loaded.classes[0], 7);
  EXPECT_EQ(loaded.classes[4], -1);
  EXPECT_EQ(loaded.count, 0u);
  EXPECT_EQ(loaded.length, 0x35u);
}

TEST_F(PersistedSettingsTest, ATemplateOfAnyLengthComesBack) {
  // The lengths fall on both sides of 2048, plus one far larger.
  for (int length : {2047, 2048, 100000}) {
    SCOPED_TRACE(length);
    quilra::PersistedSettings saved = Changed();
    saved.templateText = CString('A', length);
    quilra::SaveSettings(saved);
    EXPECT_EQ(Loaded(), saved);
  }
}

// A value stored in a form its member cannot take in is kept through a load
// and a save, unless the user changed the member in between.
TEST_F(PersistedSettingsTest, AStoredValueThatCannotBeReadIsNotOverwrittenUnlessChanged) {
  quilra::SaveSettings(Changed());
  // Eight bytes cannot fit a DWORD, so CharCnt cannot be loaded into length.
  const std::string eightBytes("\x01\x02\x03\x04\x05\x06\x07\x08", 8);
  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, g_strSettingsKey, 0, KEY_ALL_ACCESS, &key), ERROR_SUCCESS);
  ASSERT_EQ(RegSetValueExA(key, "CharCnt", 0, REG_BINARY, reinterpret_cast<const BYTE*>(eightBytes.data()), 8),
            ERROR_SUCCESS);
  RegCloseKey(key);
  // Reads CharCnt's raw bytes, up to 16, to compare them with what was written.
  const auto stored = [] {
    HKEY settings = nullptr;
    std::string data(16, '\0');
    DWORD size = 16;
    RegOpenKeyExA(HKEY_CURRENT_USER, g_strSettingsKey, 0, KEY_READ, &settings);
    RegQueryValueExA(settings, "CharCnt", nullptr, nullptr, reinterpret_cast<BYTE*>(data.data()), &size);
    RegCloseKey(settings);
    return data.substr(0, size);
  };

  quilra::PersistedSettings o = Defaults();
  const quilra::SettingsLoad load = quilra::LoadSettings(o);
  EXPECT_EQ(o.length, 7u) << "the member keeps its default";
  o.count = 3;
  // With the load's result, the save sees that length is unchanged since the load. It leaves the
  // unreadable stored bytes as they were while still writing count.
  quilra::SaveSettings(o, load);
  EXPECT_EQ(stored(), eightBytes);
  EXPECT_EQ(Loaded().count, 3u) << "the rest is saved";

  o.length = 12;
  quilra::SaveSettings(o, load);
  EXPECT_EQ(Loaded().length, 12u) << "a changed member is saved";
}

// "RandomSource" has no field, so a load and a save give it back as the
// file held it, where it stood, and a file without it stays without it;
// once chosen, it is written, where it stood or after the eleven.
TEST_F(PersistedSettingsTest, RandomSourceIsKeptAsStoredAndWrittenOnlyIfTheFileHeldItOrItWasChosen) {
  struct Case {
    const char* what;
    std::string line;  // none when empty
    bool first;        // before the eleven rather than after them
    std::optional<DWORD> loaded;
    std::optional<DWORD> chosen;  // set between the load and the save
    std::string written;          // the line the save leaves, where `line` stood or at the end
  };
  const std::string system = "\"RandomSource\"=dword:00000001\n";
  const std::string classic = "\"RandomSource\"=dword:00000000\n";
  const std::string tooLong = "\"RandomSource\"=hex:01,02,03,04,05,06,07,08\n";
  const Case cases[] = {
      {"absent", "", false, std::nullopt, std::nullopt, ""},
      {"the system's source", system, false, 1, std::nullopt, system},
      {"the classic source", classic, false, 0, std::nullopt, classic},
      {"a later version's number", "\"RandomSource\"=dword:0000002a\n", false, 42, std::nullopt,
       "\"RandomSource\"=dword:0000002a\n"},
      {"first in the key", system, true, 1, std::nullopt, system},
      {"too long to be a number", tooLong, false, std::nullopt, std::nullopt, tooLong},
      {"absent, the system's source chosen", "", false, std::nullopt, 1, system},
      {"absent, the classic source chosen", "", false, std::nullopt, 0, classic},
      {"the system's source, the classic chosen", system, true, 1, 0, classic},
      {"too long to be a number, the system's source chosen", tooLong, false, std::nullopt, 1, system},
  };
  const std::string count = "\"PasswCnt\"=dword:00000001\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string stored = kDefaultsFile;
    // A line with first set goes before PasswCnt. Otherwise it goes just before the final newline,
    // after the eleven values.
    const std::size_t at = c.first ? stored.find(count) : stored.size() - 1;
    stored.insert(at, c.line);
    WriteFile(stored);

    quilra::PersistedSettings o = Defaults();
    const quilra::SettingsLoad load = quilra::LoadSettings(o);
    EXPECT_EQ(o.randomSource, c.loaded);
    o.count = 3;
    if (c.chosen) o.randomSource = c.chosen;
    quilra::SaveSettings(o, load);
    std::string expected = stored;
    // The expected file swaps the inserted line in place for the written one. For "absent, the
    // classic source chosen", an empty line at the end becomes the classic line there.
    expected.replace(at, c.line.size(), c.written);
    // Count changes to 3, so each save also rewrites that line.
    expected.replace(expected.find(count), count.size(), "\"PasswCnt\"=dword:00000003\n");
    EXPECT_EQ(ReadFile(), expected);
  }
}

// "EveryClass", the context menu's other choice, the same way: absent until
// chosen, then written after the others, and kept as stored.
TEST_F(PersistedSettingsTest, EveryClassIsWrittenOnlyOnceChosenAndKeptAsStored) {
  const std::string on = "\"EveryClass\"=dword:00000001\n";
  const std::string off = "\"EveryClass\"=dword:00000000\n";
  const struct {
    const char* what;
    std::string line;  // in the file before the load
    std::optional<DWORD> loaded;
    std::optional<DWORD> chosen;
    std::string written;  // in the file after the save, at its end
  } cases[] = {
      {"absent", "", std::nullopt, std::nullopt, ""},
      {"absent, ticked", "", std::nullopt, 1, on},
      {"ticked, kept", on, 1, std::nullopt, on},
      {"ticked, then unticked", on, 1, 0, off},
      {"a later version's number", "\"EveryClass\"=dword:00000007\n", 7, std::nullopt,
       "\"EveryClass\"=dword:00000007\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The case's line goes just before the file's final newline, after the eleven values.
    WriteFile(kDefaultsFile.substr(0, kDefaultsFile.size() - 1) + c.line + "\n");
    quilra::PersistedSettings o = Defaults();
    const quilra::SettingsLoad load = quilra::LoadSettings(o);
    EXPECT_EQ(o.everyClass, c.loaded);
    if (c.chosen) o.everyClass = c.chosen;
    quilra::SaveSettings(o, load);
    EXPECT_EQ(ReadFile(), kDefaultsFile.substr(0, kDefaultsFile.size() - 1) + c.written + "\n");
    quilra::PersistedSettings again = Defaults();
    quilra::LoadSettings(again);
    // A reload gives the chosen value if one was set, otherwise the one the file held.
    EXPECT_EQ(again.everyClass, c.chosen ? c.chosen : c.loaded);
  }
}

// "ClipboardSeconds" has no control: it is read as the file holds it and
// written back only where it stood.
TEST_F(PersistedSettingsTest, ClipboardSecondsIsReadAndWrittenOnlyIfTheFileHeldIt) {
  struct Case {
    std::string line;  // none when empty
    std::optional<DWORD> loaded;
  };
  const Case cases[] = {
      {"", std::nullopt},
      {"\"ClipboardSeconds\"=dword:00000003\n", 3},
      {"\"ClipboardSeconds\"=dword:00000000\n", 0},
      {"\"ClipboardSeconds\"=hex:01,02,03,04,05,06,07,08\n", std::nullopt},
  };
  const std::string count = "\"PasswCnt\"=dword:00000001\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    std::string stored = kDefaultsFile;
    // The line is appended after the eleven values. Only the count line may differ after the save,
    // so it is kept in place whether or not it could be read.
    stored.insert(stored.size() - 1, c.line);
    WriteFile(stored);

    quilra::PersistedSettings o = Defaults();
    const quilra::SettingsLoad load = quilra::LoadSettings(o);
    EXPECT_EQ(o.clipboardSeconds, c.loaded);
    o.count = 3;
    quilra::SaveSettings(o, load);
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
    std::function<void(quilra::PersistedSettings&)> lost;
  };
  const auto replace = [](std::string text, const std::string& from, const std::string& to) {
    return text.replace(text.find(from), from.size(), to);
  };
  // "zz" is not hex, so only Symbol, classes[3], falls back. The older header loses nothing. The
  // cut ends partway through the NoGenChars value, losing it and the GenRandom value after it.
  const Case cases[] = {
      {"a bad number",
       [&](const std::string& text) { return replace(text, "\"Symbol\"=dword:00000000", "\"Symbol\"=dword:zz"); },
       [](quilra::PersistedSettings& o) { o.classes[3] = Defaults().classes[3]; }},
      {"an old header",
       [&](const std::string& text) { return replace(text, "Windows Registry Editor Version 5.00", "REGEDIT4"); },
       [](quilra::PersistedSettings&) {}},
      {"a file cut short", [](const std::string& text) { return text.substr(0, text.find("\"NoGenChars\"") + 16); },
       [](quilra::PersistedSettings& o) {
         o.excluded = Defaults().excluded;
         o.mouseGeneration = Defaults().mouseGeneration;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Removing the file first makes each case start from a fresh save.
    std::filesystem::remove(FilePath());
    const quilra::PersistedSettings saved = Changed();
    quilra::SaveSettings(saved);
    WriteFile(c.damage(ReadFile()));

    ::testing::internal::CaptureStderr();
    quilra::PersistedSettings expected = saved;
    c.lost(expected);
    quilra::PersistedSettings loaded = Defaults();
    const quilra::SettingsLoad load = quilra::LoadSettings(loaded);
    EXPECT_EQ(loaded, expected);
    quilra::SaveSettings(loaded, load);
    const std::string report = ::testing::internal::GetCapturedStderr();
    // Each damaged file produces exactly one line on stderr across the load and the save, and it
    // names the file followed by a colon.
    EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 1) << report;
    EXPECT_NE(report.find(FilePath().string() + ":"), std::string::npos) << report;
    EXPECT_EQ(Loaded(), expected);
  }
  int copies = 0;
  for (const auto& entry : std::filesystem::directory_iterator(FilePath().parent_path()))
    copies += entry.path().filename().string().starts_with("registry.reg.corrupt-");
  // All three cases, the older header included, count as damage and each leaves one copy.
  EXPECT_EQ(copies, 3) << "each damaged file is kept aside before it is replaced";
}

// Files that once took minutes or crashed: the settings neither suffer nor
// lose the rest.
TEST_F(PersistedSettingsTest, AHugeOrDeepFileKeepsTheSettingsAndEverythingElse) {
  quilra::PersistedSettings saved = Changed();
  quilra::SaveSettings(saved);
  // After the settings, another key with 100000 values, then a key path a million levels deep.
  std::string text = ReadFile() + "[HKEY_CURRENT_USER\\Software\\Other]\n";
  for (int i = 0; i < 100000; ++i) text += "\"Value" + std::to_string(i) + "\"=dword:0000002a\n";
  text += "\n[HKEY_CURRENT_USER";
  for (int i = 0; i < 1000000; ++i) text += "\\k";
  text += "]\n";
  WriteFile(text);

  ::testing::internal::CaptureStderr();
  quilra::PersistedSettings loaded = Defaults();
  const quilra::SettingsLoad load = quilra::LoadSettings(loaded);
  EXPECT_EQ(loaded, saved);
  loaded.count = 77;
  quilra::SaveSettings(loaded, load);
  ::testing::internal::GetCapturedStderr();

  saved.count = 77;
  EXPECT_EQ(Loaded(), saved);
  const std::string after = ReadFile();
  EXPECT_NE(after.find("\"Value99999\"=dword:0000002a\n"), std::string::npos);
  // The other key's values survive the save. The file shrinks only because the deep path is
  // dropped.
  EXPECT_LT(after.size(), text.size()) << "only the path too deep to keep is gone";
}

// The eleven values are one replacement of the file: a save killed at any
// moment leaves all of them as they were or all as they were to be.
TEST_F(PersistedSettingsTest, ASaveKilledAtAnyMomentLeavesAllOldOrAllNewValues) {
  // Each round starts the helper at QUILRA_SAVE_LOOP with a starting number one past the last one
  // seen. It waits for a byte on the pipe, which shows a first save finished, then kills the
  // helper after a random pause of 0 to 3999 microseconds.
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
    // In the child, stdout goes to the pipe. _exit(127) is reached only if execl fails.
    if (child == 0) {
      ::dup2(out[1], STDOUT_FILENO);
      ::close(out[0]);
      ::close(out[1]);
      ::execl(QUILRA_SAVE_LOOP, QUILRA_SAVE_LOOP, kFolder, first.c_str(), nullptr);
      ::_exit(127);
    }
    ::close(out[1]);
    char ch;
    // The read blocks until the helper writes its byte, so the kill never lands before one full
    // save.
    ASSERT_EQ(::read(out[0], &ch, 1), 1) << "the writer never finished a first save";
    ::close(out[0]);
    std::this_thread::sleep_for(std::chrono::microseconds(random() % 4000));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "writer failed: " << status;

    const quilra::PersistedSettings loaded = Loaded();
    const UINT n = loaded.count;
    const int flag = static_cast<int>(n);
    const CString text(std::to_string(n));
    // Every field is built from the one number n, so a mix of values from two different saves
    // fails the check. n must also rise past the previous round's.
    const quilra::PersistedSettings expected{
        n, n, {flag, flag, flag, flag, flag, flag}, text, text, flag, std::nullopt, std::nullopt};
    ASSERT_EQ(loaded, expected);
    EXPECT_GT(n, last);
    last = n;
  }
}
