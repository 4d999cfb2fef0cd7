/*
 * Registry helpers over the ANSI registry calls. Each public routine opens its key through
 * OpenedKey, which closes the handle on every return path, does one query, write or delete, and
 * answers as a BOOL. Both writers go through WriteValue, which creates the key path when the open
 * fails and then opens again. The string readers cut the raw bytes at the first NUL: ReadRegString
 * uses a fixed 2048-byte buffer, while ReadRegStringWhole sizes its buffer from the stored value.
 * Readers reset their output first, so a failed read leaves zero or empty text.
 */
#include "settings/RegistryRoutines.h"

#include <string_view>
#include <vector>

namespace {

// A value longer than this makes the query return ERROR_MORE_DATA, so a read through this buffer
// fails.
constexpr DWORD kStringBufferSize = 2048;

// Opens a key for one routine and closes it whichever way the routine leaves.
class OpenedKey {
 public:
  OpenedKey(HKEY hRoot, const CString& strPath, REGSAM access) { Open(hRoot, strPath, access); }
  ~OpenedKey() {
    if (m_ok) RegCloseKey(m_hKey);
  }
  OpenedKey(const OpenedKey&) = delete;
  OpenedKey& operator=(const OpenedKey&) = delete;

  // Any handle already held is closed first, so WriteValue's second open after creating the key
  // does not leak the first handle.
  bool Open(HKEY hRoot, const CString& strPath, REGSAM access) {
    if (m_ok) RegCloseKey(m_hKey);
    m_ok = RegOpenKeyExA(hRoot, strPath, 0, access, &m_hKey) == ERROR_SUCCESS;
    return m_ok;
  }
  bool IsOpen() const { return m_ok; }
  HKEY Get() const { return m_hKey; }

 private:
  HKEY m_hKey = nullptr;
  // m_ok, not the handle's value, decides whether the destructor closes the key.
  bool m_ok = false;
};

// On a first start the open fails, CreateRegKey makes every missing level of the path, and the
// second open succeeds. RegSetValueExA then replaces any value of that name, whatever its type.
BOOL WriteValue(HKEY hRoot, const CString& strPath, const CString& strName, DWORD type, const BYTE* data, DWORD size) {
  OpenedKey key(hRoot, strPath, KEY_ALL_ACCESS);
  if (!key.IsOpen()) {
    if (!CreateRegKey(hRoot, strPath)) return FALSE;
    key.Open(hRoot, strPath, KEY_ALL_ACCESS);
  }
  return key.IsOpen() && RegSetValueExA(key.Get(), strName, 0, type, data, size) == ERROR_SUCCESS;
}

// Reads a value into a 2048-byte buffer; the data and its size on success.
bool QueryString(HKEY hKey, const CString& strName, char (&buffer)[kStringBufferSize], DWORD& size) {
  // The size goes in as the buffer's capacity and comes back as the number of bytes stored.
  size = kStringBufferSize;
  return RegQueryValueExA(hKey, strName, nullptr, nullptr, reinterpret_cast<BYTE*>(buffer), &size) == ERROR_SUCCESS;
}

// Stored text need not end with a NUL: it stops at the data's end too.
CString TextOf(std::string_view data) { return CString(data.substr(0, data.find('\0'))); }

}  // namespace

BOOL WriteRegDword(HKEY hRoot, const CString& strPath, const CString& strName, DWORD dwValue) {
  return WriteValue(hRoot, strPath, strName, REG_DWORD, reinterpret_cast<const BYTE*>(&dwValue), sizeof dwValue);
}

BOOL WriteRegString(HKEY hRoot, const CString& strPath, const CString& strName, const CString& strValue) {
  // The bytes and the terminating NUL that c_str() guarantees.
  return WriteValue(hRoot, strPath, strName, REG_SZ, reinterpret_cast<const BYTE*>(strValue.GetString()),
                    static_cast<DWORD>(strValue.GetLength() + 1));
}

BOOL ReadRegDword(HKEY hRoot, DWORD* pdwValue, const CString& strPath, const CString& strName) {
  *pdwValue = 0;
  OpenedKey key(hRoot, strPath, KEY_READ);
  if (!key.IsOpen()) return FALSE;
  DWORD type = 0;
  // Only 4 bytes fit, so a longer value fails. A shorter one fills only its own bytes, and the
  // rest stay zero from the reset above.
  DWORD size = sizeof *pdwValue;
  return RegQueryValueExA(key.Get(), strName, nullptr, &type, reinterpret_cast<BYTE*>(pdwValue), &size) ==
         ERROR_SUCCESS;
}

