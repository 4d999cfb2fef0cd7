// The draw window's vector code for 256-bit vectors. This file alone is built
// for AVX2 and runs only where the processor has it: it includes nothing that
// another translation unit could share a compiled copy of.
#include <immintrin.h>

#include "generator/DrawLanes.h"

namespace quilra::detail {

namespace {

struct Avx2 {
  using V = __m256i;
  static constexpr unsigned kLanes = kAvx2Lanes;

  static V Set(short x) { return _mm256_set1_epi16(x); }
  static V Load(const std::uint16_t* p) { return _mm256_loadu_si256(reinterpret_cast<const V*>(p)); }
  static void Store(std::uint16_t* p, V v) { _mm256_storeu_si256(reinterpret_cast<V*>(p), v); }
  static V MulLo(V a, V b) { return _mm256_mullo_epi16(a, b); }
  static V MulHiUnsigned(V a, V b) { return _mm256_mulhi_epu16(a, b); }
  static V Add(V a, V b) { return _mm256_add_epi16(a, b); }
  static V Sub(V a, V b) { return _mm256_sub_epi16(a, b); }
  static V And(V a, V b) { return _mm256_and_si256(a, b); }
  static V Or(V a, V b) { return _mm256_or_si256(a, b); }
  static V Xor(V a, V b) { return _mm256_xor_si256(a, b); }
  static V Equal(V a, V b) { return _mm256_cmpeq_epi16(a, b); }
  static V Greater(V a, V b) { return _mm256_cmpgt_epi16(a, b); }
  // The packs work within each 128-bit half; the permute puts the quarters
  // back in lane order.
  static V Bytes(V a, V b) { return _mm256_permute4x64_epi64(_mm256_packus_epi16(a, b), 0xD8); }
  static V SetBytes(char x) { return _mm256_set1_epi8(x); }
  static V AddBytes(V a, V b) { return _mm256_add_epi8(a, b); }
  static void StoreBytes(std::uint8_t* p, V v) { _mm256_storeu_si256(reinterpret_cast<V*>(p), v); }
  static std::uint32_t MaskBits(V a, V b) {
    return static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_permute4x64_epi64(_mm256_packs_epi16(a, b), 0xD8)));
  }
};

}  // namespace

void ComputeLanesAvx2(const WindowLanes& lanes) { ComputeLanes<Avx2>(lanes); }

}  // namespace quilra::detail
