#pragma once
#include "generator/BatchOptions.h"

namespace quilra {

// Whether a batch made from these options, and the output text that shows
// it next to existingOutputLength bytes, can be held in memory. The estimate
// is on the safe side, counting the copies the dialog and its output box keep.
bool BatchFitsInMemory(const BatchOptions& options, int existingOutputLength);

}  // namespace quilra
