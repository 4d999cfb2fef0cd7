/*
 * Implements the Windows registry calls over the RegistryTree that RegistryStore keeps. A handle
 * resolves to a full key path whose first name is a root, plus the rights it was opened with.
 * Reads go through ReadRegistry, and writes go through UpdateRegistry by way of UpdateKey, which
 * first re-checks that the handle's own key still exists; a key removed by another handle, or by
 * another process under the lock, gives ERROR_KEY_DELETED. Only paths under kCurrentUserRoot reach
 * the tree, and the other predefined roots fail before it is touched. Handles from the open and
 * create calls are heap objects that RegCloseKey frees.
 */
#include "platform/registry/Registry.h"

#include <cstring>
#include <string>
#include <string_view>

#include "platform/registry/RegFileFormat.h"
#include "platform/registry/RegistryStore.h"
#include "platform/registry/RegistryTree.h"

// An open key: path holds every name from the root down, and access holds the rights asked for at
// open, which the value calls check.
struct HKEY__ {
  KeyPath path;
  REGSAM access;
};

namespace {

std::string_view PredefinedRootName(HKEY key) {
  if (key == HKEY_CLASSES_ROOT) return "HKEY_CLASSES_ROOT";
  if (key == HKEY_CURRENT_USER) return kCurrentUserRoot;
  if (key == HKEY_LOCAL_MACHINE) return "HKEY_LOCAL_MACHINE";
  if (key == HKEY_USERS) return "HKEY_USERS";
  if (key == HKEY_CURRENT_CONFIG) return "HKEY_CURRENT_CONFIG";
  return {};
}

// The key a handle names and what it may do with it; false for no handle.
bool Describe(HKEY key, KeyPath& path, REGSAM& access) {
  if (!key) return false;
  // A predefined root is a fixed value, not an object, so it is never dereferenced; it names a
  // one-name path with every right.
  if (const std::string_view root = PredefinedRootName(key); !root.empty()) {
    path = {std::string(root)};
    access = KEY_ALL_ACCESS;
  } else {
    path = key->path;
    access = key->access;
  }
  return true;
}

// Appends "a\b\c" to path. A trailing backslash names the same key; a
// leading one, an empty component or more levels than a key may have is a
// malformed path.
LONG AppendSubkey(KeyPath& path, LPCSTR subKey) {
  std::string_view rest = subKey ? subKey : "";
  if (rest.empty()) return ERROR_SUCCESS;
  if (rest.front() == '\\') return ERROR_BAD_PATHNAME;
  // "a\b\" becomes "a\b", while "a\b\\" still ends in a backslash after this one strip and so
  // yields an empty last name, which is a malformed path.
  if (rest.back() == '\\') rest.remove_suffix(1);
  for (;;) {
    // Checked before each name is added, so a finished path holds at most kMaxKeyDepth + 1 names,
    // the root among them. On failure path keeps the names already added; callers discard it.
    if (path.size() > kMaxKeyDepth) return ERROR_BAD_PATHNAME;
    const std::size_t end = rest.find('\\');
    const std::string_view name = rest.substr(0, end);
    if (name.empty()) return ERROR_BAD_PATHNAME;
    // A name the file cannot hold is a parameter error, not a path error.
    if (!IsStorableName(name)) return ERROR_INVALID_PARAMETER;
    path.emplace_back(name);
    if (end == std::string_view::npos) return ERROR_SUCCESS;
    rest.remove_prefix(end + 1);
  }
}

// A handle and a subkey below it: the handle's key, the subkey's full path
// and the handle's rights.
struct Target {
  // base is kept so that writes can first check that the handle's own key still exists.
  KeyPath base;
  KeyPath path;
  REGSAM access = 0;
};

LONG Resolve(HKEY key, LPCSTR subKey, Target& target) {
  if (!Describe(key, target.base, target.access)) return ERROR_INVALID_HANDLE;
  target.path = target.base;
  return AppendSubkey(target.path, subKey);
}

// Every path here begins with a root name, since Describe always sets one.
bool IsStored(const KeyPath& path) { return path.front() == kCurrentUserRoot; }

// The root always exists, even before the file does.
void EnsureRoot(RegistryTree& tree) { tree.Create(KeyPath{std::string(kCurrentUserRoot)}); }

bool KeyExists(const RegistryTree& tree, const KeyPath& path) {
  // Reads never create the root, so a lone root path counts as present even when the tree lacks
  // it.
  return tree.Find(path) || (path.size() == 1 && path.front() == kCurrentUserRoot);
}

// Changes the key that path names, which must still exist.
template <class Edit>
LONG UpdateKey(const KeyPath& path, Edit edit) {
  return UpdateRegistry([&](RegistryTree& tree, bool& changed) -> LONG {
    // Made on every write, so that Find succeeds for the root key itself when it is the base.
    EnsureRoot(tree);
    RegistryKey* key = tree.Find(path);
    if (!key) return ERROR_KEY_DELETED;
    return edit(tree, *key, changed);
  });
}

}  // namespace

