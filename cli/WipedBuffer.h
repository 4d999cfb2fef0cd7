#pragma once
// Memory that holds passwords: zeroed before it goes back to the allocator,
// so that freed pages and later allocations carry no copy of them.
#include <cstddef>
#include <memory>

namespace quilra {

class WipedBuffer {
 public:
  explicit WipedBuffer(std::size_t size) : m_data(new char[size]), m_size(size) {}
  ~WipedBuffer() { Wipe(); }
  WipedBuffer(const WipedBuffer&) = delete;
  WipedBuffer& operator=(const WipedBuffer&) = delete;

  char* Data() { return m_data.get(); }
  std::size_t Size() const { return m_size; }
  // Notes that the first bytes have held data. Only what was noted is wiped:
  // memory never written needs no wiping, and touching it would cost the
  // pages of a buffer that a short run never fills.
  void Hold(std::size_t bytes) {
    if (bytes > m_held) m_held = bytes;
  }

  // Takes fresh memory of size bytes; the old memory is wiped and its
  // contents are not carried over.
  void Replace(std::size_t size);
  void Wipe();

 private:
  std::unique_ptr<char[]> m_data;
  std::size_t m_size;
  std::size_t m_held = 0;
};

}  // namespace quilra
