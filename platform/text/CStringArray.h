#pragma once
// An ordered list of strings that owns its elements.
#include <vector>

#include "platform/text/CString.h"
#include "platform/text/Wipe.h"

class CStringArray {
 public:
  int GetSize() const { return static_cast<int>(m_items.size()); }
  int GetCount() const { return GetSize(); }
  bool IsEmpty() const { return m_items.empty(); }
  const CString& GetAt(int i) const { return m_items[static_cast<std::size_t>(i)]; }
  CString& ElementAt(int i) { return m_items[static_cast<std::size_t>(i)]; }
  const CString& operator[](int i) const { return GetAt(i); }
  int Add(const CString& s) {
    m_items.push_back(s);
    return GetSize() - 1;
  }
  int Add(CString&& s) {
    m_items.push_back(std::move(s));
    return GetSize() - 1;
  }
  void RemoveAll() { m_items.clear(); }
  void Reserve(int count) { m_items.reserve(static_cast<std::size_t>(count)); }
  // RemoveAll, zeroing every string first (a list of passwords).
  void WipeAll() {
    for (CString& item : m_items) item.Wipe();
    m_items.clear();
  }

 private:
  // Short strings live inside the elements; the allocator wipes the blocks
  // that growing the list leaves behind.
  std::vector<CString, WipingAllocator<CString>> m_items;
};