BOOL ReadRegString(HKEY hRoot, CString* pstrValue, const CString& strPath, const CString& strName) {
  pstrValue->Empty();
  OpenedKey key(hRoot, strPath, KEY_READ);
  if (!key.IsOpen()) return FALSE;
  char buffer[kStringBufferSize];
  DWORD size = 0;
  if (!QueryString(key.Get(), strName, buffer, size)) return FALSE;
  *pstrValue = TextOf(std::string_view(buffer, size));
  return TRUE;
}

BOOL ReadRegStringWhole(HKEY hRoot, CString* pstrValue, const CString& strPath, const CString& strName) {
  pstrValue->Empty();
  OpenedKey key(hRoot, strPath, KEY_READ);
  if (!key.IsOpen()) return FALSE;
  std::vector<char> buffer;
  DWORD size = 0;
  LONG result = ERROR_MORE_DATA;
  // Another process may make the value longer between the two queries.
  while (result == ERROR_MORE_DATA) {
    // The first query only asks for the size. The second fills the buffer and may report
    // ERROR_MORE_DATA if the value grew in between, which repeats the loop.
    if (RegQueryValueExA(key.Get(), strName, nullptr, nullptr, nullptr, &size) != ERROR_SUCCESS) return FALSE;
    buffer.resize(size);
    result = RegQueryValueExA(key.Get(), strName, nullptr, nullptr, reinterpret_cast<BYTE*>(buffer.data()), &size);
  }
  if (result != ERROR_SUCCESS) return FALSE;
  *pstrValue = TextOf(std::string_view(buffer.data(), size));
  return TRUE;
}

BOOL QueryRegValueSize(HKEY hRoot, DWORD* pcbSize, const CString& strPath, const CString& strName) {
  *pcbSize = 0;
  OpenedKey key(hRoot, strPath, KEY_READ);
  return key.IsOpen() && RegQueryValueExA(key.Get(), strName, nullptr, nullptr, nullptr, pcbSize) == ERROR_SUCCESS;
}

// This also succeeds when the key already exists, because the disposition is not checked.
BOOL CreateRegKey(HKEY hRoot, const CString& strPath) {
  HKEY hKey = nullptr;
  DWORD disposition = 0;
  if (RegCreateKeyExA(hRoot, strPath, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &hKey,
                      &disposition) != ERROR_SUCCESS)
    return FALSE;
  RegCloseKey(hKey);
  return TRUE;
}

BOOL RegKeyExists(HKEY hRoot, const CString& strPath) {
  HKEY hKey = nullptr;
  if (RegOpenKeyA(hRoot, strPath, &hKey) != ERROR_SUCCESS) return FALSE;
  RegCloseKey(hKey);
  return TRUE;
}

// Existence is judged by a read into the fixed buffer, so a value longer than 2048 bytes also
// answers FALSE.
BOOL RegValueExists(HKEY hRoot, const CString& strPath, const CString& strName) {
  OpenedKey key(hRoot, strPath, KEY_ALL_ACCESS);
  char buffer[kStringBufferSize];
  DWORD size = 0;
  return key.IsOpen() && QueryString(key.Get(), strName, buffer, size);
}

// strChild is named relative to strPath, and RegDeleteKeyA refuses a key that still has subkeys.
BOOL DeleteRegKey(HKEY hRoot, const CString& strPath, const CString& strChild) {
  OpenedKey key(hRoot, strPath, KEY_ALL_ACCESS);
  return key.IsOpen() && RegDeleteKeyA(key.Get(), strChild) == ERROR_SUCCESS;
}

BOOL DeleteRegValue(HKEY hRoot, const CString& strPath, const CString& strName) {
  OpenedKey key(hRoot, strPath, KEY_ALL_ACCESS);
  return key.IsOpen() && RegDeleteValueA(key.Get(), strName) == ERROR_SUCCESS;
}

HKEY RootKeyFromName(const CString& strName) {
  // Find is case-sensitive, so "hkey_current_user\\Software" matches none of these and yields
  // HKEY_CLASSES_ROOT.
  if (strName.Find("HKEY_LOCAL_MACHINE") >= 0) return HKEY_LOCAL_MACHINE;
  if (strName.Find("HKEY_CURRENT_USER") >= 0) return HKEY_CURRENT_USER;
  if (strName.Find("HKEY_USERS") >= 0) return HKEY_USERS;
  if (strName.Find("HKEY_CURRENT_CONFIG") >= 0) return HKEY_CURRENT_CONFIG;
  return HKEY_CLASSES_ROOT;
}
