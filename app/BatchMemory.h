#pragma once
#include "platform/text/CString.h"

// Whether a batch made from these options, and the output text that shows
// it next to existingOutputLength bytes, can be held in memory. Count and
// length as the generator takes them (signed); the estimate is on the safe
// side, counting the copies the dialog and its output box keep.
bool BatchFitsInMemory(const CString& strTemplate, int nCount, int nLength, int existingOutputLength);
