#pragma once
// Reads an unsigned number the way the dialog's number fields do: like "%u"
// of the C library's scanf on the first 63 characters of the text.
#include "platform/WinTypes.h"

// Leading white space is skipped; a '+' or '-' sign may follow; digits are
// read up to the first other character and the rest is ignored. The value
// wraps modulo 2^32, so "-3" reads as 4294967293. Returns false, leaving
// *value untouched, when no digit comes where the number should start.
bool ScanUnsigned(const char* text, UINT* value);
