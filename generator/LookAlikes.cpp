/*
 * Appends each look-alike character missing from excluded, in kLookAlikes order, leaving the
 * existing text unchanged.
 */
#include "generator/LookAlikes.h"

#include <string>

namespace quilra {

CString WithLookAlikes(const CString& excluded) {
  std::string text(excluded.View());
  for (const char ch : std::string_view(kLookAlikes))
    if (text.find(ch) == std::string::npos) text += ch;
  return CString(std::move(text));
}

}  // namespace quilra
