#pragma once
// The draw window's vector code, written once over the width of its vectors.
// Each instruction set's translation unit includes it with its own Ops (see
// DrawWindow.cpp and DrawWindowAvx2.cpp). The template has internal linkage on
// purpose: every includer compiles its own copy for its own instruction set,
// so no copy built for a wider set can stand in for another at link time.
// For the same reason it uses nothing from other headers but constants.
#include <cstdint>
#include <cstring>

#include "generator/CharacterClass.h"

namespace quilra::detail {

// Where a window's draws go, and what they follow.
struct WindowLanes {
  std::uint16_t* low;  // the states' halves
  std::uint16_t* high;
  std::uint8_t* runKey;   // twice the class
  std::uint8_t* enabled;  // a bit a draw
  std::uint8_t* symbol;   // a bit a draw
  unsigned size;          // draws, a multiple of twice the lanes
  // The states after draws 1, 2, ... 2 * lanes of the window, and the jump
  // of 2 * lanes steps of the recurrence.
  const std::uint32_t* startStates;
  std::uint32_t roundMultiplier;
  std::uint32_t roundIncrement;
  unsigned enabledClasses;  // bit cls - 1 for each class the fill may use
};

// The window's draws with 256-bit vectors; only where the processor has AVX2.
inline constexpr unsigned kAvx2Lanes = 16;
void ComputeLanesAvx2(const WindowLanes& lanes);

namespace {

constexpr short kSymbolIndex = kSymbol - kFirstClass;
constexpr char kFirstRunKey = static_cast<char>(2 * kFirstClass);

// Ops works on vectors V of 16-bit lanes, kLanes of them, and gives:
//   Set(short), Load(const uint16_t*), Store(uint16_t*, V),
//   MulLo, MulHiUnsigned, Add, Sub, And, Or, Xor, Equal, Greater (signed),
//   Bytes(a, b): the lanes of a then b, each below 256, as bytes in order,
//   AddBytes(a, b), SetBytes(char), StoreBytes(uint8_t*, V),
//   MaskBits(a, b): a bit for each lane of a then b that is all ones, as an
//   unsigned integer of 2 * kLanes bits.
template <class Ops>
struct LaneJump {
  using V = typename Ops::V;
  // (high:low) * (aHigh:aLow) + (cHigh:cLow) modulo 2^32 is low * aLow +
  // 2^16 * (high * aLow + low * aHigh), the product's upper half of the
  // first term carried into the high half.
  LaneJump(std::uint32_t multiplier, std::uint32_t increment)
      : aLow(Ops::Set(static_cast<short>(multiplier & 0xFFFF))),
        aHigh(Ops::Set(static_cast<short>(multiplier >> 16))),
        cLow(Ops::Set(static_cast<short>(increment & 0xFFFF))),
        cHigh(Ops::Set(static_cast<short>(increment >> 16))),
        signBit(Ops::Set(static_cast<short>(0x8000))),
        cLowBiased(Ops::Xor(cLow, signBit)) {}

  void Apply(V& low, V& high) const {
    const V productLow = Ops::MulLo(low, aLow);
    const V productCarry = Ops::MulHiUnsigned(low, aLow);
    const V newLow = Ops::Add(productLow, cLow);
    // The addition wrapped when the sum came out below the increment; the
    // compare is signed only, hence the flipped sign bits. -1 where it did.
    const V carried = Ops::Greater(cLowBiased, Ops::Xor(newLow, signBit));
    V newHigh = Ops::Add(Ops::MulLo(high, aLow), Ops::MulLo(low, aHigh));
    newHigh = Ops::Add(newHigh, Ops::Add(productCarry, cHigh));
    high = Ops::Sub(newHigh, carried);
    low = newLow;
  }

