// The template walk: every password of a batch against the plain model of
// tests/support/TemplateWalkModel.h.
//   classic source: the model's characters, exactly, from the same seed;
//   system source: the same length, literals and date fields in place, and
//   each random character from the characters its position may give.
//
// Input: byte 0 holds the class flags in bits 0 to 5 (upper-case first) and,
// in bit 6, the system source; byte 1 the count (its value modulo 12, minus
// 3); bytes 2 and 3 the length (little-endian, modulo 300, minus 20); bytes 4
// to 7 the seed (little-endian); byte 8 how many of the bytes that follow are
// excluded characters; the rest is the template.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "generator/PasswordGenerator.h"
#include "tests/support/TemplateWalkModel.h"

namespace {

using walk_model::Options;
using walk_model::Position;

[[noreturn]] void Fail(const char* what, const Options& o, int index, std::string_view got, std::string_view want) {
  std::fprintf(stderr, "%s\nsource %s, count %d, length %d, seed %u, password %d\ngot  '%.*s'\nwant '%.*s'\n", what,
               o.system ? "system" : "classic", o.count, o.length, o.seed, index, static_cast<int>(got.size()),
               got.data(), static_cast<int>(want.size()), want.data());
  std::abort();
}

Options Decode(const std::uint8_t* data, std::size_t size) {
  Options o;
  auto byte = [&](std::size_t i) -> unsigned { return i < size ? data[i] : 0u; };
  for (int c = 1; c <= 6; ++c) o.classes[static_cast<std::size_t>(c)] = (byte(0) >> (c - 1)) & 1u;
  o.system = (byte(0) >> 6) & 1u;
  o.count = static_cast<int>(byte(1) % 12) - 3;
  o.length = static_cast<int>((byte(2) | byte(3) << 8) % 300) - 20;
  o.seed = byte(4) | byte(5) << 8 | byte(6) << 16 | static_cast<std::uint32_t>(byte(7)) << 24;
  const std::size_t rest = size > 9 ? size - 9 : 0;
  const std::size_t excluded = std::min<std::size_t>(byte(8), rest);
  if (rest > 0) {
    o.excluded.assign(reinterpret_cast<const char*>(data) + 9, excluded);
    o.tmpl.assign(reinterpret_cast<const char*>(data) + 9 + excluded, rest - excluded);
  }
  return o;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const Options o = Decode(data, size);

  // The seed is the clock's sum: no seconds, no ticks, the seed as addend.
  CPasswordGenerator generator(walk_model::ClockOf(o.date));
  const CString last = generator.Generate(walk_model::ToBatchOptions(o), static_cast<int>(o.seed));

  const int count = o.count < 1 ? 1 : o.count;
  if (generator.GetPasswordCount() != count) Fail("wrong number of passwords", o, -1, "", "");
  walk_model::Sequence sequence{o.seed};
  const std::vector<Position> layout = walk_model::Walk(o, nullptr, nullptr);
  std::array<std::string, 7> allowed;
  for (int c = 0; c <= 6; ++c) allowed[static_cast<std::size_t>(c)] = walk_model::Allowed(o, c);
  for (int i = 0; i < count; ++i) {
    const CString password = generator.GetPassword(i);
    const std::string_view got = password.View();
    if (!o.system) {
      const std::string want = walk_model::ClassicPassword(o, sequence);
      if (got != want) Fail("classic password differs from the model", o, i, got, want);
      continue;
    }
    if (got.size() != layout.size()) Fail("system password has the wrong length", o, i, got, "");
    for (std::size_t p = 0; p < layout.size(); ++p) {
      const Position& at = layout[p];
      const bool ok =
          at.random ? allowed[static_cast<std::size_t>(at.cls)].find(got[p]) != std::string::npos : got[p] == at.fixed;
      if (!ok) Fail(at.random ? "system character outside its set" : "literal out of place", o, i, got, "");
    }
  }
  if (!(last == generator.GetPassword(count - 1))) Fail("Generate returned another password", o, -1, "", "");
  return 0;
}
