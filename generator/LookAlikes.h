#pragma once
// Characters a reader mistakes for one another when a password is copied by
// eye: round shapes (0 O o D Q), upright strokes (1 I l |), and the digits
// that pass for letters in many fonts (2 Z z, 5 S s, 6 G, 8 B). Written
// here and nowhere else in the code.
#include "platform/text/CString.h"

namespace quilra {

inline constexpr char kLookAlikes[] = "0OoDQ1Il|2Zz5Ss6G8B";

// excluded with the look-alikes it lacks added at its end, in the order
// above; what it held stays as it was.
CString WithLookAlikes(const CString& excluded);

}  // namespace quilra
