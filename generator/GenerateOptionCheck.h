#pragma once
// The refusals of the Generate command, shared by the dialog and quilra-gen.
#include "generator/BatchOptions.h"
#include "platform/text/CString.h"

// The message for the first check that fails (no class enabled, then a count
// of 0, then a length of 0), or an empty string when the options may be
// generated.
CString CheckGenerateOptions(const BatchOptions& options);
