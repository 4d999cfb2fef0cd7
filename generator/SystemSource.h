#pragma once
// The system source of a batch's characters: every placeholder and fill
// position takes one character of its set (DrawSets), all equally likely,
// from the operating system's random bytes.
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

#include "generator/BatchOptions.h"
#include "generator/ClassMembership.h"
#include "generator/DrawSets.h"
#include "generator/SystemRandom.h"

namespace quilra {

class SystemSource {
 public:
  // fillMustHold: the classes each fill must hold a character of
  // (PasswordRecipe::FillMustHold), none for a free fill.
  explicit SystemSource(const BatchOptions& options, unsigned fillMustHold = 0);

  // Nothing is kept between passwords outside this object.
  void Resume() {}
  void Suspend() const {}
  // 0, or the errno with which the system's random bytes failed: the
  // characters made since mean nothing.
  int Error() const { return m_random.Error(); }

  char Placeholder(int cls) {
    char ch;
    m_class[static_cast<std::size_t>(cls)].Take(m_random, &ch, 1);
    return ch;
  }
  // A fill that misses a class it must hold is drawn again whole, so that
  // every fill that holds them all stays equally likely: each try is
  // uniform over all fills, and only those are kept. The tries until one
  // holds them are geometric, their mean 1 / P, P the share of the fills
  // that hold every class (BatchStrength counts it). P never falls as the
  // fill grows (a fill that holds them all still does with a character
  // more), so it is least when the fill has one position per class:
  // m! x (product of the class sizes) / (fill set size)^m, m classes. That
  // bound is fixed by the options and small for the usual ones: 1.4 tries
  // at the default classes of length 12, 2.2 at length 8; only classes cut
  // down to a character or two by exclusions make it large.
  void Fill(char* out, int count) {
    if (m_fillMustHold == 0) return m_fill.Take(m_random, out, count);
    if (count > kAhead) {
      do m_fill.Take(m_random, out, count);
      while (!m_membership.Holds(out, count, m_fillMustHold) && Error() == 0);
      return;
    }
    // A short fill is the next of the fills drawn ahead that holds them all:
    // the same as trying one after another, without a branch per try that
    // the processor would guess wrong as often as a fill misses a class.
    for (;;) {
      if (m_nextFill >= m_aheadFills || count != m_aheadCount) DrawAhead(count);
      const std::uint64_t holding = m_holding[static_cast<std::size_t>(m_nextFill / 64)] >> (m_nextFill % 64);
      if (holding == 0) {
        m_nextFill = (m_nextFill / 64 + 1) * 64;
        continue;
      }
      m_nextFill += std::countr_zero(holding);
      std::copy_n(m_ahead.data() + m_nextFill * count, count, out);
      ++m_nextFill;
      return;
    }
  }
  ~SystemSource();
  SystemSource(const SystemSource&) = delete;
  SystemSource& operator=(const SystemSource&) = delete;

 private:
  // The characters of one set, drawn a word's worth at a time: those of a
  // word not needed yet wait for the next call, so that a short password
  // does not throw most of a word away.
  class SetDraws {
   public:
    explicit SetDraws(const CharacterSet& set = {});
    ~SetDraws();
    SetDraws(const SetDraws&) = delete;
    SetDraws& operator=(const SetDraws&) = delete;

    void Take(SystemRandom& random, char* out, int count);

   private:
    const char* m_chars;
    UniformDigits m_digits;
    std::array<char, 64> m_waiting;
    int m_waitingCount = 0;
  };

  DrawSets m_sets;
  std::array<SetDraws, kLastClass + 1> m_class;
  SetDraws m_fill;
  unsigned m_fillMustHold;
  ClassMembership m_membership;  // of the classes of m_fillMustHold
  // Fills that must hold classes, drawn ahead: a run of characters costs
  // less to draw than many short ones, a fill that misses a class costs no
  // copy, and which fills hold them all is worked out in one tight loop.
  // The characters past the last whole fill of a run are passed over,
  // whatever they hold: that depends on the count alone, so no fill is
  // favoured.
  void DrawAhead(int count);
  static constexpr int kAhead = 2048;
  std::array<char, kAhead> m_ahead;
  std::array<std::uint64_t, kAhead / 64> m_holding;  // bit i: the i-th fill of the run holds them all
  int m_aheadCount = 0;                              // characters a fill
  int m_aheadFills = 0;
  int m_nextFill = 0;
  SystemRandom m_random;
};

}  // namespace quilra
