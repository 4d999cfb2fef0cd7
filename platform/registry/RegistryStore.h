#pragma once
// The per-user file behind the registry calls:
// ${XDG_CONFIG_HOME:-$HOME/.config}/quilra/registry.reg, read afresh on every
// call. Nothing in it is ever lost:
// - a change replaces the file atomically (a temporary beside it, written,
//   synced, then renamed over it);
// - changes take an exclusive lock on registry.reg.lock and re-read the file
//   under it, so two processes never undo each other's values;
// - a file that cannot be parsed reads as empty and, before the next change
//   is written, is moved aside as registry.reg.corrupt-YYYYMMDD-HHMMSS.
#include <functional>
#include <string>

#include "platform/WinTypes.h"
#include "platform/registry/RegistryTree.h"

// Where the file is; empty when there is no home to put it in. Read from the
// environment at each call, so tests can point XDG_CONFIG_HOME elsewhere.
std::string RegistryFilePath();

// The current contents; a missing, empty or unparsable file gives an empty
// tree. ERROR_SUCCESS, or ERROR_CANTREAD when the file exists but cannot be read.
LONG LoadRegistry(RegistryTree& tree);

// Applies one change to the current contents under the lock. The change
// answers ERROR_SUCCESS and sets `changed` when the file must be rewritten;
// any other answer is returned as is and nothing is written.
using RegistryChange = std::function<LONG(RegistryTree& tree, bool& changed)>;
LONG UpdateRegistry(const RegistryChange& change);
