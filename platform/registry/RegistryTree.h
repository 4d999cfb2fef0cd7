#pragma once
// Keys and typed values in memory: what the settings file describes. Names
// and texts are code page 1250 bytes; value data is kept exactly as stored.
#include <string>
#include <string_view>
#include <vector>

#include "platform/WinTypes.h"

struct RegistryValue {
  std::string name;  // empty: the key's default value
  DWORD type = 0;
  std::string data;
};

// Lookups ignore ASCII case, as key and value names do; the first spelling
// is kept. Children and values stay in the order they were added.
struct RegistryKey {
  std::string name;
  std::vector<RegistryValue> values;
  std::vector<RegistryKey> children;

  RegistryKey* FindChild(std::string_view childName);
  const RegistryKey* FindChild(std::string_view childName) const;
  const RegistryValue* FindValue(std::string_view valueName) const;
  // Replaces any value of that name whatever its type; false when nothing changed.
  bool SetValue(std::string_view valueName, DWORD type, std::string_view data);
  bool RemoveValue(std::string_view valueName);
};

// From a predefined root's name ("HKEY_CURRENT_USER") down to the key.
using KeyPath = std::vector<std::string>;

class RegistryTree {
 public:
  RegistryKey* Find(const KeyPath& path);
  const RegistryKey* Find(const KeyPath& path) const;
  // Creates every missing key along the path; *created tells whether any was new.
  RegistryKey& Create(const KeyPath& path, bool* created = nullptr);
  // Removes the last key of the path with everything below it.
  bool Remove(const KeyPath& path);
  const std::vector<RegistryKey>& Roots() const { return m_top.children; }
  bool IsEmpty() const { return m_top.children.empty(); }

 private:
  RegistryKey m_top;  // unnamed: its children are the roots
};

bool NamesEqual(std::string_view a, std::string_view b);

// The first component of every path in the tree.
inline constexpr std::string_view kCurrentUserRoot = "HKEY_CURRENT_USER";
// The predefined root of that name (any case), spelled as the tree spells it;
// empty when there is none.
std::string_view CanonicalRootName(std::string_view name);
