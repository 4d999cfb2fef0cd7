#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>

#include "controls/DarkenColor.h"

namespace {

struct DarkenCase {
  COLORREF color;
  double factor;
  COLORREF expected;
};

void PrintTo(const DarkenCase& c, std::ostream* os) { *os << std::hex << "0x" << c.color << " by " << c.factor; }

class DarkenColorTest : public testing::TestWithParam<DarkenCase> {};

}  // namespace

TEST_P(DarkenColorTest, ScalesEachChannelOrLeavesTheColourAlone) {
  const DarkenCase& c = GetParam();
  EXPECT_EQ(DarkenColor(c.color, c.factor), c.expected) << std::hex << c.color << " by " << c.factor;
}

constexpr COLORREF kTagged = 0xAB000000 | RGB(10, 20, 30);

INSTANTIATE_TEST_SUITE_P(Factors, DarkenColorTest,
                         testing::Values(
                             // The shades of the system's own faces.
                             DarkenCase{RGB(236, 233, 216), 0.1, RGB(212, 209, 194)},
                             DarkenCase{RGB(212, 208, 200), 0.1, RGB(190, 187, 180)},
                             DarkenCase{RGB(240, 240, 240), 0.1, RGB(216, 216, 216)},
                             DarkenCase{RGB(255, 255, 255), 0.1, RGB(229, 229, 229)},
                             // Truncation, not rounding: 127.5, 0.5 and 1.5 go down.
                             DarkenCase{RGB(255, 1, 3), 0.5, RGB(127, 0, 1)},
                             // A computed colour drops the top byte; black at the full factor.
                             DarkenCase{kTagged, 0.5, RGB(5, 10, 15)}, DarkenCase{kTagged, 1.0, RGB(0, 0, 0)},
                             // Out of range: the input untouched, top byte and all.
                             DarkenCase{kTagged, 0.0, kTagged}, DarkenCase{kTagged, -0.5, kTagged},
                             DarkenCase{kTagged, 1.5, kTagged},
                             DarkenCase{kTagged, std::numeric_limits<double>::quiet_NaN(), kTagged},
                             DarkenCase{kTagged, std::numeric_limits<double>::infinity(), kTagged}));
