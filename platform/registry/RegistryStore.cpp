#include "platform/registry/RegistryStore.h"

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

#include "platform/files/FileErrors.h"
#include "platform/files/FileReplacement.h"
#include "platform/files/WriteTarget.h"
#include "platform/registry/RegFileFormat.h"
#include "platform/registry/Registry.h"
#include "platform/registry/StoreFiles.h"

namespace {

// The largest file read: far beyond the few hundred bytes the program
// writes, with room for a hand-kept file of a million values (100 MB).
constexpr std::size_t kMaxFileSize = std::size_t{256} << 20;
constexpr const char* kMaxFileSizeText = "256 MiB";
// How long a change waits for another process's lock before it gives up.
constexpr std::chrono::milliseconds kLockWait{3000};

// The contents as last read or written by this process, and which version
// of which file they are.
struct ParsedFile {
  std::string path;
  FileIdentity identity;
  std::unique_ptr<RegistryTree> tree;
  int readError = 0;  // not read (the tree is empty)
  bool damaged = false;
};

struct OpenBatch {
  int depth = 0;
  LONG error = ERROR_SUCCESS;  // the batch could not begin: changes fail with it
  std::string failure;         // why, when it has not been said yet
  bool changeAsked = false;
  FileDescriptor lock;
  ParsedFile file;
  bool dirty = false;
};

struct Store {
  std::string folder;
  std::chrono::milliseconds lockWait = kLockWait;
  ParsedFile cache;
  // The version last reported as damaged or unreadable, so that each is
  // reported once.
  std::string reportedPath;
  FileIdentity reported;
  OpenBatch batch;
};

Store& TheStore() {
  static Store store;
  return store;
}

std::string HomeDirectory() {
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') return home;
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir &&
      found->pw_dir[0] == '/')
    return found->pw_dir;
  return {};
}

std::string ConfigDirectory() {
  // A relative XDG_CONFIG_HOME is to be ignored, like an unset one.
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  if (xdg && xdg[0] == '/') return xdg;
  const std::string home = HomeDirectory();
  return home.empty() ? std::string() : home + "/.config";
}

std::string DirectoryOf(const std::string& path) { return path.substr(0, path.rfind('/')); }

// "3 seconds", or "250 ms" for a wait that is not whole seconds.
std::string WaitText(std::chrono::milliseconds wait) {
  if (wait.count() % 1000 != 0) return std::to_string(wait.count()) + " ms";
  const auto seconds = wait.count() / 1000;
  return std::to_string(seconds) + (seconds == 1 ? " second" : " seconds");
}

void Say(const std::string& line) {
  std::fprintf(stderr, "%s\n", line.c_str());
  std::fflush(stderr);
}

std::string ReasonText(int error) {
  if (error == EFBIG) return std::string("it is larger than ") + kMaxFileSizeText;
  return FileErrorText(error);
}

// Whether this version of the file was reported already; marks it so.
bool AlreadyReported(Store& store, const ParsedFile& file) {
  if (store.reportedPath == file.path && store.reported == file.identity) return true;
  store.reportedPath = file.path;
  store.reported = file.identity;
  return false;
}

// Whether a damaged file can be kept aside and replaced: past the user's own
// links it is a regular file of theirs, in a folder they may write.
bool CanKeepAside(const std::string& path) {
  WriteTarget target;
  return FindWriteTarget(path, target) == 0 && target.exists && S_ISREG(target.info.st_mode) &&
         ::faccessat(target.folder.Get(), ".", W_OK | X_OK, AT_EACCESS) == 0;
}

