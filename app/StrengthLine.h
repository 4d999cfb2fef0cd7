#pragma once
// What one password of the next batch is worth, in the dialog's words: the
// context menu's line and the status bar's.
#include <optional>

#include "generator/BatchDefaults.h"
#include "generator/BatchStrength.h"
#include "platform/text/CString.h"

namespace quilra {

// Whole bits, rounded down so that the figure never claims more than there
// is, and said when the classic source's seed is what limits it; a dash
// when there is no figure to give (a field that cannot be read, options
// that Generate would refuse).
CString StrengthLine(const std::optional<PasswordStrength>& strength);

// The status bar's line: the source in use and the bits of one password,
// the classic source called predictable whatever its figure (its seed comes
// from the clock); a dash for the figure when there is none.
CString SourceLine(RandomSource source, const std::optional<PasswordStrength>& strength);

}  // namespace quilra
