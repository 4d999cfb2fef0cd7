/*
 * Replaces the global operator new and delete so that, while a FreedMemoryWatch lives, each block
 * freed through delete is searched for the watch's strings. Each block carries its requested size
 * in a kHeader-byte prefix just before the pointer handed out. The watch's constructor publishes
 * its strings and resets the count under g_lock, and its destructor disarms and clears the pointer
 * under the same lock that Inspect takes.
 */
#include "tests/support/FreedMemoryWatch.h"

#include <string.h>

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <mutex>
#include <new>

namespace {

// Each block starts with its size, so that delete knows how much was asked
// for; the header keeps the alignment operator new promises.
constexpr std::size_t kHeader = alignof(std::max_align_t);

// Other threads free memory too: the watch's state changes under the lock.
std::mutex g_lock;
// Points at the live watch's m_secrets, and is null while no watch exists.
const std::vector<std::string>* g_secrets = nullptr;
// Read without the lock, so deletes outside a watch skip the mutex.
std::atomic<bool> g_armed{false};
std::atomic<int> g_hits{0};

void* Allocate(std::size_t size) noexcept {
  auto* block = static_cast<unsigned char*>(std::malloc(size + kHeader));
  if (!block) return nullptr;
  *reinterpret_cast<std::size_t*>(block) = size;
  // Zeroing means a freed block holds only what was written to it in its lifetime.
  memset(block + kHeader, 0, size);
  return block + kHeader;
}

// Nothing here may allocate: it runs inside operator delete.
void Inspect(const void* p, std::size_t size) noexcept {
  const std::lock_guard<std::mutex> hold(g_lock);
  if (!g_secrets) return;
  // memmem finds the bytes anywhere in the block, for example a 7-byte secret at any offset of a
  // 64-byte block; one hit is counted per block.
  for (const std::string& secret : *g_secrets)
    if (memmem(p, size, secret.data(), secret.size())) {
      g_hits.fetch_add(1);
      return;
    }
}

void Release(void* p) noexcept {
  if (!p) return;
  unsigned char* block = static_cast<unsigned char*>(p) - kHeader;
  // Only the size asked for is searched, not any padding malloc added.
  if (g_armed.load()) Inspect(p, *reinterpret_cast<std::size_t*>(block));
  std::free(block);
}

void* AllocateOrThrow(std::size_t size) {
  if (void* p = Allocate(size)) return p;
  throw std::bad_alloc();
}

}  // namespace

// Every form is replaced together, because delete expects the header that only these news write.
void* operator new(std::size_t size) { return AllocateOrThrow(size); }
void* operator new[](std::size_t size) { return AllocateOrThrow(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void operator delete(void* p) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
void operator delete(void* p, std::size_t) noexcept { Release(p); }
void operator delete[](void* p, std::size_t) noexcept { Release(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { Release(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { Release(p); }

FreedMemoryWatch::FreedMemoryWatch(std::vector<std::string> secrets) : m_secrets(std::move(secrets)) {
  const std::lock_guard<std::mutex> hold(g_lock);
  g_secrets = &m_secrets;
  // Hits count from zero for each watch.
  g_hits = 0;
  g_armed = true;
}

FreedMemoryWatch::~FreedMemoryWatch() {
  const std::lock_guard<std::mutex> hold(g_lock);
  g_armed = false;
  g_secrets = nullptr;
}

int FreedMemoryWatch::Hits() const { return g_hits.load(); }
