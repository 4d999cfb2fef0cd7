#include <gtest/gtest.h>

#include <memory>

#include "generator/DrawWindow.h"
#include "generator/RandomState.h"

// Each vector code this machine runs against the draw-by-draw version, for
// states whose lanes carry and wrap, and for every way the enabled classes
// are matched (few enabled ones, or the disabled ones inverted).
TEST(DrawWindow, VectorCodeAgreesWithTheDrawByDrawVersion) {
  using Lanes = quilra::DrawWindow::Lanes;
  auto fast = std::make_unique<quilra::DrawWindow>();
  auto plain = std::make_unique<quilra::DrawWindow>();
  int widths = 0;
  for (const Lanes lanes : {Lanes::kSse2, Lanes::kAvx2}) {
    if (!quilra::DrawWindow::Supports(lanes)) continue;
    ++widths;
    for (const std::uint32_t state : {0u, 1u, 0xFFFFu, 0x7FFFFFFFu, 0xFFFFFFFFu, 0x9E3779B9u}) {
      for (const unsigned enabled : {0x00u, 0x01u, 0x08u, 0x15u, 0x0Fu, 0x3Eu, 0x3Fu}) {
        fast->ComputeWith(lanes, state, enabled);
        plain->ComputePlainly(state, enabled);
        EXPECT_TRUE(*fast == *plain) << "lanes " << static_cast<int>(lanes) << " state " << state << " classes "
                                     << enabled;
      }
    }
  }
  // And the plain version follows the recurrence and RandRange(1, 6).
  plain->ComputePlainly(1, 0x3F);
  quilra::SetRandomState(1);
  for (unsigned i = 0; i < quilra::DrawWindow::kSize; ++i) {
    const int cls = RandRange(1, 6);
    ASSERT_EQ(plain->StateAfter(i), quilra::GetRandomState());
    ASSERT_EQ(plain->ClassOf(i), cls);
  }
  if (widths == 0) GTEST_SKIP() << "no vector code on this processor: only the plain version was checked";
}
