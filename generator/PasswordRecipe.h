#pragma once
// A batch's template walk prepared once: the option set clamped and the
// template read into steps (quotes resolved, placeholders and date fields
// found), so that making each password is a tight loop. Where the random
// characters come from is the source's business.
#include <array>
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
  // The longest password the recipe can make (date fields at their longest).
  std::size_t MaxLength() const;

  // Makes one password into out (its earlier text is replaced): the
  // template's steps in order, its placeholders drawn from source, then the
  // fill. Source gives Placeholder(cls) and Fill(out, count).
  template <class Source>
  void Make(std::string& out, Source& source, DateFieldCache& dates) const {
    out.clear();
    for (const Step& step : m_steps) {
      switch (step.kind) {
        case Step::kText: out.append(m_text, step.first, step.length); break;
        case Step::kClass: out += source.Placeholder(step.value); break;
        case Step::kDate: out += dates.Expand(step.value); break;
      }
    }
    const std::size_t start = out.size();
    out.resize(start + static_cast<std::size_t>(m_fill));
    source.Fill(out.data() + start, m_fill);
  }

 private:
  struct Step {
    enum Kind : unsigned char { kText, kClass, kDate } kind;
    char value;                // class number or date letter ('\0': none)
    std::size_t first, length;  // kText: a run of m_text
  };

  std::int64_t m_count;
  int m_fill;
  std::vector<Step> m_steps;
  std::string m_text;
  std::array<int, kLastClass + 1> m_placeholders{};
  int m_dateFields = 0;
};

}  // namespace quilra
