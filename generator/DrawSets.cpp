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
  std::array<CharacterSet, kLastClass + 1> all;
  for (int cls = kFirstClass; cls <= kLastClass; ++cls) {
    const std::size_t i = static_cast<std::size_t>(cls);
    all[i] = ClassCharactersOf(options, cls);
    CharacterSet& set = m_class[i];
    for (const char ch : all[i].View())
      if (!exclusion.IsExcluded(ch)) set.Add(ch);
    // A class excluded whole keeps its characters.
    if (set.Size() == 0) set = all[i];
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
  // them when it is excluded whole; all of them when none is left.
  for (const bool evenExcluded : {false, true}) {
    for (const CharacterSet& chars : all)
      for (const char ch : chars.View())
        if (evenExcluded || !exclusion.IsExcluded(ch)) m_fill.Add(ch);
    if (m_fill.Size() > 0) return;
  }
}

}  // namespace quilra
