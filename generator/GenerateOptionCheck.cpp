#include "generator/GenerateOptionCheck.h"

#include <algorithm>

CString CheckGenerateOptions(UINT nCount, UINT nLength, const std::array<BOOL, quilra::kClassCount>& classes) {
  if (std::all_of(classes.begin(), classes.end(), [](BOOL flag) { return flag == 0; }))
    return "Pro generování hesla je třeba vybrat alespoň jeden typ"_cp;
  if (nCount == 0) return "Zadejte počet hesel pro vygenerování"_cp;
  if (nLength == 0) return "Zadejte počet znaků, pro vygenerování hesla"_cp;
  return CString();
}
