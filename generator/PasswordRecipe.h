#pragma once
// A batch's option set prepared once: clamped, the template read into steps
// (quotes resolved, placeholders and date fields found) and the exclusion
// table built, so that making each password is a tight loop.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "generator/BatchOptions.h"
#include "generator/DateField.h"
#include "generator/ExclusionTable.h"

namespace quilra {

class PasswordRecipe {
 public:
  explicit PasswordRecipe(const BatchOptions& options);

  // The count after clamping: at least 1.
  std::int64_t Count() const { return m_count; }

  // Makes one password into out (its earlier text is replaced), drawing from
  // stream: the template's placeholders in order, then the fill.
  void Make(std::string& out, RandomStream& stream, DateFieldCache& dates) const;

 private:
  struct Step {
    enum Kind : unsigned char { kText, kClass, kDate } kind;
    char value;           // class number or date letter ('\0': none)
    int first, length;    // kText: a run of m_text
  };

  int ChooseFillClass(RandomStream& stream) const;

  std::int64_t m_count;
  int m_fill;  // characters after the template, never below zero
  std::vector<Step> m_steps;
  std::string m_text;
  ExclusionTable m_exclusion;
  std::array<bool, kLastClass + 1> m_enabled{};
};

}  // namespace quilra
