#include "platform/text/SecretText.h"

#include <algorithm>

void AppendSecret(CString& text, std::string_view bytes) {
  const int length = text.GetLength() + static_cast<int>(bytes.size());
  if (length > text.GetAllocLength()) {
    CString grown;
    grown.Preallocate(std::max(length, 2 * text.GetAllocLength()));
    grown.Append(text.GetString(), text.GetLength());
    text.Wipe();
    text = std::move(grown);
  }
  text.Append(bytes.data(), static_cast<int>(bytes.size()));
}

void PrependSecret(CString& text, const CString& front) {
  CString joined;
  joined.Preallocate(front.GetLength() + text.GetLength());
  joined += front;
  joined += text;
  text.Wipe();
  text = std::move(joined);
}
