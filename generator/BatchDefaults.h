#pragma once
// The option set a first start shows and quilra-gen uses when not told
// otherwise: every default of a batch, written here and nowhere else.
#include <array>

#include "generator/CharacterClass.h"
#include "platform/WinTypes.h"

namespace quilra {

inline constexpr char kDefaultExcluded[] = "O0oYZyz";
inline constexpr int kDefaultCount = 1;
inline constexpr int kDefaultLength = 7;
// In class order: letters, digits and symbols on; brackets and separators off.
inline constexpr std::array<BOOL, kClassCount> kDefaultClasses{TRUE, TRUE, TRUE, TRUE, FALSE, FALSE};

constexpr BOOL DefaultClassFlag(int cls) { return kDefaultClasses[static_cast<std::size_t>(cls - kFirstClass)]; }

// Added into the clock seed by the Generate command; mouse-driven generation
// computes its own from the pixel under the pointer.
inline constexpr int kGenerateSeedAddend = 2;

}  // namespace quilra
