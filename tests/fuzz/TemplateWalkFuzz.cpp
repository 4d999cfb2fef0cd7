// The template walk: every password of a batch against a model of the walk
// written here as plainly as the rules read, draw by draw.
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
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "generator/PasswordGenerator.h"

namespace {

// Date fields see 20 November 2030: "2", "11" and "3" once the zeros go.
constexpr int kDay = 20, kMonth = 11, kYear = 2030;

const std::array<std::string, 7> kClassCharacters = {
    "", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", "abcdefghijklmnopqrstuvwxyz", "0123456789", "!\"#$%&'*+,", "()<>[]{}", "/_|:;",
};

int ClassOfPlaceholder(char ch) {
  const std::string placeholders = "Aa1&(_";
  const std::size_t at = placeholders.find(ch);
  return at == std::string::npos ? 0 : static_cast<int>(at) + 1;
}

std::string DateText(char letter) {
  int value;
  if (letter == 'd') value = kDay;
  else if (letter == 'm') value = kMonth;
  else if (letter == 'y') value = kYear % 100;
  else return "";
  char text[8];
  std::snprintf(text, sizeof text, "%02d", value);
  std::string trimmed = text;
  while (!trimmed.empty() && trimmed.front() == '0') trimmed.erase(0, 1);
  while (!trimmed.empty() && trimmed.back() == '0') trimmed.pop_back();
  return trimmed;
}

struct Options {
  std::array<bool, 7> classes{};  // by class number
  bool system = false;
  int count = 1;
  int length = 0;
  std::uint32_t seed = 0;
  std::string excluded;
  std::string tmpl;
};

bool IsExcluded(const Options& o, char ch) { return o.excluded.find(ch) != std::string::npos; }

bool WholeClassExcluded(const Options& o, int cls) {
  for (const char ch : kClassCharacters[static_cast<std::size_t>(cls)])
    if (!IsExcluded(o, ch)) return false;
  return true;
}

// The classic sequence and its draws.
struct Sequence {
  std::uint32_t state;

  int RandRange(int lo, int hi) {
    state = state * 214013u + 2531011u;
    const int draw = static_cast<int>((state >> 16) & 0x7FFF);
    return lo + draw % (hi - lo + 1);
  }

  char DrawChar(const Options& o, int cls) {
    // A class excluded whole gives its first draw.
    const bool whole = WholeClassExcluded(o, cls);
    for (;;) {
      char ch = 0;
      switch (cls) {
        case 1: ch = static_cast<char>(RandRange(65, 90)); break;
        case 2: ch = static_cast<char>(RandRange(97, 122)); break;
        case 3: ch = static_cast<char>(RandRange(48, 57)); break;
        case 4: ch = static_cast<char>(RandRange(1, 2) == 1 ? RandRange(33, 39) : RandRange(42, 44)); break;
        case 5: ch = "()<>[]{}"[RandRange(1, 8) - 1]; break;
        case 6: ch = "/_|:;"[RandRange(1, 5) - 1]; break;
      }
      if (whole || !IsExcluded(o, ch)) return ch;
    }
  }

  int ChooseFillClass(const Options& o) {
    int cls = 0;
    for (int i = 0; i < 100; ++i) {
      cls = RandRange(1, 6);
      if (o.classes[static_cast<std::size_t>(cls)]) break;
    }
    return cls;
  }
};

// One position of a password: a fixed character, or a random one from a
// set (class 1 to 6 for a placeholder, 0 for the fill).
struct Position {
  bool random;
  char fixed;
  int cls;
};

// The walk of the template, shared by every password of a batch (the date
// does not change). With a sequence, the characters are drawn as well.
std::vector<Position> Walk(const Options& o, Sequence* sequence, std::string* drawn) {
  std::vector<Position> layout;
  auto fixed = [&](char ch) {
    layout.push_back({false, ch, 0});
    if (drawn) *drawn += ch;
  };
  auto random = [&](int cls) {
    layout.push_back({true, 0, cls});
    if (drawn) *drawn += sequence->DrawChar(o, cls != 0 ? cls : sequence->ChooseFillClass(o));
  };
  int length = o.length;
  if (length < 1) length = o.tmpl.empty() ? 1 : static_cast<int>(o.tmpl.size());
  int remaining = length;
  bool literal = false;
  for (std::size_t i = 0; i < o.tmpl.size(); ++i) {
    const char ch = o.tmpl[i];
    if (ch == '"') {
      literal = !literal;
      continue;
    }
    --remaining;
    if (ch == '%') {
      const char letter = i + 1 < o.tmpl.size() ? o.tmpl[++i] : '\0';
      for (const char d : DateText(letter)) fixed(d);
    } else if (!literal && ClassOfPlaceholder(ch) != 0) {
      random(ClassOfPlaceholder(ch));
    } else {
      fixed(ch);
    }
  }
  for (int made = 0; made < remaining; ++made) random(0);
  return layout;
}

// What a random position of the system source may give.
std::string Allowed(const Options& o, int cls) {
  auto ofClass = [&](int c) {
    std::string kept;
    for (const char ch : kClassCharacters[static_cast<std::size_t>(c)])
      if (!IsExcluded(o, ch)) kept += ch;
    return kept.empty() ? kClassCharacters[static_cast<std::size_t>(c)] : kept;
  };
  if (cls != 0) return ofClass(cls);
  std::string fill;
  bool any = false;
  for (int c = 1; c <= 6; ++c) {
    if (!o.classes[static_cast<std::size_t>(c)]) continue;
    any = true;
    fill += ofClass(c);
  }
  if (any) return fill;
  for (int c = 1; c <= 6; ++c)
    for (const char ch : kClassCharacters[static_cast<std::size_t>(c)])
      if (!IsExcluded(o, ch)) fill += ch;
  if (fill.empty())
    for (int c = 1; c <= 6; ++c) fill += kClassCharacters[static_cast<std::size_t>(c)];
  return fill;
}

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
  GeneratorClock clock;
  clock.calendarSeconds = [] { return std::int64_t{0}; };
  clock.tickCount = [] { return DWORD{0}; };
  clock.localTime = [](std::int64_t, std::tm& local) {
    local = std::tm{};
    local.tm_mday = kDay;
    local.tm_mon = kMonth - 1;
    local.tm_year = kYear - 1900;
    return true;
  };
  CPasswordGenerator generator(clock);
  BatchOptions options;
  options.strTemplate = CString(std::string_view(o.tmpl));
  options.strExcluded = CString(std::string_view(o.excluded));
  options.nCount = o.count;
  options.nLength = o.length;
  for (int c = 1; c <= 6; ++c)
    options.classes[static_cast<std::size_t>(c - 1)] = o.classes[static_cast<std::size_t>(c)];
  options.source = o.system ? RandomSource::kSystem : RandomSource::kClassic;
  const CString last = generator.Generate(options, static_cast<int>(o.seed));

  const int count = o.count < 1 ? 1 : o.count;
  if (generator.GetPasswordCount() != count) Fail("wrong number of passwords", o, -1, "", "");
  Sequence sequence{o.seed};
  const std::vector<Position> layout = Walk(o, nullptr, nullptr);
  std::array<std::string, 7> allowed;
  for (int c = 0; c <= 6; ++c) allowed[static_cast<std::size_t>(c)] = Allowed(o, c);
  for (int i = 0; i < count; ++i) {
    const CString password = generator.GetPassword(i);
    const std::string_view got = password.View();
    if (!o.system) {
      std::string want;
      Walk(o, &sequence, &want);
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
