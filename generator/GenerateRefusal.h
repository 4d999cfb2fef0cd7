#pragma once
// The refusals of the Generate command, shared by the dialog and quilra-gen;
// each says them in its own words.
#include "generator/BatchOptions.h"

namespace quilra {

enum class GenerateRefusal { kNone, kNoClass, kNoCount, kNoLength, kClassesDontFit };

// The first check that fails: no class enabled, then a count of 0, then a
// length of 0, then, with everyClass, fewer fill positions than chosen
// classes that no placeholder stands for.
GenerateRefusal FindGenerateRefusal(const BatchOptions& options);

}  // namespace quilra
