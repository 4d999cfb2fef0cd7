#include "generator/PasswordRecipe.h"

#include <algorithm>

#include "generator/ClassMembership.h"

namespace quilra {

namespace {
// "%y" of a year ending in 25: no date field is longer.
constexpr std::size_t kLongestDateField = 2;
}  // namespace

PasswordRecipe::PasswordRecipe(const BatchOptions& options) : m_count(std::max<std::int64_t>(options.count, 1)) {
  const std::string_view tmpl = options.templateText.View();
  int units = 0;
  bool literal = false;
  auto appendText = [&](char ch) {
    if (m_steps.empty() || m_steps.back().kind != Step::kText) m_steps.push_back({Step::kText, 0, m_text.size(), 0});
    m_text += ch;
    ++m_steps.back().length;
  };
  for (std::size_t i = 0; i < tmpl.size(); ++i) {
    const char ch = tmpl[i];
    if (ch == '"') {
      literal = !literal;
      continue;
    }
    ++units;
    if (ch == '%') {
      // The letter is consumed even when it is a quote; a final '%' has none.
      const char letter = i + 1 < tmpl.size() ? tmpl[++i] : '\0';
      m_steps.push_back({Step::kDate, letter, 0, 0});
      ++m_dateFields;
    } else if (const int cls = ClassOfPlaceholder(ch); cls != 0 && !literal) {
      m_steps.push_back({Step::kClass, static_cast<char>(cls), 0, 0});
      ++m_placeholders[static_cast<std::size_t>(cls)];
    } else {
      appendText(ch);
    }
  }

  int length = options.length;
  if (length < 1) length = std::max(static_cast<int>(tmpl.size()), 1);
  // The template is always used whole, even when it needs more units than
  // the length allows.
  m_fill = std::max(length - units, 0);

  if (options.everyClass) {
    for (int cls = kFirstClass; cls <= kLastClass; ++cls)
      if (options.classes[static_cast<std::size_t>(cls - kFirstClass)] && PlaceholderCount(cls) == 0)
        m_missing |= ClassBit(cls);
  }
}

std::size_t PasswordRecipe::MaxLength() const {
  std::size_t placeholders = 0;
  for (const int n : m_placeholders) placeholders += static_cast<std::size_t>(n);
  return m_text.size() + placeholders + static_cast<std::size_t>(m_dateFields) * kLongestDateField +
         static_cast<std::size_t>(m_fill);
}

}  // namespace quilra
