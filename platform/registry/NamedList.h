#pragma once
// Items kept in the order they were added and found by name in constant time,
// ignoring ASCII case as key and value names do. The index refers to the
// names inside the list's own nodes, which never move.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <list>
#include <string_view>
#include <unordered_map>
#include <utility>

inline char AsciiLower(char ch) { return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch; }

inline bool NamesEqual(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  return true;
}

struct FoldedNameHash {
  std::size_t operator()(std::string_view name) const {
    std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
    for (char ch : name) hash = (hash ^ static_cast<unsigned char>(AsciiLower(ch))) * 1099511628211ull;
    return static_cast<std::size_t>(hash);
  }
};

struct FoldedNameEqual {
  bool operator()(std::string_view a, std::string_view b) const { return NamesEqual(a, b); }
};

// NameOf{}(item) gives the item's name as a string_view into the item.
template <class Item, class NameOf>
class NamedList {
 public:
  using Items = std::list<Item>;

  NamedList() = default;
  NamedList(NamedList&&) = default;
  NamedList& operator=(NamedList&&) = default;

  Item* Find(std::string_view name) {
    auto it = m_index.find(name);
    return it == m_index.end() ? nullptr : &*it->second;
  }
  const Item* Find(std::string_view name) const {
    auto it = m_index.find(name);
    return it == m_index.end() ? nullptr : &*it->second;
  }

  // Adds an item whose name is not in the list yet.
  template <class... Args>
  Item& Add(Args&&... args) {
    Item& item = m_items.emplace_back(std::forward<Args>(args)...);
    m_index.emplace(NameOf{}(item), std::prev(m_items.end()));
    return item;
  }

  bool Remove(std::string_view name) {
    auto it = m_index.find(name);
    if (it == m_index.end()) return false;
    const typename Items::iterator item = it->second;
    m_index.erase(it);
    m_items.erase(item);
    return true;
  }

  // Takes every item out, in order, leaving the list empty.
  Items TakeAll() {
    m_index.clear();
    Items taken;
    taken.swap(m_items);
    return taken;
  }

  const Items& All() const { return m_items; }
  std::size_t Size() const { return m_items.size(); }
  bool Empty() const { return m_items.empty(); }

 private:
  Items m_items;
  std::unordered_map<std::string_view, typename Items::iterator, FoldedNameHash, FoldedNameEqual> m_index;
};
