/*
 * Returns the first refusal in order: no class enabled, a zero count, a zero length, then, only
 * with everyClass, a recipe whose ClassesFit is false.
 */
#include "generator/GenerateRefusal.h"

#include <algorithm>

#include "generator/PasswordRecipe.h"

namespace quilra {

GenerateRefusal FindGenerateRefusal(const BatchOptions& options) {
  if (std::all_of(options.classes.begin(), options.classes.end(), [](BOOL flag) { return flag == 0; }))
    return GenerateRefusal::kNoClass;
  if (options.count == 0) return GenerateRefusal::kNoCount;
  if (options.length == 0) return GenerateRefusal::kNoLength;
  if (options.everyClass && !PasswordRecipe(options).ClassesFit()) return GenerateRefusal::kClassesDontFit;
  return GenerateRefusal::kNone;
}

}  // namespace quilra
