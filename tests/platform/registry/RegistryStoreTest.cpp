#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <random>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "platform/registry/RegFileFormat.h"
#include "platform/registry/Registry.h"
#include "platform/registry/RegistryStore.h"
#include "tests/support/TempConfigHome.h"

namespace {

LONG Set(const char* path, const std::string& name, DWORD type, const std::string& data) {
  HKEY key = nullptr;
  LONG result = RegCreateKeyExA(HKEY_CURRENT_USER, path, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr,
                                &key, nullptr);
  if (result != ERROR_SUCCESS) return result;
  result = RegSetValueExA(key, name.c_str(), 0, type, reinterpret_cast<const BYTE*>(data.data()),
                          static_cast<DWORD>(data.size()));
  RegCloseKey(key);
  return result;
}

std::string Dword(std::uint32_t n) { return std::string(reinterpret_cast<const char*>(&n), 4); }

std::uint32_t AsDword(const std::string& data) {
  std::uint32_t n = 0;
  std::memcpy(&n, data.data(), 4);
  return n;
}

// Waits for a child and tells how it ended.
int WaitFor(pid_t child) {
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return status;
}

class RegistryStore : public TempConfigHome {
 protected:
  // Files beside the settings file whose names start with prefix.
  std::vector<std::filesystem::path> Siblings(const std::string& prefix) const {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(FilePath().parent_path()))
      if (entry.path().filename().string().starts_with(prefix)) found.push_back(entry.path());
    return found;
  }
  const RegistryKey* KeyInFile(RegistryTree& tree, const KeyPath& path) const {
    const RegFileDamage damage = ParseRegFile(ReadFile(), tree);
    EXPECT_FALSE(damage.Any()) << "line " << damage.firstLine;
    return tree.Find(path);
  }
};

const KeyPath kTestKey = {"HKEY_CURRENT_USER", "Software", "Test"};

}  // namespace

TEST_F(RegistryStore, UnreadableLinesAreSkippedReportedOnceAndTheFileKeptBeforeTheNextWrite) {
  struct Case {
    std::string text;
    std::string report;  // after "path:"
  };
  const std::string body = "[HKEY_CURRENT_USER\\Software\\Test]\n\"kept\"=dword:00000007\n";
  const Case cases[] = {
      {"REGEDIT4\n" + body, "1: cannot read this line; it is skipped"},
      {"Windows Registry Editor Version 5.00\n" + body + "\"bad\"=dword:zz\n\"cut\"=\"no e",
       "4: cannot read this line and 1 more; they are skipped"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    WriteFile(c.text);
    ::testing::internal::CaptureStderr();
    for (int call = 0; call < 3; ++call) {
      HKEY key = nullptr;
      ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Test", 0, KEY_READ, &key), ERROR_SUCCESS);
      DWORD value = 0;
      DWORD size = sizeof value;
      EXPECT_EQ(RegQueryValueExA(key, "kept", nullptr, nullptr, reinterpret_cast<BYTE*>(&value), &size), ERROR_SUCCESS);
      EXPECT_EQ(value, 7u);
      RegCloseKey(key);
    }
    EXPECT_EQ(ReadFile(), c.text) << "reading leaves it alone";
    ASSERT_EQ(Set("Software\\Test", "v", REG_DWORD, Dword(5)), ERROR_SUCCESS);
    const std::string report = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 1) << report;
    EXPECT_TRUE(report.starts_with(FilePath().string() + ":" + c.report)) << report;

    RegistryTree tree;
    const RegistryKey* key = KeyInFile(tree, kTestKey);
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->FindValue("kept")->data, Dword(7));
    EXPECT_EQ(key->FindValue("v")->data, Dword(5));
  }

  const std::vector<std::filesystem::path> copies = Siblings("registry.reg.corrupt-");
  ASSERT_EQ(copies.size(), 2u) << "the second copy must not overwrite the first";
  std::vector<std::string> kept;
  for (const auto& copy : copies) {
    EXPECT_TRUE(std::regex_match(copy.filename().string(), std::regex(R"(registry\.reg\.corrupt-\d{8}-\d{6}(-\d+)?)")))
        << copy;
    std::ifstream in(copy, std::ios::binary);
    kept.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(kept, (std::vector<std::string>{cases[0].text, cases[1].text}));
}

