#pragma once
// The refusals of the Generate command, shared by the dialog and quilra-gen.
#include "generator/BatchOptions.h"
#include "platform/text/CString.h"

// Which check a batch fails first, so that quilra-gen can say it in the
// user's language; the dialog shows CheckGenerateOptions' message.
enum class GenerateRefusal { kNone, kNoClass, kNoCount, kNoLength };

// The first check that fails: no class enabled, then a count of 0, then a
// length of 0.
GenerateRefusal FindGenerateRefusal(const BatchOptions& options);

// The message for the first check that fails, or an empty string when the
// options may be generated.
CString CheckGenerateOptions(const BatchOptions& options);
