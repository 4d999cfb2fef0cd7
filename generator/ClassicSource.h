#pragma once
// The classic source of a batch's characters: the program's recurrence, with
// its class draws and redraws exactly as they have always been made, read
// from a window of draws worked out ahead (DrawWindow).
#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>

#include "generator/BatchOptions.h"
#include "generator/DrawWindow.h"
#include "generator/RandomState.h"

namespace quilra {

class ClassicSource {
 public:
  // Continues the thread's sequence from where it stands.
  explicit ClassicSource(const BatchOptions& options);

  // The sequence goes back to the thread's state around each call of the
  // message pump, where a nested batch may move it on, and at the end:
  // Suspend hands it over, Resume takes it back.
  void Resume();
  void Suspend() const { SetRandomState(State()); }

  char Placeholder(int cls) { return Character(cls); }
  // count fill characters, each from a class chosen among the enabled ones.
  void Fill(char* out, int count);

 private:
  // How far a fill character's fast path may read past the draw its bits
  // start at: the 56 draws it looks at, then two tries of a symbol's two
  // draws.
  static constexpr unsigned kLookahead = 56 + 4;

  // The state after the draws taken so far.
  std::uint32_t State() const { return m_next == 0 ? m_start : m_window.StateAfter(m_next - 1); }
  // Works out the window of draws that follows state.
  void Restart(std::uint32_t state);
  // A character of cls from the next draws, drawn again while excluded.
  char Character(int cls);
  // The class of a fill character by the rule itself: up to 100 draws.
  int ChooseFillClassSlowly();

  // A run of a RunKey with its characters at hand, those drawn again as
  // '\0' (no class has it): telling a rejection needs nothing more.
  struct RejectingRun {
    detail::CharacterRun run;
    char characters[32];  // by position in the run
  };
  static_assert(std::ranges::all_of(detail::kRuns, [](const detail::CharacterRun& run) { return run.size <= 32; }));
  // Tries the character of a run (by its key) that a draw picks: false when
  // it is to be drawn again.
  bool Try(std::uint32_t key, std::uint32_t draw, char& ch) const {
    const RejectingRun& r = m_runs[key];
    ch = r.characters[PositionInRun(r.run, draw)];
    return ch != '\0';
  }

  std::array<RejectingRun, std::size(detail::kRunOfKey)> m_runs;
  unsigned m_enabledClasses = 0;  // bit cls - 1 for each enabled class
  std::uint32_t m_start = 1;      // the state the window follows
  unsigned m_next = 0;            // draws of the window taken
  DrawWindow m_window;
};

}  // namespace quilra
