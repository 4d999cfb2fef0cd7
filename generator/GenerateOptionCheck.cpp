/*
 * Returns the first refusal in order: no class enabled, a zero count, a zero length; kNone when
 * every check passes.
 */
#include "generator/GenerateOptionCheck.h"

#include <algorithm>

GenerateRefusal FindGenerateRefusal(const BatchOptions& options) {
  if (std::all_of(options.classes.begin(), options.classes.end(), [](BOOL flag) { return flag == 0; }))
    return GenerateRefusal::kNoClass;
  if (options.nCount == 0) return GenerateRefusal::kNoCount;
  if (options.nLength == 0) return GenerateRefusal::kNoLength;
  return GenerateRefusal::kNone;
}
