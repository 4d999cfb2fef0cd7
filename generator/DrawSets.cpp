#include "generator/DrawSets.h"

#include <algorithm>
#include <string_view>

#include "generator/ExclusionTable.h"

namespace quilra {

CharacterSet ClassCharactersOf(const BatchOptions& options, int cls) {
  CharacterSet set;
  if (cls == kSymbol && !options.symbols.IsEmpty()) {
    for (const char ch : options.symbols.View())
      if (ch > ' ' && ch <= '~') set.Add(ch);
  }
  if (set.Size() == 0)
    for (const char ch : ClassCharacters(cls)) set.Add(ch);
  return set;
}

DrawSets::DrawSets(const BatchOptions& options) {
  const ExclusionTable exclusion(options.excluded.View());
  for (int cls = kFirstClass; cls <= kLastClass; ++cls) {
    const CharacterSet all = ClassCharactersOf(options, cls);
    CharacterSet& set = m_class[static_cast<std::size_t>(cls)];
    for (const char ch : all.View())
      if (!exclusion.IsExcluded(ch)) set.Add(ch);
    // A class excluded whole keeps its characters.
    if (set.Size() == 0) set = all;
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
  // Each class's characters as they stand, not as the class's set keeps
  // them when it is excluded whole.
  for (int cls = kFirstClass; cls <= kLastClass; ++cls) {
    const CharacterSet all = ClassCharactersOf(options, cls);
    for (const char ch : all.View())
      if (!exclusion.IsExcluded(ch)) m_fill.Add(ch);
  }
  if (m_fill.Size() == 0)
    for (int cls = kFirstClass; cls <= kLastClass; ++cls) {
      const CharacterSet all = ClassCharactersOf(options, cls);
      for (const char ch : all.View()) m_fill.Add(ch);
    }
}

}  // namespace quilra
