/*
 * Marks each excluded byte, then marks a class's excluded characters as rejected, unless the whole
 * class is excluded, in which case none of them is rejected.
 */
#include "generator/ExclusionTable.h"

namespace quilra {

ExclusionTable::ExclusionTable(std::string_view excluded) {
  for (const char ch : excluded) m_excluded[static_cast<unsigned char>(ch)] = true;
  for (int cls = kFirstClass; cls <= kLastClass; ++cls) {
    bool all = true;
    for (const char ch : ClassCharacters(cls)) all = all && IsExcluded(ch);
    for (const char ch : ClassCharacters(cls)) m_rejected[static_cast<unsigned char>(ch)] = IsExcluded(ch) && !all;
  }
}

}  // namespace quilra
