#pragma once
// The per-user file behind the registry calls:
// ${XDG_CONFIG_HOME:-$HOME/.config}/FOLDER/registry.reg, where the program
// names FOLDER at start. Nothing in it is ever lost, and nothing hangs:
// - the file is parsed again only when it has changed (another inode, size
//   or time), so a call costs one stat() however large the file is;
// - only a regular file of at most 256 MiB is read, without waiting for
//   anything (a pipe, a device); another is reported once on standard error
//   and left as it is;
// - a change replaces the file atomically (see FileReplacement.h), and a
//   write batch makes many changes one replacement; a registry.reg that is
//   the user's own symbolic link stays one, and what it leads to is replaced;
// - changes take an exclusive lock on registry.reg.lock and re-read the file
//   under it, so two processes never undo each other's values; after 3
//   seconds of waiting for another's lock they give up (no thread is left
//   waiting for it);
// - lines that cannot be read are skipped and reported once on standard
//   error; the next write keeps the file as it was beside it, as
//   registry.reg.corrupt-YYYYMMDD-HHMMSS, and puts a clean one in its place;
// - a write batch that fails says so in one line on standard error.
#include <chrono>
#include <functional>
#include <string>

#include "platform/WinTypes.h"
#include "platform/registry/RegistryTree.h"

// The folder of the program's settings file, one path component; no file
// is read or written until it is named.
void SetRegistryFolder(std::string folder);

// How long a change waits for another process's lock before it gives up: 3
// seconds unless set otherwise (tests wait less).
void SetRegistryLockWait(std::chrono::milliseconds wait);

// Where the file is; empty when there is no folder name or no home to put it
// in. The environment is read at each call, so tests can point
// XDG_CONFIG_HOME elsewhere.
std::string RegistryFilePath();

// Calls read with the current contents and returns its answer; a missing or
// empty file is an empty tree. ERROR_CANTREAD when the file exists but cannot
// be read. Inside a write batch the batch's contents are read.
using RegistryRead = std::function<LONG(const RegistryTree& tree)>;
LONG ReadRegistry(const RegistryRead& read);

// Applies one change to the current contents under the lock. The change
// answers ERROR_SUCCESS and sets `changed` when the file must be rewritten;
// any other answer is returned as is and the change must have left the tree
// alone. Outside a batch the change is written at once.
using RegistryChange = std::function<LONG(RegistryTree& tree, bool& changed)>;
LONG UpdateRegistry(const RegistryChange& change);

// While one lives, this process's changes gather in one copy of the
// contents, read under the lock that the batch holds until it ends; the
// outermost batch writes them as one replacement when it commits or is
// destroyed. A process killed meanwhile leaves the file as it was.
class RegistryWriteBatch {
 public:
  RegistryWriteBatch();
  ~RegistryWriteBatch();
  RegistryWriteBatch(const RegistryWriteBatch&) = delete;
  RegistryWriteBatch& operator=(const RegistryWriteBatch&) = delete;

  // Ends the batch now: ERROR_SUCCESS when every change reached the file (or
  // there was none); inner batches leave the writing to the outermost one.
  LONG Commit();

 private:
  bool m_open = true;
};
