#pragma once
// A batch's template walk prepared once: the option set clamped and the
// template read into steps (quotes resolved, placeholders and date fields
// found), so that making each password is a tight loop. Where the random
// characters come from is the source's business.
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "generator/BatchOptions.h"
#include "generator/CharacterClass.h"
#include "generator/DateField.h"

namespace quilra {

class PasswordRecipe {
 public:
  explicit PasswordRecipe(const BatchOptions& options);

  // The count after clamping: at least 1.
  std::int64_t Count() const { return m_count; }
  // Random characters after the template, never below zero.
  int FillCount() const { return m_fill; }
  // How many placeholders of class cls the template holds.
  int PlaceholderCount(int cls) const { return m_placeholders[static_cast<std::size_t>(cls)]; }
  // With everyClass, the chosen classes that no placeholder stands for
  // (ClassBit): the fill is to hold a character of each.
  unsigned ClassesToFill() const { return m_missing; }
  // Whether the fill has a position for each of them (always so without
  // everyClass). FindGenerateRefusal refuses a set where it has not.
  bool ClassesFit() const { return std::popcount(m_missing) <= m_fill; }
  // What the sources make sure each fill holds: ClassesToFill when they
  // fit, else nothing.
  unsigned FillMustHold() const { return ClassesFit() ? m_missing : 0; }
  // The longest password the recipe can make (date fields at their longest).
  std::size_t MaxLength() const;

  // Makes one password at out, which has room for MaxLength() characters,
  // and returns its length: the template's steps in order, its placeholders
  // drawn from source, then the fill. Source gives Placeholder(cls) and
  // Fill(out, count).
  template <class Source>
  std::size_t Make(char* out, Source& source, DateFieldCache& dates) const {
    char* next = out;
    for (const Step& step : m_steps) {
      switch (step.kind) {
        case Step::kText: next = std::copy_n(m_text.data() + step.first, step.length, next); break;
        case Step::kClass: *next++ = source.Placeholder(step.value); break;
        case Step::kDate: {
          const std::string_view text = dates.Expand(step.value);
          next = std::copy(text.begin(), text.end(), next);
          break;
        }
      }
    }
    source.Fill(next, m_fill);
    return static_cast<std::size_t>(next - out) + static_cast<std::size_t>(m_fill);
  }

 private:
  struct Step {
    enum Kind : unsigned char { kText, kClass, kDate } kind;
    char value;                 // class number or date letter ('\0': none)
    std::size_t first, length;  // kText: a run of m_text
  };

  std::int64_t m_count;
  int m_fill;
  std::vector<Step> m_steps;
  std::string m_text;
  std::array<int, kLastClass + 1> m_placeholders{};
  int m_dateFields = 0;
  unsigned m_missing = 0;
};

}  // namespace quilra
