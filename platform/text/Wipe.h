#pragma once
// Overwriting memory that held passwords before it is reused or given back,
// so that a later owner of the heap block, a swapped page or a core file does
// not find them there.
#include <cstddef>
#include <memory>
#include <string>

// Zeroes size bytes at data in a way the compiler may not drop as a dead
// store (a plain memset before a free may be removed).
void WipeBytes(void* data, std::size_t size);

// Zeroes the whole buffer of text, its spare capacity included, and empties
// it. Copies that the string left behind when it grew are out of reach:
// reserve first where that matters.
void WipeString(std::string& text);

// An allocator that wipes every block it gives back: a container that holds
// short strings inline copies them when it grows, and the old block would
// otherwise keep them.
template <class T>
struct WipingAllocator {
  using value_type = T;

  WipingAllocator() = default;
  template <class U>
  WipingAllocator(const WipingAllocator<U>&) {}  // NOLINT: rebinding is implicit

  T* allocate(std::size_t n) { return std::allocator<T>().allocate(n); }
  void deallocate(T* block, std::size_t n) {
    WipeBytes(block, n * sizeof(T));
    std::allocator<T>().deallocate(block, n);
  }

  template <class U>
  friend bool operator==(const WipingAllocator&, const WipingAllocator<U>&) {
    return true;
  }
};
