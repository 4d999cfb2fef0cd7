#include "platform/registry/RegistryStore.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

#include "platform/files/FileWrites.h"
#include "platform/registry/RegFileFormat.h"
#include "platform/registry/Registry.h"
#include "platform/registry/StoreFiles.h"

namespace {

// The contents as last read or written by this process, and which version
// of which file they are.
struct ParsedFile {
  std::string path;
  FileIdentity identity;
  std::unique_ptr<RegistryTree> tree;
  bool damaged = false;
};

struct OpenBatch {
  int depth = 0;
  LONG error = ERROR_SUCCESS;  // the batch could not begin: changes fail with it
  FileDescriptor lock;
  ParsedFile file;
  bool dirty = false;
};

struct Store {
  std::string folder;
  ParsedFile cache;
  // The damaged version last reported, so that each is reported once.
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

void ReportDamage(Store& store, const ParsedFile& file, const RegFileDamage& damage) {
  if (store.reportedPath == file.path && store.reported == file.identity) return;
  store.reportedPath = file.path;
  store.reported = file.identity;
  const int more = damage.lineCount - 1;
  const std::string lines =
      more == 0 ? "this line; it is" : "this line and " + std::to_string(more) + " more; they are";
  std::fprintf(stderr,
               "%s:%d: cannot read %s skipped, and the file will be kept aside before it is "
               "next written\n",
               file.path.c_str(), damage.firstLine, lines.c_str());
  std::fflush(stderr);
}

// Reads and parses the file as it is now.
LONG ParseFile(Store& store, const std::string& path, ParsedFile& file) {
  std::string text;
  file.path = path;
  file.tree = std::make_unique<RegistryTree>();
  file.damaged = false;
  switch (ReadWholeFile(path, text, file.identity)) {
    case ReadResult::kFailed: return ERROR_CANTREAD;
    case ReadResult::kMissing: return ERROR_SUCCESS;
    case ReadResult::kOk: break;
  }
  const RegFileDamage damage = ParseRegFile(text, *file.tree);
  file.damaged = damage.Any();
  if (file.damaged) ReportDamage(store, file, damage);
  return ERROR_SUCCESS;
}

// The cached contents, parsed again when the file is no longer the one cached.
LONG CurrentContents(Store& store, const RegistryTree*& tree) {
  static const RegistryTree kEmpty;
  tree = &kEmpty;
  const std::string path = RegistryFilePath();
  if (path.empty()) return ERROR_SUCCESS;
  ParsedFile& cache = store.cache;
  FileIdentity now;
  if (!IdentifyFile(path, now)) return ERROR_CANTREAD;
  if (!cache.tree || cache.path != path || !(cache.identity == now)) {
    ParsedFile fresh;
    if (const LONG result = ParseFile(store, path, fresh); result != ERROR_SUCCESS) return result;
    cache = std::move(fresh);
  }
  tree = cache.tree.get();
  return ERROR_SUCCESS;
}

void BeginBatch(Store& store) {
  OpenBatch& batch = store.batch;
  batch = OpenBatch();
  batch.depth = 1;
  const std::string path = RegistryFilePath();
  if (path.empty() || !MakeDirectories(DirectoryOf(path))) {
    batch.error = ERROR_CANTWRITE;
    return;
  }
  batch.lock = LockFile(path + ".lock");
  if (!batch.lock.IsOpen()) {
    batch.error = ERROR_CANTWRITE;
    return;
  }
  // Read afresh under the lock whatever the cache says: another process may
  // have written since.
  batch.error = ParseFile(store, path, batch.file);
}

// A second name for the damaged file, so that it stays whole in its place
// until the new one replaces it; moved aside where links are not allowed.
bool KeepAside(const std::string& path) {
  const std::string copy = CorruptCopyName(path);
  return ::link(path.c_str(), copy.c_str()) == 0 || ::rename(path.c_str(), copy.c_str()) == 0;
}

// Writes the batch's contents over the file; the lock is still held.
LONG WriteBatch(Store& store) {
  ParsedFile& file = store.batch.file;
  const std::string tempPath = file.path + ".tmp";
  const bool replaced = WriteSyncedFile(tempPath, FormatRegFile(*file.tree)) &&
                        (!file.damaged || KeepAside(file.path)) && ::rename(tempPath.c_str(), file.path.c_str()) == 0;
  if (!replaced) {
    ::unlink(tempPath.c_str());
    return ERROR_CANTWRITE;
  }
  SyncDirectory(DirectoryOf(file.path));
  // What was written is what the file now holds.
  file.damaged = false;
  if (IdentifyFile(file.path, file.identity)) store.cache = std::move(file);
  return ERROR_SUCCESS;
}

LONG EndBatch(Store& store) {
  OpenBatch& batch = store.batch;
  LONG result = batch.error;
  if (result == ERROR_SUCCESS && batch.dirty) result = WriteBatch(store);
  batch = OpenBatch();  // releases the lock
  return result;
}

}  // namespace

void SetRegistryFolder(std::string folder) { TheStore().folder = std::move(folder); }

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
