#include "generator/RandomState.h"

namespace {
thread_local std::uint32_t t_randomState = 1;
}  // namespace

namespace quilra {

DWORD GetRandomState() { return t_randomState; }

void SetRandomState(DWORD state) { t_randomState = state; }

int DrawRandom() {
  RandomStream stream{t_randomState};
  const int draw = stream.Draw();
  t_randomState = stream.state;
  return draw;
}

}  // namespace quilra

int RandRange(int lo, int hi) {
  const int draw = quilra::DrawRandom();
  if (hi < lo) return lo;
  // 64-bit size: a range as wide as the whole int type must not overflow.
  const std::int64_t size = static_cast<std::int64_t>(hi) - lo + 1;
  return static_cast<int>(lo + draw % size);
}
