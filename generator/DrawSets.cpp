#include "generator/DrawSets.h"

#include <algorithm>
#include <string_view>

#include "generator/ExclusionTable.h"

namespace quilra {

DrawSets::DrawSets(const BatchOptions& options) {
  const ExclusionTable exclusion(options.excluded.View());
  for (int cls = kFirstClass; cls <= kLastClass; ++cls) {
    CharacterSet& set = m_class[static_cast<std::size_t>(cls)];
    for (const char ch : ClassCharacters(cls))
      if (!exclusion.Rejects(ch)) set.Add(ch);
  }

  const bool anyChosen = std::any_of(options.classes.begin(), options.classes.end(), [](BOOL on) { return on != 0; });
  if (anyChosen) {
    for (int cls = kFirstClass; cls <= kLastClass; ++cls) {
      if (!options.classes[static_cast<std::size_t>(cls - kFirstClass)]) continue;
      const CharacterSet& set = Placeholder(cls);
      for (int i = 0; i < set.Size(); ++i) m_fill.Add(set[i]);
    }
    return;
  }
  const std::string_view all = kAllCharacters;
  for (const char ch : all)
    if (!exclusion.IsExcluded(ch)) m_fill.Add(ch);
  if (m_fill.Size() == 0)
    for (const char ch : all) m_fill.Add(ch);
}

}  // namespace quilra
