// The classic source's fast fill against its plain road, started at every
// draw of a window's last stretch. The fast road reads ahead of where a view
// starts, by as much as a character rejected once may take, and must restart
// the window before such a read would pass its end: from every start, the
// two roads give the same characters and leave the sequence at the same
// place. Exclusions make first tries fail, so that second tries, the
// farthest reads, happen at the window's end; each window gives one chance
// for a view to end exactly there, hence many windows.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "generator/ClassicSource.h"
#include "generator/RandomState.h"

namespace {

using quilra::ClassicSource;
using quilra::DrawWindow;

// A view reads less than a 64-bit word of draws past its start.
constexpr unsigned kLastDraws = 64;
// Every character takes at least two draws: from any start in the last
// draws, the fill crosses into the next window.
constexpr int kCount = kLastDraws / 2 + 8;
constexpr std::uint32_t kWindows = 400;

struct Filled {
  std::string characters = std::string(kCount, '\0');
  std::uint32_t stateAfter = 0;
};

// The fill from each start in the last draws of the window after seed.
std::vector<Filled> FillsFromTheLastDraws(const quilra::BatchOptions& options, ClassicSource::FillRoad road,
                                          std::uint32_t seed) {
  quilra::SetRandomState(seed);
  const auto first = std::make_unique<ClassicSource>(options, road);
  for (unsigned i = 0; i < DrawWindow::kSize - kLastDraws; ++i) first->Draw();
  auto source = std::make_unique<ClassicSource>(*first);
  std::vector<Filled> fills(kLastDraws + 1);
  for (unsigned start = 0; start <= kLastDraws; ++start) {
    *source = *first;
    for (unsigned i = 0; i < start; ++i) source->Draw();
    source->Fill(fills[start].characters.data(), kCount);
    source->Suspend();
    fills[start].stateAfter = quilra::GetRandomState();
  }
  return fills;
}

}  // namespace

TEST(ClassicFastFill, EqualsThePlainRoadFromEveryDrawOfAWindowsEnd) {
  // Class flags in class order: upper, lower, digits, symbols, brackets, separators.
  const struct {
    const char* what;
    std::array<BOOL, 6> classes;
    const char* excluded;
  } table[] = {
      // Symbols take the most draws; tries that fail now and then let a view
      // run on to its end with one failing there.
      {"symbols only, a few excluded", {0, 0, 0, 1, 0, 0}, "!\"'"},
      {"symbols only, half excluded", {0, 0, 0, 1, 0, 0}, "!#%'+"},
      {"symbols among digits, most symbols excluded", {0, 0, 1, 1, 0, 0}, "!\"#$%&'*"},
      {"every class, letters excluded: dense views", {1, 1, 1, 1, 1, 1}, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklm"},
      {"digits only, most excluded: sparse views", {0, 0, 1, 0, 0, 0}, "0123456"},
  };
  for (const auto& row : table) {
    quilra::BatchOptions options;
    options.excluded = CString(std::string_view(row.excluded));
    options.classes = row.classes;
    int mismatches = 0;
    for (std::uint32_t window = 1; window <= kWindows; ++window) {
      const std::uint32_t seed = window * 0x9E3779B9u;  // windows far apart in the sequence
      const auto fast = FillsFromTheLastDraws(options, ClassicSource::FillRoad::kFast, seed);
      const auto plain = FillsFromTheLastDraws(options, ClassicSource::FillRoad::kPlain, seed);
      for (unsigned start = 0; start <= kLastDraws; ++start) {
        const Filled& f = fast[start];
        const Filled& p = plain[start];
        if (f.characters == p.characters && f.stateAfter == p.stateAfter) continue;
        // The first one says enough; the count says how widespread.
        if (mismatches++ == 0)
          ADD_FAILURE() << row.what << ": seed " << seed << ", from draw " << DrawWindow::kSize - kLastDraws + start
                        << "\n  fast  '" << f.characters << "', state " << f.stateAfter << "\n  plain '" << p.characters
                        << "', state " << p.stateAfter;
      }
    }
    EXPECT_EQ(mismatches, 0) << row.what;
  }
}
