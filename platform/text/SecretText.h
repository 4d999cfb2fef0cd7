#pragma once
// Building text that holds passwords without leaving pieces of it in memory
// given back to the allocator.
#include <string_view>

#include "platform/text/CString.h"

// Appends bytes to text. When the buffer must grow, the text moves to a
// larger one (twice the size at least, so appending stays linear) and the
// old one is wiped before it is freed.
void AppendSecret(CString& text, std::string_view bytes);

// Puts front before text: in place while the buffer has room, else in one
// twice as large (so that prepending again and again stays linear), the old
// one wiped.
void PrependSecret(CString& text, const CString& front);
