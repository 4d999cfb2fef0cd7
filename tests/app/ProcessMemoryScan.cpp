#include "tests/app/ProcessMemoryScan.h"

#include <sys/mman.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <unordered_map>

namespace {

constexpr unsigned char kMask = 0xA5;
constexpr std::uint64_t kBase = 1099511628211u;
// Mappings this large are reserved address space (a sanitizer's shadow),
// not memory that could hold a password.
constexpr std::uintptr_t kLargestMapping = std::uintptr_t{1} << 32;
constexpr std::size_t kChunk = std::size_t{4} << 20;

struct Range {
  std::uintptr_t start;
  std::uintptr_t end;
};

std::vector<Range> WritableMappings() {
  std::vector<Range> ranges;
  std::ifstream maps("/proc/self/maps");
  for (std::string line; std::getline(maps, line);) {
    std::istringstream fields(line);
    std::string span;
    std::string perms;
    fields >> span >> perms;
    if (perms.size() < 2 || perms[0] != 'r' || perms[1] != 'w') continue;
    const auto dash = span.find('-');
    const std::uintptr_t start = std::stoull(span.substr(0, dash), nullptr, 16);
    const std::uintptr_t end = std::stoull(span.substr(dash + 1), nullptr, 16);
    if (end - start <= kLargestMapping) ranges.push_back({start, end});
  }
  return ranges;
}

// The i-th byte of a needle in its form: every byte of a string, or each
// followed by a zero byte as UTF-16 holds plain characters.
unsigned char NeedleByte(const unsigned char* masked, std::size_t i, bool wide) {
  if (!wide) return masked[i] ^ kMask;
  return (i % 2) ? 0 : static_cast<unsigned char>(masked[i / 2] ^ kMask);
}

}  // namespace

void ProcessMemoryScan::Add(std::string_view secret) {
  if (secret.size() != m_length) return;
  for (const char c : secret) m_masked.push_back(static_cast<unsigned char>(c) ^ kMask);
}

int ProcessMemoryScan::CountFound() const {
  if (m_length == 0 || 2 * m_length > 64) return -1;
  const std::size_t count = m_masked.size() / m_length;
  std::vector<bool> found(count, false);
  // The chunk buffer is a mapping of its own, left out of the scan: it holds
  // copies of what it read.
  auto* buffer =
      static_cast<unsigned char*>(mmap(nullptr, kChunk, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
  if (buffer == MAP_FAILED) return -1;
  const auto self = reinterpret_cast<std::uintptr_t>(buffer);
  const std::vector<Range> ranges = WritableMappings();

  for (const bool wide : {false, true}) {
    const std::size_t window = wide ? 2 * m_length : m_length;
    std::uint64_t top = 1;  // kBase to the window's power, less one
    for (std::size_t i = 1; i < window; ++i) top *= kBase;
    std::unordered_multimap<std::uint64_t, std::size_t> needles;
    // One bit for each of 2^22 hash values, looked at before the map.
    std::vector<std::uint64_t> maybe(std::size_t{1} << 16, 0);
    for (std::size_t n = 0; n < count; ++n) {
      std::uint64_t h = 0;
      for (std::size_t i = 0; i < window; ++i) h = h * kBase + NeedleByte(&m_masked[n * m_length], i, wide);
      needles.emplace(h, n);
      maybe[h >> 48] |= std::uint64_t{1} << ((h >> 42) & 63);
    }
    for (const Range& range : ranges) {
      if (range.start <= self && self < range.end) continue;
      std::uint64_t h = 0;
      std::size_t filled = 0;
      unsigned char tail[64] = {};  // the window's last bytes, across chunks
      for (std::uintptr_t at = range.start; at < range.end; at += kChunk) {
        const std::size_t size = std::min<std::uintptr_t>(kChunk, range.end - at);
        iovec local{buffer, size};
        iovec remote{reinterpret_cast<void*>(at), size};
        if (process_vm_readv(getpid(), &local, 1, &remote, 1, 0) != static_cast<ssize_t>(size)) {
          filled = 0;
          h = 0;
          continue;
        }
        for (std::size_t i = 0; i < size; ++i) {
          const unsigned char in = buffer[i];
          if (filled >= window) h -= tail[filled % window] * top;
          h = h * kBase + in;
          tail[filled % window] = in;
          ++filled;
          if (filled < window || !(maybe[h >> 48] & (std::uint64_t{1} << ((h >> 42) & 63)))) continue;
          const auto [first, last] = needles.equal_range(h);
          for (auto it = first; it != last; ++it) {
            bool same = true;
            for (std::size_t k = 0; k < window && same; ++k)
              same = tail[(filled + k) % window] == NeedleByte(&m_masked[it->second * m_length], k, wide);
            if (same) found[it->second] = true;
          }
        }
      }
    }
  }
  munmap(buffer, kChunk);
  int hits = 0;
  for (const bool f : found) hits += f ? 1 : 0;
  return hits;
}