  V aLow, aHigh, cLow, cHigh, signBit, cLowBiased;
};

// Up to three class indices whose lanes are marked (the enabled classes, or
// the disabled ones with the result inverted); unused slots hold an index
// no draw has.
template <class Ops>
struct ClassMatch {
  using V = typename Ops::V;
  explicit ClassMatch(unsigned enabledClasses) {
    int enabledCount = 0;
    for (int index = 0; index < kClassCount; ++index) enabledCount += (enabledClasses >> index) & 1u;
    const bool fewEnabled = enabledCount <= 3;
    const unsigned marked = fewEnabled ? enabledClasses : ~enabledClasses;
    int slot = 0;
    short values[3] = {-1, -1, -1};
    for (int index = 0; index < kClassCount; ++index)
      if ((marked >> index) & 1u) values[slot++] = static_cast<short>(index);
    for (int i = 0; i < 3; ++i) slots[i] = Ops::Set(values[i]);
    invert = Ops::Set(fewEnabled ? 0 : -1);
  }

  V Enabled(V classIndex) const {
    V on = Ops::Or(Ops::Equal(classIndex, slots[0]), Ops::Equal(classIndex, slots[1]));
    on = Ops::Or(on, Ops::Equal(classIndex, slots[2]));
    return Ops::Xor(on, invert);
  }

  V slots[3];
  V invert;
};

// RandRange(1, 6) - 1 of draws below 2^15: draw - 6 * (draw / 6), the
// quotient as (draw * 10923) >> 16, exact for draws of that size.
template <class Ops>
typename Ops::V ClassIndexOf(typename Ops::V draw) {
  static_assert(kClassCount == 6);
  const auto quotient = Ops::MulHiUnsigned(draw, Ops::Set(10923));
  return Ops::Sub(draw, Ops::MulLo(quotient, Ops::Set(kClassCount)));
}

template <class Ops>
void ComputeLanes(const WindowLanes& w) {
  using V = typename Ops::V;
  constexpr unsigned kLanes = Ops::kLanes;
  constexpr unsigned kStep = 2 * kLanes;  // draws per round: two vectors of states

  // Lane i of the first vector starts at the state after draw i, of the
  // second after draw i + kLanes; every round moves both on by kStep draws.
  std::uint16_t start[4][kLanes];
  for (unsigned i = 0; i < kLanes; ++i) {
    start[0][i] = static_cast<std::uint16_t>(w.startStates[i]);
    start[1][i] = static_cast<std::uint16_t>(w.startStates[i] >> 16);
    start[2][i] = static_cast<std::uint16_t>(w.startStates[i + kLanes]);
    start[3][i] = static_cast<std::uint16_t>(w.startStates[i + kLanes] >> 16);
  }
  V low0 = Ops::Load(start[0]);
  V high0 = Ops::Load(start[1]);
  V low1 = Ops::Load(start[2]);
  V high1 = Ops::Load(start[3]);

  const LaneJump<Ops> round(w.roundMultiplier, w.roundIncrement);
  const ClassMatch<Ops> match(w.enabledClasses);
  const V drawBits = Ops::Set(0x7FFF);
  const V symbolIndex = Ops::Set(kSymbolIndex);
  const V firstKey = Ops::SetBytes(kFirstRunKey);

  for (unsigned i = 0; i < w.size; i += kStep) {
    Ops::Store(w.low + i, low0);
    Ops::Store(w.low + i + kLanes, low1);
    Ops::Store(w.high + i, high0);
    Ops::Store(w.high + i + kLanes, high1);

    const V index0 = ClassIndexOf<Ops>(Ops::And(high0, drawBits));
    const V index1 = ClassIndexOf<Ops>(Ops::And(high1, drawBits));
    const V index = Ops::Bytes(index0, index1);  // RunKey(index + 1, 0) = 2 * index + 2
    Ops::StoreBytes(w.runKey + i, Ops::AddBytes(Ops::AddBytes(index, index), firstKey));

    const auto enabled = Ops::MaskBits(match.Enabled(index0), match.Enabled(index1));
    const auto symbol = Ops::MaskBits(Ops::Equal(index0, symbolIndex), Ops::Equal(index1, symbolIndex));
    std::memcpy(w.enabled + i / 8, &enabled, sizeof enabled);
    std::memcpy(w.symbol + i / 8, &symbol, sizeof symbol);

    round.Apply(low0, high0);
    round.Apply(low1, high1);
  }
}

}  // namespace
}  // namespace quilra::detail
