#pragma once
// The program's one pseudo-random sequence. Its recurrence is part of the
// behaviour: a seed must give the same passwords on every machine, so the C
// library's rand() is never used in its place.
#include <cstdint>

#include "platform/WinTypes.h"

namespace quilra {

// The sequence on a state the caller holds, so that tight loops keep it in a
// register instead of going back to thread-local storage for every draw.
struct RandomStream {
  std::uint32_t state;

  // 0..32767: bits 16 to 30 of the advanced state.
  int Draw() {
    state = state * 214013u + 2531011u;
    return static_cast<int>((state >> 16) & 0x7FFFu);
  }
  // lo + draw mod size, the plain modulo with its slight bias kept. The
  // callers pass small constant ranges, lo <= hi.
  int Range(int lo, int hi) { return lo + Draw() % (hi - lo + 1); }
};

}  // namespace quilra

// The state of the calling thread: 1 until the first seeding.
DWORD GetRandomState();
// Seeds the calling thread's sequence; any 32-bit value is a valid seed.
void SetRandomState(DWORD state);
// One draw from the calling thread's sequence, 0..32767.
int DrawRandom();
// lo + (one draw) mod (hi - lo + 1): always exactly one draw. A reversed
// range (hi < lo), which no caller passes, gives lo instead of dividing by
// zero or overflowing.
int RandRange(int lo, int hi);
