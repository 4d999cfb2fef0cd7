#pragma once
// The context menu's line on what one password of the next batch is worth.
#include <optional>

#include "generator/BatchStrength.h"
#include "platform/text/CString.h"

namespace quilra {

// Whole bits, rounded down so that the figure never claims more than there
// is, and said when the classic source's seed is what limits it; a dash
// when there is no figure to give (a field that cannot be read, options
// that Generate would refuse).
CString StrengthLine(const std::optional<PasswordStrength>& strength);

}  // namespace quilra