// The file is parsed once per change, yet a change by another process is
// seen at the very next call.
TEST_F(RegistryStore, AChangeByAnotherProcessIsSeenAtTheNextCall) {
  ASSERT_EQ(Set("Software\\Test", "V", REG_DWORD, Dword(1)), ERROR_SUCCESS);
  for (std::uint32_t n = 2; n < 6; ++n) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) ::_exit(Set("Software\\Test", "V", REG_DWORD, Dword(n)) == ERROR_SUCCESS ? 0 : 1);
    ASSERT_EQ(WaitFor(child), 0);
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Test", 0, KEY_READ, &key), ERROR_SUCCESS);
    DWORD value = 0;
    DWORD size = sizeof value;
    EXPECT_EQ(RegQueryValueExA(key, "V", nullptr, nullptr, reinterpret_cast<BYTE*>(&value), &size), ERROR_SUCCESS);
    EXPECT_EQ(value, n);
    RegCloseKey(key);
  }
}

TEST_F(RegistryStore, AWriteBatchIsOneReplacementAndHoldsOffOtherWriters) {
  ASSERT_EQ(Set("Software\\Test", "before", REG_DWORD, Dword(1)), ERROR_SUCCESS);
  const std::string before = ReadFile();
  int go[2];
  ASSERT_EQ(::pipe(go), 0);
  const pid_t other = ::fork();  // before the batch, so it shares no lock with it
  ASSERT_GE(other, 0);
  if (other == 0) {
    char ch;
    (void)::read(go[0], &ch, 1);
    ::_exit(Set("Software\\Test", "other", REG_DWORD, Dword(3)) == ERROR_SUCCESS ? 0 : 1);
  }
  {
    RegistryWriteBatch batch;
    ASSERT_EQ(Set("Software\\Test", "a", REG_DWORD, Dword(1)), ERROR_SUCCESS);
    ASSERT_EQ(Set("Software\\Test\\Sub", "b", REG_SZ, std::string("x\0", 2)), ERROR_SUCCESS);
    EXPECT_EQ(ReadFile(), before) << "nothing reaches the file before the batch ends";
    HKEY sub = nullptr;
    EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Test\\Sub", 0, KEY_READ, &sub), ERROR_SUCCESS)
        << "but the batch reads its own changes";
    RegCloseKey(sub);

    (void)::write(go[1], "x", 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    int status = 0;
    EXPECT_EQ(::waitpid(other, &status, WNOHANG), 0) << "the other writer waits for the batch";
    EXPECT_EQ(batch.Commit(), ERROR_SUCCESS);
  }
  EXPECT_EQ(WaitFor(other), 0);
  ::close(go[0]);
  ::close(go[1]);

  RegistryTree tree;
  const RegistryKey* key = KeyInFile(tree, kTestKey);
  ASSERT_NE(key, nullptr);
  for (const char* name : {"before", "a", "other"}) EXPECT_NE(key->FindValue(name), nullptr) << name;
  EXPECT_NE(key->FindChild("Sub"), nullptr);
}

TEST_F(RegistryStore, ATemporaryLeftByADeadWriterIsReplaced) {
  WriteFile("");
  const std::filesystem::path stale = FilePath().string() + ".tmp";
  std::ofstream(stale) << "half a file";
  std::filesystem::permissions(stale, std::filesystem::perms(0644));

  ASSERT_EQ(Set("Software\\Test", "v", REG_DWORD, Dword(1)), ERROR_SUCCESS);
  EXPECT_FALSE(std::filesystem::exists(stale));
  struct stat info {};
  ASSERT_EQ(::stat(FilePath().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  RegistryTree tree;
  EXPECT_NE(KeyInFile(tree, kTestKey), nullptr);
}

TEST_F(RegistryStore, TwoProcessesWritingAtOnceLoseNoValue) {
  constexpr int kWriters = 2;
  constexpr int kWrites = 120;
  int gate[2];
  ASSERT_EQ(::pipe(gate), 0);
  pid_t children[kWriters];
  for (int w = 0; w < kWriters; ++w) {
    children[w] = ::fork();
    ASSERT_GE(children[w], 0);
    if (children[w] == 0) {
      ::close(gate[1]);
      char ch;
      (void)::read(gate[0], &ch, 1);  // released together when the gate closes
      for (int i = 0; i < kWrites; ++i) {
        const std::string name = "W" + std::to_string(w) + "-" + std::to_string(i);
        if (Set("Software\\Test", name, REG_DWORD, Dword(i)) != ERROR_SUCCESS) ::_exit(1);
        if (Set("Software\\Test", "Last" + std::to_string(w), REG_DWORD, Dword(i)) != ERROR_SUCCESS) ::_exit(1);
      }
      ::_exit(0);
    }
  }
  ::close(gate[0]);
  ::close(gate[1]);
  for (pid_t child : children) {
    const int status = WaitFor(child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  }

  RegistryTree tree;
  const RegistryKey* key = KeyInFile(tree, kTestKey);
  ASSERT_NE(key, nullptr);
  EXPECT_EQ(key->Values().size(), static_cast<std::size_t>(kWriters * (kWrites + 1)));
  for (int w = 0; w < kWriters; ++w) {
    for (int i = 0; i < kWrites; ++i) {
      const RegistryValue* value = key->FindValue("W" + std::to_string(w) + "-" + std::to_string(i));
      ASSERT_NE(value, nullptr) << w << " " << i;
      EXPECT_EQ(AsDword(value->data), static_cast<std::uint32_t>(i));
    }
    EXPECT_EQ(AsDword(key->FindValue("Last" + std::to_string(w))->data), kWrites - 1u);
  }
}

// A writer killed at a random moment leaves either the file before its last
// write or the one after, whole; and the next writer is not locked out.
TEST_F(RegistryStore, AWriterKilledAtAnyMomentLeavesAWholeFile) {
  constexpr int kRounds = 25;
  constexpr std::size_t kFill = 48 * 1024;  // big enough for a write to take a while
  std::mt19937 random(20261217);
  std::uint32_t last = 0;
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE(round);
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(ready[0]);
      for (std::uint32_t n = last + 1;; ++n) {
        // Each write carries its number and a fill that must match it.
        if (Set("Software\\Test", "V", REG_BINARY, Dword(n) + std::string(kFill, static_cast<char>(n))) !=
            ERROR_SUCCESS)
          ::_exit(1);
        if (n == last + 1) (void)::write(ready[1], "x", 1);
      }
    }
    ::close(ready[1]);
    char ch;
    ASSERT_EQ(::read(ready[0], &ch, 1), 1) << "the writer never finished a first write";
    ::close(ready[0]);
    std::this_thread::sleep_for(std::chrono::microseconds(random() % 8000));
    ::kill(child, SIGKILL);
    const int status = WaitFor(child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "writer failed: " << status;

    RegistryTree tree;
    const RegistryKey* key = KeyInFile(tree, kTestKey);
    ASSERT_NE(key, nullptr);
    const RegistryValue* value = key->FindValue("V");
    ASSERT_NE(value, nullptr);
    ASSERT_EQ(value->data.size(), 4 + kFill);
    const std::uint32_t n = AsDword(value->data);
    EXPECT_EQ(value->data.find_first_not_of(static_cast<char>(n), 4), std::string::npos);
    EXPECT_GT(n, last);
    last = n;
  }
}
