// The bare recurrence with nothing around it: the same bytes as
//   quilra-gen --seed SEED -n COUNT -l LENGTH -c upper,lower,digits,symbols
// (the default exclusions), written by the simplest loop we can think of.
// Usage: plain_loop [COUNT [LENGTH [SEED]]]
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "generator/BatchDefaults.h"
#include "generator/RandomState.h"

int main(int argc, char** argv) {
  const long count = argc > 1 ? std::atol(argv[1]) : 1000000;
  const long length = argc > 2 ? std::atol(argv[2]) : 12;
  std::uint32_t s = argc > 3 ? static_cast<std::uint32_t>(std::strtoul(argv[3], nullptr, 10)) : 1;

  auto draw = [&s] {
    s = quilra::NextRandomState(s);
    return static_cast<int>(quilra::DrawOfState(s));
  };
  bool excluded[256] = {};
  for (const char c : std::string_view(quilra::kDefaultExcluded)) excluded[static_cast<unsigned char>(c)] = true;

  std::vector<char> buffer(1 << 20);
  std::size_t used = 0;
  for (long n = 0; n < count; ++n) {
    if (buffer.size() - used < static_cast<std::size_t>(length) + 1) {
      std::fwrite(buffer.data(), 1, used, stdout);
      used = 0;
    }
    for (long i = 0; i < length; ++i) {
      int cls = 1;
      for (int t = 0; t < 100; ++t) {
        cls = 1 + draw() % 6;
        if (cls <= 4) break;
      }
      char c;
      do {
        switch (cls) {
          case 1: c = static_cast<char>('A' + draw() % 26); break;
          case 2: c = static_cast<char>('a' + draw() % 26); break;
          case 3: c = static_cast<char>('0' + draw() % 10); break;
          case 4: c = static_cast<char>(draw() % 2 == 0 ? 33 + draw() % 7 : 42 + draw() % 3); break;
          case 5: c = "()<>[]{}"[draw() % 8]; break;
          default: c = "/_|:;"[draw() % 5]; break;
        }
      } while (excluded[static_cast<unsigned char>(c)]);
      buffer[used++] = c;
    }
    buffer[used++] = '\n';
  }
  std::fwrite(buffer.data(), 1, used, stdout);
  return std::fflush(stdout) == 0 ? 0 : 1;
}
