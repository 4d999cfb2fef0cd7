#include "platform/registry/RegistryTree.h"

#include <algorithm>

namespace {

char AsciiLower(char ch) { return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch; }

template <class Items>
auto FindNamed(Items& items, std::string_view name) {
  return std::find_if(items.begin(), items.end(),
                      [name](const auto& item) { return NamesEqual(item.name, name); });
}

}  // namespace

bool NamesEqual(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return AsciiLower(x) == AsciiLower(y); });
}

std::string_view CanonicalRootName(std::string_view name) {
  static constexpr std::string_view kRoots[] = {"HKEY_CLASSES_ROOT", kCurrentUserRoot,
                                                "HKEY_LOCAL_MACHINE", "HKEY_USERS",
                                                "HKEY_CURRENT_CONFIG"};
  for (std::string_view root : kRoots)
    if (NamesEqual(root, name)) return root;
  return {};
}

RegistryKey* RegistryKey::FindChild(std::string_view childName) {
  auto it = FindNamed(children, childName);
  return it == children.end() ? nullptr : &*it;
}

const RegistryKey* RegistryKey::FindChild(std::string_view childName) const {
  auto it = FindNamed(children, childName);
  return it == children.end() ? nullptr : &*it;
}

const RegistryValue* RegistryKey::FindValue(std::string_view valueName) const {
  auto it = FindNamed(values, valueName);
  return it == values.end() ? nullptr : &*it;
}

bool RegistryKey::SetValue(std::string_view valueName, DWORD type, std::string_view data) {
  auto it = FindNamed(values, valueName);
  if (it == values.end()) {
    values.push_back({std::string(valueName), type, std::string(data)});
    return true;
  }
  if (it->type == type && it->data == data) return false;
  it->type = type;
  it->data = data;
  return true;
}

bool RegistryKey::RemoveValue(std::string_view valueName) {
  auto it = FindNamed(values, valueName);
  if (it == values.end()) return false;
  values.erase(it);
  return true;
}

RegistryKey* RegistryTree::Find(const KeyPath& path) {
  RegistryKey* key = &m_top;
  for (const std::string& name : path)
    if (!(key = key->FindChild(name))) return nullptr;
  return key;
}

const RegistryKey* RegistryTree::Find(const KeyPath& path) const {
  return const_cast<RegistryTree*>(this)->Find(path);
}

RegistryKey& RegistryTree::Create(const KeyPath& path, bool* created) {
  if (created) *created = false;
  RegistryKey* key = &m_top;
  for (const std::string& name : path) {
    RegistryKey* child = key->FindChild(name);
    if (!child) {
      key->children.push_back({name, {}, {}});
      child = &key->children.back();
      if (created) *created = true;
    }
    key = child;
  }
  return *key;
}

bool RegistryTree::Remove(const KeyPath& path) {
  if (path.empty()) return false;
  RegistryKey* parent = Find(KeyPath(path.begin(), path.end() - 1));
  if (!parent) return false;
  auto it = FindNamed(parent->children, path.back());
  if (it == parent->children.end()) return false;
  parent->children.erase(it);
  return true;
}
