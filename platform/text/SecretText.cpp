/*
 * Grows CString buffers by hand, so an outgrown buffer is wiped before it is freed instead of
 * being released by std::string's own reallocation.
 */
#include "platform/text/SecretText.h"

#include <algorithm>
#include <cstring>
#include <limits>

void AppendSecret(CString& text, std::string_view bytes) {
  const int length = text.GetLength() + static_cast<int>(bytes.size());
  // While the new length fits the capacity, Append needs no new buffer, and nothing is left
  // behind.
  if (length > text.GetAllocLength()) {
    CString grown;
    // Doubling keeps repeated appends linear: capacity 15 with a new length of 20 reserves 30.
    grown.Preallocate(std::max(length, 2 * text.GetAllocLength()));
    grown.Append(text.GetString(), text.GetLength());
    // Wiping zeroes the old bytes before the move assignment gives their buffer back.
    text.Wipe();
    text = std::move(grown);
  }
  text.Append(bytes.data(), static_cast<int>(bytes.size()));
}

void PrependSecret(CString& text, const CString& front) {
  const int oldLength = text.GetLength();
  const int frontLength = front.GetLength();
  const int length = oldLength + frontLength;
  if (length > text.GetAllocLength()) {
    CString grown;
    // The doubled size is computed in long long and capped at INT_MAX, so it cannot overflow int.
    grown.Preallocate(static_cast<int>(std::min<long long>(std::max<long long>(length, 2LL * text.GetAllocLength()),
                                                           std::numeric_limits<int>::max())));
    grown += front;
    grown += text;
    text.Wipe();
    text = std::move(grown);
    return;
  }
  // The text moves up within its own buffer: nothing is left behind.
  char* bytes = text.GetBuffer(length);
  // The source and destination overlap, so memmove is required here rather than memcpy.
  std::memmove(bytes + frontLength, bytes, static_cast<std::size_t>(oldLength));
  std::memcpy(bytes, front.GetString(), static_cast<std::size_t>(frontLength));
  text.ReleaseBuffer(length);
}
