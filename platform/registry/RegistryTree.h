#pragma once
// Keys and typed values in memory: what the settings file describes. Names
// and texts are code page 1250 bytes; value data is kept exactly as stored.
// However deep or wide a tree grows, nothing here recurses and every lookup
// by name takes constant time.
#include <cstddef>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/WinTypes.h"
#include "platform/registry/NamedList.h"

struct RegistryValue {
  std::string name;  // empty: the key's default value
  DWORD type = 0;
  std::string data;
};

class RegistryKey;

struct ValueNameOf {
  std::string_view operator()(const RegistryValue& value) const { return value.name; }
};
struct KeyNameOf {
  std::string_view operator()(const RegistryKey& key) const;
};

// Lookups ignore ASCII case, as key and value names do; the first spelling
// is kept. Children and values stay in the order they were added.
class RegistryKey {
 public:
  explicit RegistryKey(std::string name) : m_name(std::move(name)) {}
  // Takes the subtree apart level by level, so that no depth overflows the stack.
  ~RegistryKey();
  RegistryKey(const RegistryKey&) = delete;
  RegistryKey& operator=(const RegistryKey&) = delete;

  const std::string& Name() const { return m_name; }

  const RegistryValue* FindValue(std::string_view valueName) const { return m_values.Find(valueName); }
  // Replaces any value of that name whatever its type; false when nothing changed.
  bool SetValue(std::string_view valueName, DWORD type, std::string_view data);
  bool RemoveValue(std::string_view valueName) { return m_values.Remove(valueName); }
  const std::list<RegistryValue>& Values() const { return m_values.All(); }

  RegistryKey* FindChild(std::string_view childName) { return m_children.Find(childName); }
  const RegistryKey* FindChild(std::string_view childName) const { return m_children.Find(childName); }
  // The child of that name, added when there is none; *added tells which.
  RegistryKey& Child(std::string_view childName, bool* added = nullptr);
  bool RemoveChild(std::string_view childName) { return m_children.Remove(childName); }
  const std::list<RegistryKey>& Children() const { return m_children.All(); }

 private:
  std::string m_name;
  NamedList<RegistryValue, ValueNameOf> m_values;
  NamedList<RegistryKey, KeyNameOf> m_children;
};

inline std::string_view KeyNameOf::operator()(const RegistryKey& key) const { return key.Name(); }

// From a predefined root's name ("HKEY_CURRENT_USER") down to the key.
using KeyPath = std::vector<std::string>;

// How many levels a key path may have below its root, as on Windows. Paths
// that are deeper are refused before they reach a tree, which keeps a
// pathological file from filling memory with keys.
inline constexpr std::size_t kMaxKeyDepth = 512;

class RegistryTree {
 public:
  RegistryTree() : m_top(std::make_unique<RegistryKey>(std::string())) {}

  RegistryKey* Find(const KeyPath& path);
  const RegistryKey* Find(const KeyPath& path) const;
  // Creates every missing key along the path; *created tells whether any was new.
  RegistryKey& Create(const KeyPath& path, bool* created = nullptr);
  // Removes the last key of the path with everything below it.
  bool Remove(const KeyPath& path);
  const std::list<RegistryKey>& Roots() const { return m_top->Children(); }
  bool IsEmpty() const { return Roots().empty(); }

  // Same keys and values, spelled alike and in the same order.
  friend bool operator==(const RegistryTree& a, const RegistryTree& b);

 private:
  std::unique_ptr<RegistryKey> m_top;  // unnamed: its children are the roots
};

// The first component of every path the program stores.
inline constexpr std::string_view kCurrentUserRoot = "HKEY_CURRENT_USER";
// The predefined root of that name (any case), spelled as the tree spells it;
// empty when there is none.
std::string_view CanonicalRootName(std::string_view name);
