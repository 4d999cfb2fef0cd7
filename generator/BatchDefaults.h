#pragma once
// The option set a first start shows and quilra-gen uses when not told
// otherwise: every default of a batch, written here and nowhere else.
#include <array>

#include "generator/CharacterClass.h"
#include "platform/WinTypes.h"

namespace quilra {

// Where a batch's random choices come from. kClassic is the recurrence of
// RandomState.h seeded from the clock: repeatable, and so predictable by
// anyone who can guess the seed. kSystem takes every choice from the
// operating system's random bytes. The values are the ones stored.
enum class RandomSource { kClassic = 0, kSystem = 1 };

inline constexpr char kDefaultExcluded[] = "O0oYZyz";
inline constexpr int kDefaultCount = 1;
inline constexpr int kDefaultLength = 7;
// In class order: letters, digits and symbols on; brackets and separators off.
inline constexpr std::array<BOOL, kClassCount> kDefaultClasses{TRUE, TRUE, TRUE, TRUE, FALSE, FALSE};

constexpr BOOL DefaultClassFlag(int cls) { return kDefaultClasses[static_cast<std::size_t>(cls - kFirstClass)]; }

// What an option set draws from until told otherwise: the classic sequence,
// whose batches a seed fixes. Both programs tell it: the dialog draws from
// the system unless its settings choose the classic source
// (CQuilraDlg::Source), and so does quilra-gen unless its options do.
inline constexpr RandomSource kDefaultSource = RandomSource::kClassic;
inline constexpr RandomSource kQuilraGenSource = RandomSource::kSystem;

// Added into the clock seed by the Generate command; mouse-driven generation
// computes its own from the pixel under the pointer.
inline constexpr int kGenerateSeedAddend = 2;

}  // namespace quilra