LONG RegOpenKeyExA(HKEY hKey, LPCSTR lpSubKey, DWORD /*ulOptions*/, REGSAM samDesired, PHKEY phkResult) {
  if (!phkResult) return ERROR_INVALID_PARAMETER;
  *phkResult = nullptr;
  Target target;
  if (const LONG result = Resolve(hKey, lpSubKey, target); result != ERROR_SUCCESS) return result;
  // Keys under the other predefined roots never exist here, so opening them reports not found.
  if (!IsStored(target.path)) return ERROR_FILE_NOT_FOUND;

  const LONG result = ReadRegistry([&](const RegistryTree& tree) -> LONG {
    // The base is checked first, so a handle whose key was removed gets ERROR_KEY_DELETED even
    // when the subkey is gone too.
    if (!KeyExists(tree, target.base)) return ERROR_KEY_DELETED;
    return KeyExists(tree, target.path) ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
  });
  if (result != ERROR_SUCCESS) return result;
  *phkResult = new HKEY__{std::move(target.path), samDesired};
  return ERROR_SUCCESS;
}

LONG RegOpenKeyA(HKEY hKey, LPCSTR lpSubKey, PHKEY phkResult) {
  // With no subkey the same handle comes back, not a new one.
  if (phkResult && hKey && (!lpSubKey || !*lpSubKey)) {
    *phkResult = hKey;
    return ERROR_SUCCESS;
  }
  return RegOpenKeyExA(hKey, lpSubKey, 0, KEY_ALL_ACCESS, phkResult);
}

LONG RegCreateKeyExA(HKEY hKey, LPCSTR lpSubKey, DWORD /*Reserved*/, LPSTR /*lpClass*/, DWORD dwOptions,
                     REGSAM samDesired, LPSECURITY_ATTRIBUTES /*lpSecurityAttributes*/, PHKEY phkResult,
                     LPDWORD lpdwDisposition) {
  // An empty subkey is allowed and opens the handle's own key; a null one is not.
  if (!phkResult || !lpSubKey || dwOptions != REG_OPTION_NON_VOLATILE) return ERROR_INVALID_PARAMETER;
  *phkResult = nullptr;
  Target target;
  if (const LONG result = Resolve(hKey, lpSubKey, target); result != ERROR_SUCCESS) return result;
  if (!IsStored(target.path)) return ERROR_ACCESS_DENIED;

  bool created = false;
  // Runs on the base so that a deleted base reports ERROR_KEY_DELETED. The create right is needed
  // only when the key is missing, and Create also adds the keys between: "a\b" with neither
  // present makes both.
  const LONG result = UpdateKey(target.base, [&](RegistryTree& tree, RegistryKey&, bool& changed) -> LONG {
    if (tree.Find(target.path)) return ERROR_SUCCESS;
    if (!(target.access & KEY_CREATE_SUB_KEY)) return ERROR_ACCESS_DENIED;
    tree.Create(target.path);
    changed = created = true;
    return ERROR_SUCCESS;
  });
  if (result != ERROR_SUCCESS) return result;
  if (lpdwDisposition) *lpdwDisposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
  *phkResult = new HKEY__{std::move(target.path), samDesired};
  return ERROR_SUCCESS;
}

