/*
 * Returns the first class the recipe draws from, by a placeholder or by the fill of a chosen
 * class, whose every character is excluded.
 */
#include "generator/EmptiedClass.h"

#include "generator/DrawSets.h"
#include "generator/ExclusionTable.h"
#include "generator/PasswordRecipe.h"

namespace quilra {

int FindEmptiedClass(const BatchOptions& options) {
  const PasswordRecipe recipe(options);
  const ExclusionTable exclusion(options.excluded.View());
  for (int cls = kFirstClass; cls <= kLastClass; ++cls) {
    const bool drawn = recipe.PlaceholderCount(cls) > 0 ||
                       (recipe.FillCount() > 0 && options.classes[static_cast<std::size_t>(cls - kFirstClass)]);
    if (!drawn) continue;
    // The user's own symbols are used when set, so excluding all of them empties the symbols
    // class.
    const CharacterSet chars = ClassCharactersOf(options, cls);
    bool all = true;
    for (const char ch : chars.View()) all = all && exclusion.IsExcluded(ch);
    if (all) return cls;
  }
  return 0;
}

}  // namespace quilra