void ReportDamage(Store& store, const ParsedFile& file, const RegFileDamage& damage) {
  if (AlreadyReported(store, file)) return;
  std::vector<std::string> lines;
  const std::string at = file.path + ":";
  using Header = RegFileDamage::Header;
  if (damage.header == Header::kMissing)
    lines.push_back(at + std::to_string(damage.headerLine) + ": \"" + std::string(kRegFileHeader) +
                    "\" should be the first line; the rest is read without it");
  else if (damage.header == Header::kWrong)
    lines.push_back(at + std::to_string(damage.headerLine) + ": this first line should be \"" +
                    std::string(kRegFileHeader) + "\"; it is skipped");
  for (const int line : damage.lines)
    lines.push_back(at + std::to_string(line) + ": cannot read this line; it is skipped");
  if (const int more = damage.lineCount - static_cast<int>(damage.lines.size()); more > 0)
    lines.push_back(at + " " + std::to_string(more) + " more lines cannot be read; they are skipped");
  if (CanKeepAside(file.path)) lines.back() += ", and the file will be kept aside before it is next written";
  for (const std::string& line : lines) Say(line);
}

void ReportUnreadable(Store& store, const ParsedFile& file) {
  if (AlreadyReported(store, file)) return;
  Say(file.path + ": not read: " + ReasonText(file.readError) +
      "; it is left as it is, and changes are not saved to it");
}

// Reads and parses the file as it is now.
void ParseFile(Store& store, const std::string& path, ParsedFile& file) {
  std::string text;
  file.path = path;
  file.tree = std::make_unique<RegistryTree>();
  file.damaged = false;
  file.readError = ReadWholeFile(path, kMaxFileSize, text, file.identity);
  if (file.readError == ENOENT || file.readError == ENOTDIR) {
    file.readError = 0;  // no file yet
    return;
  }
  if (file.readError != 0) {
    ReportUnreadable(store, file);
    return;
  }
  const RegFileDamage damage = ParseRegFile(text, *file.tree);
  file.damaged = damage.Any();
  if (file.damaged) ReportDamage(store, file, damage);
}

// The cached contents, parsed again when the file is no longer the one cached.
LONG CurrentContents(Store& store, const RegistryTree*& tree) {
  static const RegistryTree kEmpty;
  tree = &kEmpty;
  const std::string path = RegistryFilePath();
  if (path.empty()) return ERROR_SUCCESS;
  ParsedFile& cache = store.cache;
  FileIdentity now;
  // A file that cannot even be told is read again, to say why.
  const bool known = IdentifyFile(path, now);
  if (!known || !cache.tree || cache.path != path || !(cache.identity == now)) {
    ParsedFile fresh;
    ParseFile(store, path, fresh);
    cache = std::move(fresh);
  }
  if (cache.readError != 0) return ERROR_CANTREAD;
  tree = cache.tree.get();
  return ERROR_SUCCESS;
}

void BeginBatch(Store& store) {
  OpenBatch& batch = store.batch;
  batch = OpenBatch();
  batch.depth = 1;
  const std::string path = RegistryFilePath();
  batch.error = ERROR_CANTWRITE;
  if (path.empty()) return;
  const auto fail = [&](const std::string& why) { batch.failure = path + ": changes not saved: " + why; };
  if (const int error = MakeDirectories(DirectoryOf(path))) {
    fail("cannot make the folder " + DirectoryOf(path) + ": " + FileErrorText(error));
    return;
  }
  const std::string lockPath = path + ".lock";
  if (const int error = LockFile(lockPath, store.lockWait, batch.lock)) {
    if (error == ETIMEDOUT) fail("another process has held " + lockPath + " for " + WaitText(store.lockWait));
    else fail("cannot lock " + lockPath + ": " + (error == ELOOP ? "it is a symbolic link" : FileErrorText(error)));
    return;
  }
  // Read afresh under the lock whatever the cache says: another process may
  // have written since.
  ParseFile(store, path, batch.file);
  // An unreadable file says so itself, once.
  if (batch.file.readError != 0) return;
  batch.error = ERROR_SUCCESS;
}

// A second name, copy, for the damaged file, so that it stays whole until
// the new one replaces it; moved aside where links are not allowed (moved
// is then true). Beside the file itself: a link to it would not keep it.
int KeepAside(const WriteTarget& target, std::string& copy, bool& moved) {
  const int folder = target.folder.Get();
  copy = CorruptCopyName(folder, target.name);
  moved = false;
  if (::linkat(folder, target.name.c_str(), folder, copy.c_str(), 0) == 0) return 0;
  if (::renameat2(folder, target.name.c_str(), folder, copy.c_str(), RENAME_NOREPLACE) != 0) return errno;
  moved = true;
  return 0;
}

