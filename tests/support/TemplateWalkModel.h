#pragma once
// A model of a batch written as plainly as we can, draw by draw, with none
// of the generator's code: what the template-walk fuzzer and the generator's
// long-batch test hold the generator against.
//   classic source: the very characters, from the same seed;
//   system source: the layout of each password (literals and date fields in
//   place) and the characters each random position may give.
#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "generator/BatchOptions.h"
#include "generator/GeneratorClock.h"

namespace walk_model {

// Date fields see a fixed day; the tests hold the generator's clock to it.
struct Date {
  int day = 20, month = 11, year = 2030;
};

inline const std::array<std::string, 7> kClassCharacters = {
    "", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", "abcdefghijklmnopqrstuvwxyz", "0123456789", "!\"#$%&'*+,", "()<>[]{}", "/_|:;",
};

inline int ClassOfPlaceholder(char ch) {
  const std::string placeholders = "Aa1&(_";
  const std::size_t at = placeholders.find(ch);
  return at == std::string::npos ? 0 : static_cast<int>(at) + 1;
}

// The field's two digits with every '0' at both ends removed.
inline std::string DateText(const Date& date, char letter) {
  int value;
  if (letter == 'd') value = date.day;
  else if (letter == 'm') value = date.month;
  else if (letter == 'y') value = date.year % 100;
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
  std::uint32_t seed = 0;  // the classic sequence's state at the start
  std::string excluded;
  std::string tmpl;
  Date date;
};

inline bool IsExcluded(const Options& o, char ch) { return o.excluded.find(ch) != std::string::npos; }

inline bool WholeClassExcluded(const Options& o, int cls) {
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
inline std::vector<Position> Walk(const Options& o, Sequence* sequence, std::string* drawn) {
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
      for (const char d : DateText(o.date, letter)) fixed(d);
    } else if (!literal && ClassOfPlaceholder(ch) != 0) {
      random(ClassOfPlaceholder(ch));
    } else {
      fixed(ch);
    }
  }
  for (int made = 0; made < remaining; ++made) random(0);
  return layout;
}

// The classic source's next password, drawn on from sequence.
inline std::string ClassicPassword(const Options& o, Sequence& sequence) {
  std::string password;
  Walk(o, &sequence, &password);
  return password;
}

// What a random position of the system source may give.
inline std::string Allowed(const Options& o, int cls) {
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

// The same batch as the generator takes it: the option set, and a clock
// whose seconds and ticks are 0, so that the seed is the addend, and whose
// local date is the model's.
inline quilra::BatchOptions ToBatchOptions(const Options& o) {
  quilra::BatchOptions options;
  options.templateText = CString(std::string_view(o.tmpl));
  options.excluded = CString(std::string_view(o.excluded));
  options.count = o.count;
  options.length = o.length;
  for (int c = 1; c <= 6; ++c)
    options.classes[static_cast<std::size_t>(c - 1)] = o.classes[static_cast<std::size_t>(c)];
  options.source = o.system ? quilra::RandomSource::kSystem : quilra::RandomSource::kClassic;
  return options;
}

inline quilra::GeneratorClock ClockOf(const Date& date) {
  quilra::GeneratorClock clock;
  clock.calendarSeconds = [] { return std::int64_t{0}; };
  clock.tickCount = [] { return DWORD{0}; };
  clock.localTime = [date](std::int64_t, std::tm& local) {
    local = std::tm{};
    local.tm_mday = date.day;
    local.tm_mon = date.month - 1;
    local.tm_year = date.year - 1900;
    return true;
  };
  return clock;
}

}  // namespace walk_model
