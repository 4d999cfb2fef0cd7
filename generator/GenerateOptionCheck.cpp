#include "generator/GenerateOptionCheck.h"

#include <algorithm>

CString CheckGenerateOptions(const BatchOptions& options) {
  if (std::all_of(options.classes.begin(), options.classes.end(), [](BOOL flag) { return flag == 0; }))
    return "Pro generování hesla je třeba vybrat alespoň jeden typ"_cp;
  if (options.nCount == 0) return "Zadejte počet hesel pro vygenerování"_cp;
  if (options.nLength == 0) return "Zadejte počet znaků, pro vygenerování hesla"_cp;
  return CString();
}
