#include "platform/text/Wipe.h"

#include <string.h>

void WipeBytes(void* data, std::size_t size) {
  if (data && size > 0) explicit_bzero(data, size);
}

void WipeString(std::string& text) {
  // The buffer holds capacity() characters and the terminating NUL.
  WipeBytes(text.data(), text.capacity());
  text.clear();
}
