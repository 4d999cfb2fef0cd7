/*
 * Exercises the settings store behind the Reg* calls from outside. Each test writes or damages the
 * settings file through the fixture, drives reads and writes through RegCreateKeyExA,
 * RegSetValueExA and RegQueryValueExA, and then parses the file back with ParseRegFile to check
 * what reached disk. Several tests fork writer processes, using pipes as start gates, to check
 * that writers in different processes hold each other off, lose no value and leave a whole file
 * when killed. Failure cases capture standard error and compare it with one exact line, and
 * compare the folder before and after to show nothing changed. Forked children leave through
 * _exit, so no exit handlers of the copied test process run in them.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <functional>
#include <optional>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/registry/RegFileFormat.h"
#include "platform/registry/Registry.h"
#include "platform/registry/RegistryStore.h"
#include "tests/support/FileSituations.h"
#include "tests/support/TempConfigHome.h"

namespace {

// Creates or opens the key under HKEY_CURRENT_USER and sets one value, returning the first error
// code met. The data goes in as raw bytes with its full size, so embedded zero bytes are kept:
// std::string("x\0", 2) stores two bytes. The key is closed whether or not the set succeeded.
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

// Four bytes of n in host byte order, the layout of a REG_DWORD's data; AsDword reads them back.
std::string Dword(std::uint32_t n) { return std::string(reinterpret_cast<const char*>(&n), 4); }

// The caller must pass at least four bytes, as every value made by Dword has.
std::uint32_t AsDword(const std::string& data) {
  std::uint32_t n = 0;
  std::memcpy(&n, data.data(), 4);
  return n;
}

// Waits for a child and tells how it ended.
int WaitFor(pid_t child) {
  int status = 0;
  // Retries only when a signal interrupts the wait; the status returned is whatever waitpid
  // stored.
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return status;
}

// Fixture named after the suite; its helpers FilePath, ReadFile and WriteFile reach the settings
// file the store under test uses.
class RegistryStore : public TempConfigHome {
 protected:
  // Files beside the settings file whose names start with prefix.
  std::vector<std::filesystem::path> Siblings(const std::string& prefix) const {
    std::vector<std::filesystem::path> found;
    // Looks only in the folder itself, not below it, and yields entries in no set order, so
    // callers count or sort.
    for (const auto& entry : std::filesystem::directory_iterator(FilePath().parent_path()))
      if (entry.path().filename().string().starts_with(prefix)) found.push_back(entry.path());
    return found;
  }
  // Parses the file as it is on disk now into the caller's tree and fails the check if any line is
  // damaged, so a write that produced unreadable text is caught. The pointer returned lives only
  // as long as tree.
  const RegistryKey* KeyInFile(RegistryTree& tree, const KeyPath& path) const {
    const RegFileDamage damage = ParseRegFile(ReadFile(), tree);
    EXPECT_FALSE(damage.Any()) << "lines " << ::testing::PrintToString(damage.lines);
    return tree.Find(path);
  }
};

// The key every test writes, Software\Test under HKEY_CURRENT_USER, in the form RegistryTree::Find
// takes.
const KeyPath kTestKey = {"HKEY_CURRENT_USER", "Software", "Test"};

}  // namespace

TEST_F(RegistryStore, UnreadableLinesAreSkippedReportedOnceAndTheFileKeptBeforeTheNextWrite) {
  struct Case {
    std::string text;
    // Expected standard error, one entry per line, each to be prefixed with the file's path and a
    // colon.
    std::vector<std::string> report;  // each line after "path:"
  };
  const std::string header = "Windows Registry Editor Version 5.00\n";
  const std::string body = "[HKEY_CURRENT_USER\\Software\\Test]\n\"kept\"=dword:00000007\n";
  // Appended only to the last line of a report, because the damaged file is copied aside once, at
  // the next write.
  const std::string promise = ", and the file will be kept aside before it is next written";
  std::string twelveBad = header + body;
  for (int i = 0; i < 12; ++i) twelveBad += "\"bad\"=dword:zz\n";
  std::vector<std::string> twelveReport;
  for (int line = 4; line < 14; ++line)
    twelveReport.push_back(std::to_string(line) + ": cannot read this line; it is skipped");
  twelveReport.push_back(" 2 more lines cannot be read; they are skipped" + promise);
  // Cases: an old first line, an empty first line, a bad line followed by a last line cut off
  // mid-string with no newline, and twelve bad lines.
  const Case cases[] = {
      {"REGEDIT4\n" + body,
       {"1: this first line should be \"Windows Registry Editor Version 5.00\"; it is skipped" + promise}},
      {"\n" + body,
       {"2: \"Windows Registry Editor Version 5.00\" should be the first line; the rest is read without it" + promise}},
      {header + body + "\"bad\"=dword:zz\n\"cut\"=\"no e",
       {"4: cannot read this line; it is skipped", "5: cannot read this line; it is skipped" + promise}},
      {twelveBad, twelveReport},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    WriteFile(c.text);
    ::testing::internal::CaptureStderr();
    // Three reads: a report printed on every read instead of once would show up as repeated lines
    // in the capture.
    for (int call = 0; call < 3; ++call) {
      HKEY key = nullptr;
      ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Test", 0, KEY_READ, &key), ERROR_SUCCESS);
      DWORD value = 0;
      DWORD size = sizeof value;
      EXPECT_EQ(RegQueryValueExA(key, "kept", nullptr, nullptr, reinterpret_cast<BYTE*>(&value), &size), ERROR_SUCCESS);
      EXPECT_EQ(value, 7u);
      RegCloseKey(key);
    }
    // Reading never repairs or rewrites the file, however damaged.
    EXPECT_EQ(ReadFile(), c.text) << "reading leaves it alone";
    // The first write after the damage is what keeps the damaged file aside and replaces it. The
    // capture is taken only after this write, so the expected text must hold everything printed by
    // the reads and the write together.
    ASSERT_EQ(Set("Software\\Test", "v", REG_DWORD, Dword(5)), ERROR_SUCCESS);
    std::string expected;
    for (const std::string& line : c.report) expected += FilePath().string() + ":" + line + "\n";
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), expected);

    RegistryTree tree;
    // The replacement must parse cleanly and still hold the readable value alongside the new one.
    const RegistryKey* key = KeyInFile(tree, kTestKey);
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->FindValue("kept")->data, Dword(7));
    EXPECT_EQ(key->FindValue("v")->data, Dword(5));
  }

  // One copy per case, since each case's first write keeps its damaged file aside.
  const std::vector<std::filesystem::path> copies = Siblings("registry.reg.corrupt-");
  ASSERT_EQ(copies.size(), std::size(cases)) << "a later copy must not overwrite an earlier one";
  std::vector<std::string> kept, damaged;
  for (const auto& copy : copies) {
    // Names end in groups of eight and six digits, with an optional numeric suffix so copies made
    // close together get distinct names.
    EXPECT_TRUE(std::regex_match(copy.filename().string(), std::regex(R"(registry\.reg\.corrupt-\d{8}-\d{6}(-\d+)?)")))
        << copy;
    kept.push_back(ReadBytes(copy));
  }
  for (const Case& c : cases) damaged.push_back(c.text);
  // Both sides are sorted, because copy names cannot be predicted and the directory gives no
  // order.
  std::sort(kept.begin(), kept.end());
  std::sort(damaged.begin(), damaged.end());
  EXPECT_EQ(kept, damaged);
}

// The file is parsed once per change, yet a change by another process is
// seen at the very next call.
TEST_F(RegistryStore, AChangeByAnotherProcessIsSeenAtTheNextCall) {
  ASSERT_EQ(Set("Software\\Test", "V", REG_DWORD, Dword(1)), ERROR_SUCCESS);
  // Each round a forked child sets V to n and exits; the parent must then read n, not the value it
  // wrote or read before. For example, after the child writes 3, a read that returned 2 would
  // fail.
  for (std::uint32_t n = 2; n < 6; ++n) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child reports success only through its exit status, 0 for ERROR_SUCCESS.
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
    // The other process blocks on the pipe until the batch has made its changes, so its write is
    // tried while the batch is open.
    char ch;
    (void)::read(go[0], &ch, 1);
    ::_exit(Set("Software\\Test", "other", REG_DWORD, Dword(3)) == ERROR_SUCCESS ? 0 : 1);
  }
  {
    // Until Commit, changes in this process stay out of the file, yet later reads in this process
    // see them.
    RegistryWriteBatch batch;
    ASSERT_EQ(Set("Software\\Test", "a", REG_DWORD, Dword(1)), ERROR_SUCCESS);
    ASSERT_EQ(Set("Software\\Test\\Sub", "b", REG_SZ, std::string("x\0", 2)), ERROR_SUCCESS);
    EXPECT_EQ(ReadFile(), before) << "nothing reaches the file before the batch ends";
    HKEY sub = nullptr;
    EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Test\\Sub", 0, KEY_READ, &sub), ERROR_SUCCESS)
        << "but the batch reads its own changes";
    RegCloseKey(sub);

    (void)::write(go[1], "x", 1);
    // The other process gets 100 ms to try its write. waitpid with WNOHANG returning 0 means it is
    // still running, held off by the open batch.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    int status = 0;
    EXPECT_EQ(::waitpid(other, &status, WNOHANG), 0) << "the other writer waits for the batch";
    // Commit writes both changes in one replacement. Only after it can the other writer finish, so
    // its value must appear together with "before", "a" and the Sub key.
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

// A writer killed part way leaves at most a private temporary, which the
// next write removes; names that only look like a temporary stop nothing.
TEST_F(RegistryStore, WhatADeadWriterLeftNeitherStopsNorOutlastsTheNextWrite) {
  const std::filesystem::path folder = FilePath().parent_path();
  // A name shaped like a private temporary of a writer that died part way.
  const std::filesystem::path leftover = folder / ".registry.reg.saving-Ab3dE9";
  // A name that only looks like a temporary; in both passes it must survive untouched, once as a
  // folder and once as a link back to the settings file.
  const std::filesystem::path oldTemporary = FilePath().string() + ".tmp";
  for (const bool asFolder : {true, false}) {
    SCOPED_TRACE(asFolder ? "registry.reg.tmp a folder" : "registry.reg.tmp a link");
    WriteFile("");
    std::ofstream(leftover) << "half a file";
    // Owner-only and an hour old, as a stale temporary would be; the next write must remove it
    // without a word.
    std::filesystem::permissions(leftover, std::filesystem::perms(0600));
    BackdateByAnHour(leftover);
    std::filesystem::remove_all(oldTemporary);
    if (asFolder) std::filesystem::create_directory(oldTemporary);
    else std::filesystem::create_symlink("registry.reg", oldTemporary);

    ::testing::internal::CaptureStderr();
    ASSERT_EQ(Set("Software\\Test", "v", REG_DWORD, Dword(1)), ERROR_SUCCESS);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_FALSE(std::filesystem::exists(leftover));
    // symlink_status so the link is seen as a link rather than followed.
    EXPECT_EQ(std::filesystem::symlink_status(oldTemporary).type(),
              asFolder ? std::filesystem::file_type::directory : std::filesystem::file_type::symlink);
    struct stat info {};
    ASSERT_EQ(::stat(FilePath().c_str(), &info), 0);
    // The replaced file ends up readable and writable by its owner only.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    RegistryTree tree;
    EXPECT_NE(KeyInFile(tree, kTestKey), nullptr);
  }
}

TEST_F(RegistryStore, TwoProcessesWritingAtOnceLoseNoValue) {
  constexpr int kWriters = 2;
  constexpr int kWrites = 120;
  int gate[2];
  ASSERT_EQ(::pipe(gate), 0);
  pid_t children[kWriters];
  for (int w = 0; w < kWriters; ++w) {
    // Each child writes kWrites distinct values and, after each, rewrites its own Last value. A
    // write that replaced the file from a stale copy would drop another writer's recent values.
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
  // Each writer leaves kWrites named values plus its Last value: 2 × (120 + 1) = 242. Any lost or
  // duplicated value changes the count.
  EXPECT_EQ(key->Values().size(), static_cast<std::size_t>(kWriters * (kWrites + 1)));
  for (int w = 0; w < kWriters; ++w) {
    for (int i = 0; i < kWrites; ++i) {
      const RegistryValue* value = key->FindValue("W" + std::to_string(w) + "-" + std::to_string(i));
      ASSERT_NE(value, nullptr) << w << " " << i;
      EXPECT_EQ(AsDword(value->data), static_cast<std::uint32_t>(i));
    }
    // Last must hold the final index, 119, showing the latest of a writer's own rewrites won.
    EXPECT_EQ(AsDword(key->FindValue("Last" + std::to_string(w))->data), kWrites - 1u);
  }
}

// A writer killed at a random moment leaves either the file before its last
// write or the one after, whole; and the next writer is not locked out.
TEST_F(RegistryStore, AWriterKilledAtAnyMomentLeavesAWholeFile) {
  constexpr int kRounds = 25;
  constexpr std::size_t kFill = 48 * 1024;  // big enough for a write to take a while
  // Fixed seed, so a failing round repeats with the same delays.
  std::mt19937 random(20261217);
  // Number of the newest write found in the file. Each round's child starts one above it, so the
  // number found must grow every round.
  std::uint32_t last = 0;
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE(round);
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(ready[0]);
      // The child writes without end until it is killed.
      for (std::uint32_t n = last + 1;; ++n) {
        // Each write carries its number and a fill that must match it.
        if (Set("Software\\Test", "V", REG_BINARY, Dword(n) + std::string(kFill, static_cast<char>(n))) !=
            ERROR_SUCCESS)
          ::_exit(1);
        // Signals only after the round's first write has returned, so the file holds at least that
        // write when the kill comes.
        if (n == last + 1) (void)::write(ready[1], "x", 1);
      }
    }
    ::close(ready[1]);
    char ch;
    ASSERT_EQ(::read(ready[0], &ch, 1), 1) << "the writer never finished a first write";
    ::close(ready[0]);
    // A delay of 0 to 7999 microseconds, so the kill lands at varied points inside a write of
    // about 48 KiB.
    std::this_thread::sleep_for(std::chrono::microseconds(random() % 8000));
    ::kill(child, SIGKILL);
    const int status = WaitFor(child);
    // Any other ending means a write failed and the child left with status 1.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "writer failed: " << status;

    RegistryTree tree;
    const RegistryKey* key = KeyInFile(tree, kTestKey);
    ASSERT_NE(key, nullptr);
    const RegistryValue* value = key->FindValue("V");
    ASSERT_NE(value, nullptr);
    // Whole means the full size, 4 + 49152 bytes, with every fill byte equal to the low byte of
    // the number. For n = 300 that is 44.
    ASSERT_EQ(value->data.size(), 4 + kFill);
    const std::uint32_t n = AsDword(value->data);
    EXPECT_EQ(value->data.find_first_not_of(static_cast<char>(n), 4), std::string::npos);
    // Greater than last, because at least the round's signalled first write must survive.
    EXPECT_GT(n, last);
    last = n;
  }
}

namespace {

// How a call ended in a child process: within the time it was given or
// not, its exit status, and what it wrote on standard error.
struct ChildRun {
  // True only if the child exited before the limit; false also when the pipe could not be made.
  bool ended = false;
  int status = 0;
  std::string errors;
};

// Runs body in a forked child whose standard error goes into a pipe. Every 20 ms it drains the
// pipe and checks whether the child has ended, killing it once limit passes. Draining as it goes
// keeps a talkative child from blocking on a full pipe.
ChildRun RunInChild(const std::function<int()>& body, std::chrono::seconds limit) {
  int err[2];
  if (::pipe2(err, O_CLOEXEC) != 0) return {};
  const pid_t child = ::fork();
  if (child == 0) {
    ::dup2(err[1], STDERR_FILENO);
    ::_exit(body());
  }
  ::close(err[1]);
  ::fcntl(err[0], F_SETFL, O_NONBLOCK);
  ChildRun run;
  const auto deadline = std::chrono::steady_clock::now() + limit;
  char buffer[4096];
  for (;;) {
    for (ssize_t n; (n = ::read(err[0], buffer, sizeof buffer)) > 0;) run.errors.append(buffer, n);
    // status is filled here only when the child has ended; otherwise it is taken after the kill
    // below.
    if (::waitpid(child, &run.status, WNOHANG) == child) {
      run.ended = true;
      break;
    }
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(child, SIGKILL);
      run.status = WaitFor(child);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  // A last drain picks up anything written between the final poll and the child's exit.
  for (ssize_t n; (n = ::read(err[0], buffer, sizeof buffer)) > 0;) run.errors.append(buffer, n);
  ::close(err[0]);
  return run;
}

// True when Software\Test cannot be opened for reading; a key left open is closed.
bool ReadFails() {
  HKEY key = nullptr;
  const LONG opened = RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Test", 0, KEY_READ, &key);
  if (opened == ERROR_SUCCESS) RegCloseKey(key);
  return opened != ERROR_SUCCESS;
}

// Upper bound on a child's run. A child still running after it is taken to be waiting on something
// that never ends.
constexpr auto kPatience = std::chrono::seconds(20);

// Each entry of folder but the lock file, with its kind, size and time of
// change: not the content, which may be endless.
std::string Entries(const std::filesystem::path& folder) {
  std::ostringstream list;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    // The lock file is left out, so only the settings file and what lies beside it are compared.
    if (entry.path().filename() == "registry.reg.lock") continue;
    struct stat info {};
    ::lstat(entry.path().c_str(), &info);
    list << entry.path().filename().string() << ' ' << std::oct << info.st_mode << std::dec << ' ' << info.st_size
         << ' ' << info.st_mtim.tv_sec << '.' << info.st_mtim.tv_nsec << '\n';
  }
  return list.str();
}

}  // namespace

// A pipe, a folder or a device in the file's place, or a file too large to
// be settings: one line says so, and nothing waits, grows or changes.
TEST_F(RegistryStore, WhatCannotBeReadIsSaidOnceAndLeftAsItIsAndNothingWaits) {
  const std::filesystem::path file = FilePath();
  const struct {
    const char* what;
    std::function<void()> make;
    const char* reason;
    bool asOrdinaryUser = false;
  } cases[] = {
      {"a pipe", [&] { ::mkfifo(file.c_str(), 0600); }, "it is not a regular file"},
      {"a folder", [&] { std::filesystem::create_directory(file); }, "it is not a regular file"},
      {"a link to /dev/zero", [&] { std::filesystem::create_symlink("/dev/zero", file); }, "it is not a regular file"},
      {"a file of 256 MiB and a byte",
       [&] {
         std::ofstream(file) << "Windows Registry Editor Version 5.00\n";
         // (256 << 20) + 1 = 268435457 bytes, one byte over the size the message names.
         std::filesystem::resize_file(file, (std::uintmax_t{256} << 20) + 1);
       },
       "it is larger than 256 MiB"},
      {"a file the user may not read",
       [&] {
         std::ofstream(file) << "Windows Registry Editor Version 5.00\n";
         std::filesystem::permissions(file, std::filesystem::perms::none);
         GiveToOrdinaryUser(ConfigDir());
       },
       "Permission denied", true},
  };
  // Exit status meaning the child could not switch to an ordinary user, so the case is skipped
  // rather than failed.
  constexpr int kSkipped = 2;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::create_directories(file.parent_path());
    std::filesystem::remove_all(file);
    c.make();
    const std::string before = Entries(file.parent_path());
    const ChildRun run = RunInChild(
        [&] {
          std::optional<OrdinaryUser> user;
          if (c.asOrdinaryUser && !user.emplace().Ok()) return kSkipped;
          // Two reads and one write must all fail. The single expected line then shows the message
          // is not repeated for each call.
          const bool readFailed = ReadFails() && ReadFails();
          const bool writeFailed = Set("Software\\Test", "v", REG_DWORD, Dword(1)) != ERROR_SUCCESS;
          return readFailed && writeFailed ? 0 : 1;
        },
        kPatience);
    ASSERT_TRUE(run.ended) << "still waiting after " << kPatience.count() << " s";
    // A skipped case is not checked further.
    if (WIFEXITED(run.status) && WEXITSTATUS(run.status) == kSkipped) continue;
    EXPECT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0) << run.status;
    EXPECT_EQ(run.errors,
              file.string() + ": not read: " + c.reason + "; it is left as it is, and changes are not saved to it\n");
    // Nothing beside the file is created, resized or touched; modification times are compared too.
    EXPECT_EQ(Entries(file.parent_path()), before);
  }
}

TEST_F(RegistryStore, AChangeGivesUpAfterAWhileOfAnotherProcessesLock) {
  WriteFile("Windows Registry Editor Version 5.00\n");
  const std::string lockPath = FilePath().string() + ".lock";
  // This process takes the lock and holds it for the child's whole run.
  const int lock = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  ASSERT_GE(lock, 0);
  ASSERT_EQ(::flock(lock, LOCK_EX), 0);
  const ChildRun run = RunInChild(
      [] {
        // The wait is cut to 250 ms, the figure the message must name.
        SetRegistryLockWait(std::chrono::milliseconds(250));
        return Set("Software\\Test", "v", REG_DWORD, Dword(1)) == ERROR_CANTWRITE ? 0 : 1;
      },
      kPatience);
  ::close(lock);
  ASSERT_TRUE(run.ended) << "still waiting for the lock after " << kPatience.count() << " s";
  EXPECT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0) << run.status;
  EXPECT_EQ(run.errors,
            FilePath().string() + ": changes not saved: another process has held " + lockPath + " for 250 ms\n");
  // The file is untouched after giving up.
  EXPECT_EQ(ReadFile(), "Windows Registry Editor Version 5.00\n");
  // With this process's descriptor closed and the lock released, the same write succeeds.
  EXPECT_EQ(Set("Software\\Test", "v", REG_DWORD, Dword(1)), ERROR_SUCCESS) << "once the lock is free";
}

// Whatever stops a write, one line on standard error says which file and
// why, and nothing changes.
TEST_F(RegistryStore, EveryFailedWriteIsSaidInOneLine) {
  namespace fs = std::filesystem;
  const fs::path file = FilePath();
  const std::string lockPath = file.string() + ".lock";
  struct Case {
    const char* what;
    std::function<void()> make;
    std::string reason;
    bool asOrdinaryUser = false;
    bool plantsAnotherUser = false;
    rlim_t fileSizeLimit = RLIM_INFINITY;
  };
  // A readable file and an existing lock file, so each case gets as far as the step it targets.
  const auto earlier = [&] {
    WriteFile("Windows Registry Editor Version 5.00\n");
    std::ofstream(lockPath) << "";
  };
  const Case cases[] = {
      {"a folder that takes no new file",
       [&] {
         earlier();
         GiveToOrdinaryUser(ConfigDir());
         // 0500 leaves the folder readable and searchable but unable to take a new entry.
         fs::permissions(file.parent_path(), fs::perms(0500));
       },
       "cannot make a new file beside it: Permission denied", true},
      {"a configuration folder that cannot be made",
       [&] {
         GiveToOrdinaryUser(ConfigDir());
         // The settings folder itself cannot be created inside a 0500 parent.
         fs::permissions(ConfigDir(), fs::perms(0500));
       },
       "cannot make the folder " + file.parent_path().string() + ": Permission denied", true},
      {"a lock file that is a folder",
       [&] {
         earlier();
         fs::remove(lockPath);
         fs::create_directory(lockPath);
       },
       "cannot lock " + lockPath + ": Is a directory"},
      {"a lock file that is a link",
       [&] {
         earlier();
         fs::remove(lockPath);
         fs::create_symlink("elsewhere", lockPath);
       },
       "cannot lock " + lockPath + ": it is a symbolic link"},
      {"a full disk",
       [&] {
         earlier();
         // This value is written before the limit is applied. Under the 4096-byte file-size limit
         // set for the later write, a file already holding it cannot be written out, giving "File
         // too large".
         ASSERT_EQ(Set("Software\\Test", "big", REG_BINARY, std::string(4096, 'x')), ERROR_SUCCESS);
       },
       "File too large", false, false, 4096},
      {"a link of another user's",
       [&] {
         earlier();
         fs::rename(file, file.string() + ".theirs");
         // The settings path becomes a relative link to the moved file, then is handed to another
         // user.
         fs::create_symlink("registry.reg.theirs", file);
         GiveToAnotherUser(file);
       },
       "it, or a link on the way to it, belongs to another user", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Permissions are restored first so that remove_all can clear what the previous case locked
    // down.
    fs::permissions(ConfigDir(), fs::perms(0700));
    if (fs::exists(file.parent_path())) fs::permissions(file.parent_path(), fs::perms(0700));
    fs::remove_all(file.parent_path());
    c.make();
    // Changing a link's owner needs root. If the link is still this process's own, the case cannot
    // be set up and is skipped.
    if (c.plantsAnotherUser && fs::symlink_status(file).type() == fs::file_type::symlink) {
      struct stat info {};
      if (::lstat(file.c_str(), &info) != 0 || info.st_uid == ::geteuid()) {
        GTEST_LOG_(INFO) << "skipped: only root can plant another user's link";
        continue;
      }
    }
    const FolderState before = StateOf(ConfigDir());
    ::testing::internal::CaptureStderr();
    LONG result = ERROR_SUCCESS;
    {
      std::optional<OrdinaryUser> user;
      if (c.asOrdinaryUser && !user.emplace().Ok()) {
        ::testing::internal::GetCapturedStderr();
        GTEST_LOG_(INFO) << "skipped: " << user->WhyNot();
        continue;
      }
      // The limit and the ordinary user apply only within this block, so the checks below run as
      // before.
      FileSizeLimit limit(c.fileSizeLimit);
      result = Set("Software\\Test", "v", REG_DWORD, Dword(1));
    }
    EXPECT_NE(result, ERROR_SUCCESS);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), file.string() + ": changes not saved: " + c.reason + "\n");
    // StateOf the whole configuration folder must match, so no partial file or temporary is left
    // behind.
    EXPECT_EQ(StateOf(ConfigDir()), before);
  }
  // Owner permissions are restored so the fixture can clean the folder up.
  fs::permissions(ConfigDir(), fs::perms(0700));
  if (fs::exists(file.parent_path())) fs::permissions(file.parent_path(), fs::perms(0700));
}

// The promise that a damaged file will be kept aside is made only where the
// next write can keep it.
TEST_F(RegistryStore, ThePromiseToKeepADamagedFileAsideIsMadeOnlyWhereItCanBeKept) {
  namespace fs = std::filesystem;
  WriteFile("Windows Registry Editor Version 5.00\n\"bad\n");
  std::ofstream(FilePath().string() + ".lock") << "";
  GiveToOrdinaryUser(ConfigDir());
  // A read-only folder: the damaged file can be read, but no new file can be made beside it for a
  // copy or a replacement.
  fs::permissions(FilePath().parent_path(), fs::perms(0500));
  std::string report;
  LONG result = ERROR_SUCCESS;
  {
    OrdinaryUser user;
    if (!user.Ok()) {
      fs::permissions(FilePath().parent_path(), fs::perms(0700));
      GTEST_SKIP() << user.WhyNot();
    }
    ::testing::internal::CaptureStderr();
    ReadFails();
    result = Set("Software\\Test", "v", REG_DWORD, Dword(1));
    report = ::testing::internal::GetCapturedStderr();
  }
  fs::permissions(FilePath().parent_path(), fs::perms(0700));
  EXPECT_NE(result, ERROR_SUCCESS);
  EXPECT_EQ(report, FilePath().string() + ":2: cannot read this line; it is skipped\n" + FilePath().string() +
                        ": changes not saved: cannot make a new file beside it: Permission denied\n");
  // The damaged file is still exactly as it was.
  EXPECT_EQ(ReadFile(), "Windows Registry Editor Version 5.00\n\"bad\n");
}

// Settings kept with the user's other dotfiles, through a link: the link
// stays, what it leads to is replaced, and a damaged version is kept aside
// as a file of its own beside it.
TEST_F(RegistryStore, TheUsersOwnLinkStaysALinkAndWhatItLeadsToIsReplaced) {
  namespace fs = std::filesystem;
  const fs::path dotfiles = ConfigDir() / "dotfiles";
  fs::create_directories(dotfiles);
  fs::create_directories(FilePath().parent_path());
  const fs::path kept = dotfiles / "registry.reg";
  const std::string damaged = "Windows Registry Editor Version 5.00\n[HKEY_CURRENT_USER\\Software\\Test]\n\"bad\n";
  WriteBytes(kept, damaged);
  // The link target is relative to the link's own folder, so it leads from beside FilePath to the
  // dotfiles folder.
  fs::create_symlink("../dotfiles/registry.reg", FilePath());

  ::testing::internal::CaptureStderr();
  ASSERT_EQ(Set("Software\\Test", "v", REG_DWORD, Dword(1)), ERROR_SUCCESS);
  // The damaged file is reported as kept aside.
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("kept aside"), std::string::npos);
  ASSERT_TRUE(fs::is_symlink(FilePath()));
  EXPECT_EQ(fs::read_symlink(FilePath()), "../dotfiles/registry.reg");
  RegistryTree tree;
  ASSERT_NE(KeyInFile(tree, kTestKey), nullptr);
  EXPECT_EQ(tree.Find(kTestKey)->FindValue("v")->data, Dword(1));

  std::vector<fs::path> copies;
  for (const auto& entry : fs::recursive_directory_iterator(ConfigDir()))
    if (entry.path().filename().string().starts_with("registry.reg.corrupt-")) copies.push_back(entry.path());
  ASSERT_EQ(copies.size(), 1u);
  // The copy sits beside the real file in dotfiles, not beside the link.
  EXPECT_EQ(copies[0].parent_path(), dotfiles);
  EXPECT_EQ(fs::symlink_status(copies[0]).type(), fs::file_type::regular);
  EXPECT_EQ(ReadBytes(copies[0]), damaged);
  // Only the replaced file and the one copy; no temporary is left in dotfiles.
  EXPECT_EQ(StateOf(dotfiles).size(), 2u) << "nothing else left beside it";
}
