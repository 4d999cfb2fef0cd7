#pragma once
// The refusals of the Generate command, shared by the dialog and quilra-gen.
#include <array>

#include "generator/CharacterClass.h"
#include "platform/WinTypes.h"
#include "platform/text/CString.h"

// The message for the first check that fails (no class enabled, then a count
// of 0, then a length of 0), or an empty string when the options may be
// generated. Count and length are the unsigned numbers of the fields.
CString CheckGenerateOptions(UINT nCount, UINT nLength, const std::array<BOOL, quilra::kClassCount>& classes);
