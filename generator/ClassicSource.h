#pragma once
// The classic source of a batch's characters: the program's recurrence, with
// its class draws and redraws exactly as they have always been made.
//
// Placeholder and the plain road of Fill (ClassicSource.cpp) say what it
// does. The rest is speed, in two layers that change no character: the draws
// are worked out ahead a window at a time (DrawWindow), and Fill takes the
// fast road of ClassicFastFill.cpp unless told to keep to the plain one.
#include <array>
#include <cstdint>
#include <iterator>

#include "generator/BatchOptions.h"
#include "generator/CharacterRuns.h"
#include "generator/ClassMembership.h"
#include "generator/DrawWindow.h"
#include "generator/ExclusionTable.h"
#include "generator/RandomState.h"

namespace quilra {

class ClassicSource {
 public:
  enum class FillRoad { kPlain, kFast };

  // The sequence is no true random source, so nothing says that some fill
  // of it holds every class; after this many tries the fill is mended
  // instead. At the usual options a fill holds them all at the first or
  // second try; only classes cut down to a character or two by exclusions
  // come near this.
  static constexpr int kFillTries = 4096;

  // Continues the thread's sequence from where it stands. fillMustHold: the
  // classes each fill must hold a character of (PasswordRecipe::FillMustHold),
  // none for the fill as it has always been made.
  explicit ClassicSource(const BatchOptions& options, FillRoad road = FillRoad::kFast, unsigned fillMustHold = 0,
                         int fillTries = kFillTries);

  // The sequence goes back to the thread's state around each call of the
  // message pump, where a nested batch may move it on, and at the end:
  // Suspend hands it over, Resume takes it back.
  void Resume();
  void Suspend() const { SetRandomState(State()); }
  // The recurrence cannot fail.
  static constexpr int Error() { return 0; }

  // A character of the placeholder's class, drawn again while excluded.
  char Placeholder(int cls) { return m_exclusion.Draw(cls, *this); }
  // count fill characters, each of a class chosen among the enabled ones;
  // drawn again whole, from where the sequence stands, while they miss a
  // class they must hold.
  void Fill(char* out, int count);

  // The next draw of the sequence, 0 to 32767.
  int Draw() {
    if (m_next == DrawWindow::kSize) Restart(State());
    return static_cast<int>(m_window.Draw(m_next++));
  }

 private:
  // A fill character's class: RandRange(1, 6), up to 100 times, until a
  // class comes that the fill may use.
  int FillClass();
  // One fill as it has always been made, by the road chosen.
  void FillOnce(char* out, int count);
  // A fill that still misses a class after every try: each missing class
  // takes the place of a character nothing depends on.
  void MakeHold(char* out, int count);
  bool Enabled(int cls) const { return (m_enabledClasses >> (cls - kFirstClass)) & 1u; }

  // The state after the draws taken so far.
  std::uint32_t State() const { return m_next == 0 ? m_start : m_window.StateAfter(m_next - 1); }
  // Works out the window of draws that follows state.
  void Restart(std::uint32_t state);

  // The fast road (ClassicFastFill.cpp).
  void PrepareFastFill();
  void FillFast(char* out, int count);
  // Tries the character of a run (by its key) that a draw picks: false when
  // it is to be drawn again.
  bool Try(std::uint32_t key, std::uint32_t draw, char& ch) const;
  // A run of a RunKey with its characters at hand, those drawn again as
  // '\0' (no class has it): telling a rejection needs nothing more.
  struct RejectingRun {
    detail::CharacterRun run;
    std::array<char, 32> characters;  // by position in the run
  };

  ExclusionTable m_exclusion;
  FillRoad m_road;
  unsigned m_enabledClasses = 0;  // bit cls - 1 for each class the fill may use
  unsigned m_fillMustHold;
  int m_fillTries;
  ClassMembership m_membership;  // of the classes of m_fillMustHold
  std::uint32_t m_start = 1;     // the state the window follows
  unsigned m_next = 0;           // draws of the window taken
  DrawWindow m_window;
  std::array<RejectingRun, std::size(detail::kRunOfKey)> m_runs{};
};

}  // namespace quilra
