#include "generator/PasswordRecipe.h"

#include <algorithm>

namespace quilra {

namespace {
constexpr int kClassTries = 100;
}  // namespace

PasswordRecipe::PasswordRecipe(const BatchOptions& options)
    : m_count(std::max<std::int64_t>(options.nCount, 1)), m_exclusion(options.strExcluded.View()) {
  for (int cls = kFirstClass; cls <= kLastClass; ++cls)
    m_enabled[static_cast<std::size_t>(cls)] = options.classes[static_cast<std::size_t>(cls - 1)] != 0;

  const std::string_view tmpl = options.strTemplate.View();
  int units = 0;
  bool literal = false;
  auto appendText = [&](char ch) {
    if (m_steps.empty() || m_steps.back().kind != Step::kText)
      m_steps.push_back({Step::kText, 0, static_cast<int>(m_text.size()), 0});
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
    } else if (const int cls = ClassOfPlaceholder(ch); cls != 0 && !literal) {
      m_steps.push_back({Step::kClass, static_cast<char>(cls), 0, 0});
    } else {
      appendText(ch);
    }
  }

  int length = options.nLength;
  if (length < 1) length = std::max(static_cast<int>(tmpl.size()), 1);
  // The template is always used whole, even when it needs more units than
  // the length allows.
  m_fill = std::max(length - units, 0);
}

int PasswordRecipe::ChooseFillClass(RandomStream& stream) const {
  // With every class disabled the 100th draw is used anyway.
  int cls = kFirstClass;
  for (int i = 0; i < kClassTries; ++i) {
    cls = stream.Range(kFirstClass, kLastClass);
    if (m_enabled[static_cast<std::size_t>(cls)]) break;
  }
  return cls;
}

void PasswordRecipe::Make(std::string& out, RandomStream& stream, DateFieldCache& dates) const {
  out.clear();
  for (const Step& step : m_steps) {
    switch (step.kind) {
      case Step::kText: out.append(m_text, static_cast<std::size_t>(step.first), static_cast<std::size_t>(step.length)); break;
      case Step::kClass: out += m_exclusion.Draw(step.value, stream); break;
      case Step::kDate: out += dates.Expand(step.value); break;
    }
  }
  const std::size_t start = out.size();
  out.resize(start + static_cast<std::size_t>(m_fill));
  char* next = out.data() + start;
  for (int i = 0; i < m_fill; ++i) *next++ = m_exclusion.Draw(ChooseFillClass(stream), stream);
}

}  // namespace quilra
