#pragma once
// The program's one pseudo-random sequence. Its recurrence is part of the
// behaviour: a seed must give the same passwords on every machine, so the C
// library's rand() is never used in its place.
#include <cstdint>

#include "platform/WinTypes.h"

namespace quilra {

// The recurrence: state * multiplier + increment, modulo 2^32.
inline constexpr std::uint32_t kRandomMultiplier = 214013u;
inline constexpr std::uint32_t kRandomIncrement = 2531011u;

constexpr std::uint32_t NextRandomState(std::uint32_t state) { return state * kRandomMultiplier + kRandomIncrement; }
// The draw an advanced state gives, 0..32767: its bits 16 to 30.
constexpr std::uint32_t DrawOfState(std::uint32_t state) { return (state >> 16) & 0x7FFFu; }

// The recurrence taken steps times in one go: state * multiplier +
// increment, so that states further along can be worked out side by side.
struct RandomJump {
  std::uint32_t multiplier;
  std::uint32_t increment;
};

constexpr RandomJump JumpOf(int steps) {
  RandomJump jump{1, 0};
  for (int i = 0; i < steps; ++i)
    jump = {jump.multiplier * kRandomMultiplier, jump.increment * kRandomMultiplier + kRandomIncrement};
  return jump;
}

// The sequence on a state the caller holds, so that tight loops keep it in a
// register instead of going back to thread-local storage for every draw.
struct RandomStream {
  std::uint32_t state;

  int Draw() {
    state = NextRandomState(state);
    return static_cast<int>(DrawOfState(state));
  }
};

// The state of the calling thread: 1 until the first seeding.
DWORD GetRandomState();
// Seeds the calling thread's sequence; any 32-bit value is a valid seed.
void SetRandomState(DWORD state);
// One draw from the calling thread's sequence, 0..32767.
int DrawRandom();

}  // namespace quilra

// lo + (one draw) mod (hi - lo + 1): always exactly one draw. A reversed
// range (hi < lo), which no caller passes, gives lo instead of dividing by
// zero or overflowing.
int RandRange(int lo, int hi);
