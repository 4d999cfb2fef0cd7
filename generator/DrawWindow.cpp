/*
 * Fills a DrawWindow with the next kSize states of the sequence and, for each draw, its run key
 * and its enabled and symbol bits, either one step at a time or through the shared lane template.
 * Sse2 gives that template its operations for 128-bit vectors, and LaneStarts gives it its first 2
 * * kLanes states and the jump over that many steps. Compute picks the widest supported lanes, and
 * ComputeWith dispatches to one.
 */
#include "generator/DrawWindow.h"

#include "generator/CharacterRuns.h"
#include "generator/DrawLanes.h"
#include "generator/RandomState.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace quilra {

void DrawWindow::ComputePlainly(std::uint32_t state, unsigned enabledClasses) {
  // Bits are OR-ed in below, so both arrays start cleared, and their bytes past the window stay
  // zero.
  m_enabled.fill(0);
  m_symbol.fill(0);
  for (unsigned i = 0; i < kSize; ++i) {
    state = NextRandomState(state);
    m_low[i] = static_cast<std::uint16_t>(state);
    m_high[i] = static_cast<std::uint16_t>(state >> 16);
    const std::uint32_t index = DrawOfState(state) % kClassCount;
    m_runKey[i] = static_cast<std::uint8_t>(RunKey(kFirstClass + static_cast<int>(index), 0));
    // Draw i sets bit i & 7 of byte i >> 3, so draw 10 goes to bit 2 of byte 1.
    m_enabled[i >> 3] |= static_cast<std::uint8_t>(((enabledClasses >> index) & 1u) << (i & 7));
    m_symbol[i >> 3] |= static_cast<std::uint8_t>((index == kSymbol - kFirstClass) << (i & 7));
  }
}

namespace {

#if defined(__SSE2__)
struct Sse2 {
  using V = __m128i;
  static constexpr unsigned kLanes = 8;

  static V Set(short x) { return _mm_set1_epi16(x); }
  static V Load(const std::uint16_t* p) { return _mm_loadu_si128(reinterpret_cast<const V*>(p)); }
  static void Store(std::uint16_t* p, V v) { _mm_storeu_si128(reinterpret_cast<V*>(p), v); }
  static V MulLo(V a, V b) { return _mm_mullo_epi16(a, b); }
  static V MulHiUnsigned(V a, V b) { return _mm_mulhi_epu16(a, b); }
  static V Add(V a, V b) { return _mm_add_epi16(a, b); }
  static V Sub(V a, V b) { return _mm_sub_epi16(a, b); }
  static V And(V a, V b) { return _mm_and_si128(a, b); }
  static V Or(V a, V b) { return _mm_or_si128(a, b); }
  static V Xor(V a, V b) { return _mm_xor_si128(a, b); }
  static V Equal(V a, V b) { return _mm_cmpeq_epi16(a, b); }
  static V Greater(V a, V b) { return _mm_cmpgt_epi16(a, b); }
  static V Bytes(V a, V b) { return _mm_packus_epi16(a, b); }
  static V SetBytes(char x) { return _mm_set1_epi8(x); }
  static V AddBytes(V a, V b) { return _mm_add_epi8(a, b); }
  static void StoreBytes(std::uint8_t* p, V v) { _mm_storeu_si128(reinterpret_cast<V*>(p), v); }
  // Lanes of all ones pack to bytes with the top bit set: one bit a lane.
  static std::uint16_t MaskBits(V a, V b) {
    // Signed saturation packs all-ones lanes to 0xFF and zero lanes to 0; movemask then keeps the
    // top bit of each byte, 16 bits in lane order.
    return static_cast<std::uint16_t>(_mm_movemask_epi8(_mm_packs_epi16(a, b)));
  }
};
#endif

// What the vector code needs to start a window at state.
template <unsigned kLanes>
struct LaneStarts {
  explicit LaneStarts(std::uint32_t state) {
    // states[k] is the state after draw k + 1, the layout WindowLanes expects.
    for (std::uint32_t& next : states) next = state = NextRandomState(state);
  }
  std::uint32_t states[2 * kLanes];
  static constexpr RandomJump kRound = JumpOf(2 * kLanes);
};

}  // namespace

bool DrawWindow::Supports(Lanes lanes) {
  switch (lanes) {
    case Lanes::kPlain: return true;
#if defined(__SSE2__)
    case Lanes::kSse2: return true;
#endif
#if defined(QUILRA_AVX2_LANES)
    case Lanes::kAvx2: return __builtin_cpu_supports("avx2");
#endif
    default: return false;
  }
}

void DrawWindow::Compute(std::uint32_t state, unsigned enabledClasses) {
  // AVX2 is tried before SSE2, so the widest supported code runs, and the plain way runs when
  // neither is supported.
  for (const Lanes lanes : {Lanes::kAvx2, Lanes::kSse2})
    if (Supports(lanes)) return ComputeWith(lanes, state, enabledClasses);
  ComputePlainly(state, enabledClasses);
}

void DrawWindow::ComputeWith(Lanes lanes, std::uint32_t state, unsigned enabledClasses) {
  // Every round fills two vectors of draws, and their bits, to the end.
  static_assert(kSize % (2 * detail::kAvx2Lanes) == 0);
  auto windowLanes = [&](const std::uint32_t* starts, RandomJump round) {
    return detail::WindowLanes{m_low.data(), m_high.data(), m_runKey.data(),  m_enabled.data(), m_symbol.data(),
                               kSize,        starts,        round.multiplier, round.increment,  enabledClasses};
  };
  switch (lanes) {
#if defined(__SSE2__)
    case Lanes::kSse2: {
      const LaneStarts<Sse2::kLanes> starts(state);
      return detail::ComputeLanes<Sse2>(windowLanes(starts.states, starts.kRound));
    }
#endif
#if defined(QUILRA_AVX2_LANES)
    case Lanes::kAvx2: {
      const LaneStarts<detail::kAvx2Lanes> starts(state);
      return detail::ComputeLanesAvx2(windowLanes(starts.states, starts.kRound));
    }
#endif
    // kPlain, and any lanes this build lacks, go the plain way.
    default: return ComputePlainly(state, enabledClasses);
  }
}

}  // namespace quilra
