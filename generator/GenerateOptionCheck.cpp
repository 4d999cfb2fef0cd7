#include "generator/GenerateOptionCheck.h"

#include <algorithm>

GenerateRefusal FindGenerateRefusal(const BatchOptions& options) {
  if (std::all_of(options.classes.begin(), options.classes.end(), [](BOOL flag) { return flag == 0; }))
    return GenerateRefusal::kNoClass;
  if (options.nCount == 0) return GenerateRefusal::kNoCount;
  if (options.nLength == 0) return GenerateRefusal::kNoLength;
  return GenerateRefusal::kNone;
}

namespace {

// The dialog's message for a refusal; empty for kNone.
CString GenerateRefusalText(GenerateRefusal refusal) {
  switch (refusal) {
    case GenerateRefusal::kNone: break;
    case GenerateRefusal::kNoClass: return "Pro generování hesla je třeba vybrat alespoň jeden typ"_cp;
    case GenerateRefusal::kNoCount: return "Zadejte počet hesel pro vygenerování"_cp;
    case GenerateRefusal::kNoLength: return "Zadejte počet znaků, pro vygenerování hesla"_cp;
  }
  return CString();
}

}  // namespace

CString CheckGenerateOptions(const BatchOptions& options) { return GenerateRefusalText(FindGenerateRefusal(options)); }
