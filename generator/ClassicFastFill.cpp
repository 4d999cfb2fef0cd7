// The classic source's fast road for the fill: an optional layer on the plain
// road of ClassicSource.cpp, there because each fill character of the plain
// road branches on a random class, and the processor guesses such branches
// wrong half the time.
//
// It must equal the plain road: the same characters from the same draws,
// the sequence left at the same place. LongClassicBatch holds both roads to
// the plainly written model of tests/support/TemplateWalkModel.h, password
// by password.
//
// How: the window (DrawWindow) holds, for every draw, whether the class it
// would choose is enabled and whether that class is the symbols, as bits.
// A view of those bits sits in registers; the next class draw is its next
// set bit, found by counting zeros, and the character after it is read from
// a table of its run with the excluded characters blanked. A rejected
// character is tried once more here; anything rarer (a second rejection, no
// enabled class in view) goes back to the plain road.
#include <algorithm>
#include <bit>

#include "generator/ClassicSource.h"

namespace quilra {

namespace {

// How many draws one view takes in: the one figure the rest is made from.
constexpr unsigned kDrawsInView = 56;
// After its class draw a character takes one draw, or two for a symbol (the
// group, then the character), and is tried at most twice here.
constexpr unsigned kCharacterDraws = 2;
constexpr unsigned kTries = 2;
// How far past the start of a view a fill character may read: a class draw
// at the view's last bit, then both tries. Every draw read lies below it, and
// so does every offset into the view's words.
constexpr unsigned kReach = kDrawsInView + kTries * kCharacterDraws;

static_assert(kDrawsInView <= DrawWindow::kBitsAhead, "the window gives a view's bits from any draw");
static_assert(kReach < 64, "an offset within reach is a valid shift of a 64-bit word");
static_assert(kReach <= DrawWindow::kSize);
static_assert(std::ranges::all_of(detail::kRuns, [](const detail::CharacterRun& run) { return run.size <= 32; }),
              "a run fits a RejectingRun");

constexpr std::uint64_t kViewMask = (std::uint64_t{1} << kDrawsInView) - 1;

}  // namespace

void ClassicSource::PrepareFastFill() {
  for (std::size_t key = 0; key < m_runs.size(); ++key) {
    const detail::CharacterRun& run = detail::kRunOfKey[key];
    RejectingRun& rejecting = m_runs[key];
    rejecting = {run, {}};
    for (std::uint32_t i = 0; i < run.size; ++i) {
      const char ch = kAllCharacters[run.first + i];
      rejecting.characters[i] = m_exclusion.Rejects(ch) ? '\0' : ch;
    }
  }
}

bool ClassicSource::Try(std::uint32_t key, std::uint32_t draw, char& ch) const {
  const RejectingRun& r = m_runs[key];
  ch = r.characters[PositionInRun(r.run, draw)];
  return ch != '\0';
}

void ClassicSource::FillFast(char* out, int count) {
  unsigned base = m_next;  // the window's draw the view starts at
  unsigned offset = 0;     // the view's draws taken
  std::uint64_t enabled = 0;
  std::uint64_t symbol = 0;
  for (char* const end = out + count; out != end; ++out) {
    std::uint64_t ahead = enabled >> offset;
    if (ahead == 0) {
      // A new view, from the first draw not taken.
      base += offset;
      offset = 0;
      if (base + kReach > DrawWindow::kSize) {
        m_next = base;
        Restart(State());
        base = 0;
      }
      enabled = m_window.EnabledFrom(base) & kViewMask;
      symbol = m_window.SymbolFrom(base);
      ahead = enabled;
      if (ahead == 0) [[unlikely]] {  // always so with every class disabled
        m_next = base;
        *out = m_exclusion.Draw(FillClass(), *this);
        base = m_next;
        continue;
      }
    }
    const unsigned classDraw = offset + static_cast<unsigned>(std::countr_zero(ahead));
    const unsigned draws = 1 + static_cast<unsigned>((symbol >> classDraw) & 1u);
    offset = classDraw + 1 + draws;
    const unsigned at = base + classDraw;
    const std::uint32_t key = m_window.RunKeyOfClass(at);
    char ch;
    if (!Try(key | (m_window.Draw(at + 1) & 1u), m_window.Draw(at + draws), ch)) [[unlikely]] {
      const unsigned again = base + offset;
      offset += draws;
      if (!Try(key | (m_window.Draw(again) & 1u), m_window.Draw(again + draws - 1), ch)) {
        m_next = base + offset;
        ch = m_exclusion.Draw(m_window.ClassOf(at), *this);
        base = m_next;
        offset = 0;
        enabled = 0;
      }
    }
    *out = ch;
  }
  m_next = base + offset;
}

}  // namespace quilra
