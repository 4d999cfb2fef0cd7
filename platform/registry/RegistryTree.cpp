/*
 * Keys own their children and values, and a tree's paths start below m_top, the first name being a
 * root, so Find, Create and Remove walk them one name at a time from there. Destruction and
 * comparison work through explicit lists instead of recursion, so a deep tree costs no stack per
 * level.
 */
#include "platform/registry/RegistryTree.h"

#include <algorithm>
#include <utility>

std::string_view CanonicalRootName(std::string_view name) {
  // Returns the table's own spelling of any name that NamesEqual matches, and empty for every
  // other name.
  static constexpr std::string_view kRoots[] = {"HKEY_CLASSES_ROOT", kCurrentUserRoot, "HKEY_LOCAL_MACHINE",
                                                "HKEY_USERS", "HKEY_CURRENT_CONFIG"};
  for (std::string_view root : kRoots)
    if (NamesEqual(root, name)) return root;
  return {};
}

RegistryKey::~RegistryKey() {
  // Each key popped from the front has handed its children to the back
  // first, so its own destructor finds nothing left to take apart.
  std::list<RegistryKey> doomed = m_children.TakeAll();
  // The stack depth thus stays the same however long the chain of keys is.
  while (!doomed.empty()) {
    doomed.splice(doomed.end(), doomed.front().m_children.TakeAll());
    doomed.pop_front();
  }
}

bool RegistryKey::SetValue(std::string_view valueName, DWORD type, std::string_view data) {
  if (RegistryValue* value = m_values.Find(valueName)) {
    // false means nothing changed, which the registry calls pass on as whether the file must be
    // rewritten.
    if (value->type == type && value->data == data) return false;
    value->type = type;
    value->data = data;
    return true;
  }
  m_values.Add(RegistryValue{std::string(valueName), type, std::string(data)});
  return true;
}

RegistryKey& RegistryKey::Child(std::string_view childName, bool* added) {
  RegistryKey* child = m_children.Find(childName);
  if (added) *added = !child;
  return child ? *child : m_children.Add(std::string(childName));
}

RegistryKey* RegistryTree::Find(const KeyPath& path) {
  // An empty path yields the top key itself.
  RegistryKey* key = m_top.get();
  for (const std::string& name : path)
    if (!(key = key->FindChild(name))) return nullptr;
  return key;
}

const RegistryKey* RegistryTree::Find(const KeyPath& path) const { return const_cast<RegistryTree*>(this)->Find(path); }

RegistryKey& RegistryTree::Create(const KeyPath& path, bool* created) {
  if (created) *created = false;
  RegistryKey* key = m_top.get();
  for (const std::string& name : path) {
    bool added = false;
    key = &key->Child(name, &added);
    // created reports whether any name on the path was added, intermediate keys included.
    if (added && created) *created = true;
  }
  return *key;
}

bool RegistryTree::Remove(const KeyPath& path) {
  if (path.empty()) return false;
  RegistryKey* parent = m_top.get();
  // Only the parent must exist; a missing last name is left to RemoveChild's answer.
  for (std::size_t i = 0; i + 1 < path.size(); ++i)
    if (!(parent = parent->FindChild(path[i]))) return false;
  return parent->RemoveChild(path.back());
}

bool operator==(const RegistryTree& a, const RegistryTree& b) {
  std::vector<std::pair<const RegistryKey*, const RegistryKey*>> pending{{a.m_top.get(), b.m_top.get()}};
  while (!pending.empty()) {
    const auto [x, y] = pending.back();
    pending.pop_back();
    // Child counts are compared first, so the paired walk below never steps past the end of y's
    // children.
    if (x->Name() != y->Name() || x->Children().size() != y->Children().size()) return false;
    const auto sameValue = [](const RegistryValue& v, const RegistryValue& w) {
      return v.name == w.name && v.type == w.type && v.data == w.data;
    };
    if (!std::equal(x->Values().begin(), x->Values().end(), y->Values().begin(), y->Values().end(), sameValue))
      return false;
    auto child = y->Children().begin();
    // Children are paired by their position in Children(), just as values are compared in order,
    // so equal trees must list both in the same order.
    for (const RegistryKey& xChild : x->Children()) pending.emplace_back(&xChild, &*child++);
  }
  return true;
}