// Writes the batch's contents over the file, or over what the user's own
// link leads to; the lock is still held. Why not, when it fails.
std::string WriteBatch(Store& store) {
  ParsedFile& file = store.batch.file;
  WriteTarget target;
  if (const int error = FindWriteTarget(file.path, target)) return FileErrorText(error);
  if (target.exists && !S_ISREG(target.info.st_mode)) return FileErrorText(kNotRegularFile);
  FileReplacement replacement;
  if (const int error = replacement.Begin(target, 0600))
    return "cannot make a new file beside it: " + FileErrorText(error);
  if (const int error = replacement.Write(FormatRegFile(*file.tree))) return FileErrorText(error);
  std::string copy;
  bool moved = false;
  if (file.damaged)
    if (const int error = KeepAside(target, copy, moved))
      return "cannot keep the damaged file aside: " + FileErrorText(error);
  if (const int error = replacement.Commit()) {
    // Back in its place, rather than none at all.
    if (moved)
      ::renameat2(target.folder.Get(), copy.c_str(), target.folder.Get(), target.name.c_str(), RENAME_NOREPLACE);
    return FileErrorText(error);
  }
  // What was written is what the file now holds.
  file.damaged = false;
  if (IdentifyFile(file.path, file.identity)) store.cache = std::move(file);
  return {};
}

LONG EndBatch(Store& store) {
  OpenBatch& batch = store.batch;
  LONG result = batch.error;
  if (result == ERROR_SUCCESS && batch.dirty) {
    const std::string why = WriteBatch(store);
    if (!why.empty()) {
      result = ERROR_CANTWRITE;
      batch.failure = batch.file.path + ": changes not saved: " + why;
    }
  }
  if (result != ERROR_SUCCESS && batch.changeAsked && !batch.failure.empty()) Say(batch.failure);
  batch = OpenBatch();  // releases the lock
  return result;
}

}  // namespace

void SetRegistryFolder(std::string folder) { TheStore().folder = std::move(folder); }

void SetRegistryLockWait(std::chrono::milliseconds wait) { TheStore().lockWait = wait; }

std::string RegistryFilePath() {
  const std::string& folder = TheStore().folder;
  if (folder.empty() || folder == "." || folder == ".." || folder.find('/') != std::string::npos) return {};
  const std::string config = ConfigDirectory();
  return config.empty() ? std::string() : config + "/" + folder + "/registry.reg";
}

LONG ReadRegistry(const RegistryRead& read) {
  Store& store = TheStore();
  if (store.batch.depth > 0 && store.batch.error == ERROR_SUCCESS) return read(*store.batch.file.tree);
  const RegistryTree* tree = nullptr;
  if (const LONG result = CurrentContents(store, tree); result != ERROR_SUCCESS) return result;
  return read(*tree);
}

LONG UpdateRegistry(const RegistryChange& change) {
  RegistryWriteBatch single;
  OpenBatch& batch = TheStore().batch;
  batch.changeAsked = true;
  if (batch.error != ERROR_SUCCESS) return batch.error;
  bool changed = false;
  const LONG result = change(*batch.file.tree, changed);
  if (result != ERROR_SUCCESS) return result;
  // A damaged file is replaced by a clean one at the first write, even one
  // that changes nothing, so that it is reported only once.
  batch.dirty = batch.dirty || changed || batch.file.damaged;
  return single.Commit();
}

RegistryWriteBatch::RegistryWriteBatch() {
  Store& store = TheStore();
  if (store.batch.depth++ == 0) BeginBatch(store);
}

RegistryWriteBatch::~RegistryWriteBatch() { Commit(); }

LONG RegistryWriteBatch::Commit() {
  if (!m_open) return ERROR_SUCCESS;
  m_open = false;
  Store& store = TheStore();
  if (--store.batch.depth > 0) return ERROR_SUCCESS;
  return EndBatch(store);
}