LONG RegSetValueExA(HKEY hKey, LPCSTR lpValueName, DWORD /*Reserved*/, DWORD dwType, const BYTE* lpData, DWORD cbData) {
  KeyPath path;
  REGSAM access = 0;
  if (!Describe(hKey, path, access)) return ERROR_INVALID_HANDLE;
  if (!IsStored(path) || !(access & KEY_SET_VALUE)) return ERROR_ACCESS_DENIED;
  // A null name is the unnamed value, and a null lpData with cbData 0 stores empty data.
  const std::string_view name = lpValueName ? lpValueName : "";
  if ((!lpData && cbData != 0) || !IsStorableName(name)) return ERROR_INVALID_PARAMETER;
  const std::string_view data(reinterpret_cast<const char*>(lpData), lpData ? cbData : 0);
  return UpdateKey(path, [&](RegistryTree&, RegistryKey& key, bool& changed) -> LONG {
    // SetValue answers false for identical type and data, so an unchanged value does not force a
    // rewrite.
    changed = key.SetValue(name, dwType, data);
    return ERROR_SUCCESS;
  });
}

LONG RegQueryValueExA(HKEY hKey, LPCSTR lpValueName, LPDWORD lpReserved, LPDWORD lpType, LPBYTE lpData,
                      LPDWORD lpcbData) {
  KeyPath path;
  REGSAM access = 0;
  if (!Describe(hKey, path, access)) return ERROR_INVALID_HANDLE;
  // The checks run in this order, so a bad parameter is reported before a key outside the stored
  // root.
  if (lpReserved || (lpData && !lpcbData)) return ERROR_INVALID_PARAMETER;
  if (!IsStored(path)) return ERROR_FILE_NOT_FOUND;
  if (!(access & KEY_QUERY_VALUE)) return ERROR_ACCESS_DENIED;

  return ReadRegistry([&](const RegistryTree& tree) -> LONG {
    const RegistryKey* key = tree.Find(path);
    // With the root absent from the tree, no value can exist, so not found; any other missing key
    // was deleted under the handle.
    if (!key) return KeyExists(tree, path) ? ERROR_FILE_NOT_FOUND : ERROR_KEY_DELETED;
    const RegistryValue* value = key->FindValue(lpValueName ? lpValueName : "");
    if (!value) return ERROR_FILE_NOT_FOUND;

    if (lpType) *lpType = value->type;
    const auto size = static_cast<DWORD>(value->data.size());
    // With a 4-byte buffer and a 10-byte value, *lpcbData becomes 10 and ERROR_MORE_DATA returns,
    // lpType already set; with lpData null only the size is reported.
    if (lpData && *lpcbData < size) {
      *lpcbData = size;
      return ERROR_MORE_DATA;
    }
    if (lpData) std::memcpy(lpData, value->data.data(), size);
    if (lpcbData) *lpcbData = size;
    return ERROR_SUCCESS;
  });
}

LONG RegDeleteKeyA(HKEY hKey, LPCSTR lpSubKey) {
  if (!lpSubKey) return ERROR_INVALID_PARAMETER;
  Target target;
  if (const LONG result = Resolve(hKey, lpSubKey, target); result != ERROR_SUCCESS) return result;
  const KeyPath& path = target.path;
  // A one-name path is a root and is never removed; an empty subkey deletes the handle's own key
  // when that is not a root.
  if (!IsStored(path) || path.size() == 1) return ERROR_ACCESS_DENIED;
  return UpdateKey(target.base, [&](RegistryTree& tree, RegistryKey&, bool& changed) -> LONG {
    const RegistryKey* doomed = tree.Find(path);
    if (!doomed) return ERROR_FILE_NOT_FOUND;
    // Only a key without subkeys may go, as on Windows.
    if (!doomed->Children().empty()) return ERROR_ACCESS_DENIED;
    changed = tree.Remove(path);
    return ERROR_SUCCESS;
  });
}

LONG RegDeleteValueA(HKEY hKey, LPCSTR lpValueName) {
  KeyPath path;
  REGSAM access = 0;
  if (!Describe(hKey, path, access)) return ERROR_INVALID_HANDLE;
  if (!IsStored(path) || !(access & KEY_SET_VALUE)) return ERROR_ACCESS_DENIED;
  return UpdateKey(path, [&](RegistryTree&, RegistryKey& key, bool& changed) -> LONG {
    changed = key.RemoveValue(lpValueName ? lpValueName : "");
    // A missing value leaves changed false, so nothing is written.
    return changed ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
  });
}

LONG RegCloseKey(HKEY hKey) {
  if (!hKey) return ERROR_INVALID_HANDLE;
  // Only handles made by the open and create calls are freed.
  if (PredefinedRootName(hKey).empty()) delete hKey;
  return ERROR_SUCCESS;
}
