// The real-valued spin: arrow clicks on the buddy's text (bounds, wrap and
// tolerance), the text forms of FormatValue, and the integer position that
// shadows the value.
#include <QTest>

#include "platform/ui/WinApp.h"
#include "tests/controls/selfdrawn/SelfDrawnTest.h"
#include "tests/support/ScopedLocale.h"

namespace {

// Returns the window's current text as a CString.
CString TextOf(CWnd& wnd) {
  CString text;
  wnd.GetWindowText(text);
  return text;
}

class ValueSpinCtrlTest : public SelfDrawnTest {
 protected:
  void SetUp() override {
    SelfDrawnTest::SetUp();
    OpenDialog();
    // As the program's dialog sets up its count field.
    Spin().SetPrecision(0);
    Spin().SetTrimZeros(FALSE);
    Spin().SetValueRange(1.0, 100.0, 1.0);
    Spin().SetBuddy(&dialog->m_buddy);
  }
  ProbeSpin& Spin() { return dialog->m_spin; }
  // An arrow key in the buddy, as the arrow-keys style takes it.
  void Arrow(bool up) { QTest::keyClick(dialog->m_buddy.m_hWnd, up ? Qt::Key_Up : Qt::Key_Down); }
  // Each click starts from text written into the buddy, then one arrow key is pressed and the
  // buddy's resulting text is returned.
  CString ClickFrom(const CString& text, bool up) {
    dialog->m_buddy.SetWindowText(text);
    Arrow(up);
    return TextOf(dialog->m_buddy);
  }
};

TEST_F(ValueSpinCtrlTest, ArrowsMoveTheBuddysNumberWithinTheDialogsRange) {
  struct Case {
    const char* text;
    bool up;
    const char* expected;
  };
  // Results are clamped only in the direction of travel. "500" up gives 100, but "500" down gives
  // 499, and "-50" up gives -49. Empty or unreadable text gives the minimum 1 either way. "7.6" up
  // becomes 8.6 and shows as "9" at precision 0.
  const Case cases[] = {
      {"5", true, "6"},     {"5", false, "4"},     {"100", true, "100"}, {"1", false, "1"},
      {"", true, "1"},      {"abc", true, "1"},    {"", false, "1"},     {"abc", false, "1"},
      {"500", true, "100"}, {"500", false, "499"}, {"-50", true, "-49"}, {"7.6", true, "9"},
  };
  int notifications = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << '"' << c.text << '"' << (c.up ? " up" : " down"));
    EXPECT_EQ(ClickFrom(c.text, c.up), c.expected);
    // The parent hears of every click too.
    EXPECT_EQ(dialog->spinNotifications, ++notifications);
  }
}

TEST_F(ValueSpinCtrlTest, OnlyADecimalNumberAtTheStartOfTheTextCounts) {
  struct Case {
    const char* text;
    bool up;
    const char* expected;
  };
  // Leading blanks and a plus sign are accepted, as is a complete exponent: ".5e1" is 5 and "2e1"
  // is 20. "3e" and "3e+" read as 3, and "0x10" reads as 0, so it steps to 1. "inf", "nan" and a
  // lone "-" give the minimum. Values beyond double range end on a bound.
  const Case cases[] = {
      {"  12xyz", true, "13"}, {"+7", true, "8"},      {".5e1", true, "6"},    {"4.", false, "3"}, {"2e1", true, "21"},
      {"3e", true, "4"},       {"3e+", false, "2"},    {"0x10", true, "1"},    {"inf", true, "1"}, {"nan", false, "1"},
      {"-", true, "1"},        {"1e999", true, "100"}, {"-1e999", false, "1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << '"' << c.text << '"' << (c.up ? " up" : " down"));
    EXPECT_EQ(ClickFrom(c.text, c.up), c.expected);
  }
}

TEST_F(ValueSpinCtrlTest, ArrowButtonsOfTheControlWorkLikeTheKeys) {
  dialog->m_buddy.SetWindowText("5");
  CRect client;
  Spin().GetClientRect(&client);
  // A click in the top strip of the control counts as up; the one below, three pixels above the
  // bottom edge, counts as down.
  QTest::mouseClick(WindowOf(*dialog), Qt::LeftButton, {}, InWindow(Spin(), CPoint(client.Width() / 2, 2)));
  EXPECT_EQ(TextOf(dialog->m_buddy), "6");
  QTest::mouseClick(WindowOf(*dialog), Qt::LeftButton, {},
                    InWindow(Spin(), CPoint(client.Width() / 2, client.Height() - 3)));
  EXPECT_EQ(TextOf(dialog->m_buddy), "5");
}

TEST_F(ValueSpinCtrlTest, WrapStyleJumpsToTheOtherBoundNotByTheOvershoot) {
  Spin().ModifyStyle(0, UDS_WRAP);
  // With wrapping, passing a bound lands exactly on the other bound: "250" up gives 1, not a value
  // carried over by the overshoot.
  EXPECT_EQ(ClickFrom("100", true), "1");
  EXPECT_EQ(ClickFrom("250", true), "1");
  EXPECT_EQ(ClickFrom("1", false), "100");
  EXPECT_EQ(ClickFrom("-40", false), "100");
  EXPECT_EQ(ClickFrom("50", true), "51");
}

TEST_F(ValueSpinCtrlTest, RoundingNoiseIsNotACrossing) {
  Spin().SetPrecision(-1);
  Spin().ModifyStyle(0, UDS_WRAP);
  Spin().SetValueRange(0.0, 0.3, 0.1);
  // 0.2 + 0.1 exceeds 0.3 only by rounding, so it does not count as crossing the maximum, and
  // precision -1 shows it as "0.3". The next up press does cross and wraps to "0".
  EXPECT_EQ(ClickFrom("0.2", true), "0.3");  // 0.30000000000000004 stays
  Arrow(true);
  EXPECT_EQ(TextOf(dialog->m_buddy), "0");
}

TEST_F(ValueSpinCtrlTest, TenthsDoNotDriftBecauseEachClickStartsFromTheText) {
  Spin().SetPrecision(-1);
  Spin().SetValueRange(0.0, 1.0, 0.1);
  dialog->m_buddy.SetWindowText("0");
  // Each press re-reads the displayed text, so ten steps of 0.1 reach exactly "1", and the
  // eleventh stays at the maximum.
  const char* expected[] = {"0.1", "0.2", "0.3", "0.4", "0.5", "0.6", "0.7", "0.8", "0.9", "1", "1"};
  for (const char* text : expected) {
    Arrow(true);
    EXPECT_EQ(TextOf(dialog->m_buddy), text);
  }
}

TEST_F(ValueSpinCtrlTest, ZeroStepKeepsTheIntegerRangeAndOnlyTestsTheBound) {
  dialog->m_buddy.SetWindowText("50");
  Spin().SetValueRange(1.0, 100.0, 1.0);
  int lower = -1, upper = -1;
  Spin().GetRange32(lower, upper);
  const int pos = Spin().GetPos();
  Spin().SetPrecision(2);
  // A zero step keeps the integer range and position from the previous call. The values are then
  // only clamped to 0..10: "15" up gives 10.00, "5" stays 5.00, and "-3" down gives 0.00.
  Spin().SetValueRange(0.0, 10.0, 0.0);
  int lower0 = -1, upper0 = -1;
  Spin().GetRange32(lower0, upper0);
  EXPECT_EQ(lower0, lower);
  EXPECT_EQ(upper0, upper);
  EXPECT_EQ(Spin().GetPos(), pos);
  EXPECT_EQ(ClickFrom("15", true), "10.00");
  EXPECT_EQ(ClickFrom("5", true), "5.00");
  EXPECT_EQ(ClickFrom("-3", false), "0.00");
}

TEST_F(ValueSpinCtrlTest, WithoutABuddyOnlyTheIntegerPositionMoves) {
  ProbeSpin& lone = dialog->m_loneSpin;
  ASSERT_EQ(lone.GetBuddy(), nullptr);
  EXPECT_EQ(lone.GetValue(), 0.0);
  // With no buddy there is nowhere to read from or write to: GetValue stays 0 and SetValue has no
  // visible effect.
  lone.SetValue(42.0);  // nowhere to write: nothing happens
  const int before = lone.GetPos();
  CRect client;
  lone.GetClientRect(&client);
  QTest::mouseClick(WindowOf(*dialog), Qt::LeftButton, {}, InWindow(lone, CPoint(client.Width() / 2, 2)));
  // A click on the top strip still raises the integer position by one.
  EXPECT_EQ(lone.GetPos(), before + 1);
}

TEST_F(ValueSpinCtrlTest, SetValueRangeShadowsTheValueInTheIntegerPosition) {
  struct Case {
    double min, max, step;
    const char* text;
    int upper;
    int pos;
  };
  // The integer range is 0..steps, with steps = (max - min) / step, capped at 32767. The position
  // is the value's step index, rounded and clamped. For example, 2.5 in 0..10 gives 3 and 2.49
  // gives 2. 500000 in 0..1e6 is halfway, and 32767 / 2 = 16383.5 rounds to 16384. A reversed
  // range 10..0 still gives 0..10.
  const Case cases[] = {
      {1, 100, 1, "50", 99, 49}, {1, 100, 1, "0", 99, 0}, {1, 100, 1, "1000", 99, 99},         {0, 10, 1, "2.5", 10, 3},
      {0, 10, 1, "2.49", 10, 2}, {10, 0, 1, "5", 10, 0},  {0, 1e6, 1, "500000", 32767, 16384}, {0, 1, 0.3, "1", 3, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.min << ".." << c.max << " step " << c.step << " at " << c.text);
    dialog->m_buddy.SetWindowText(c.text);
    Spin().SetValueRange(c.min, c.max, c.step);
    int lower = -1, upper = -1;
    Spin().GetRange32(lower, upper);
    EXPECT_EQ(lower, 0);
    EXPECT_EQ(upper, c.upper);
    EXPECT_EQ(Spin().m_nSteps, c.upper);
    EXPECT_EQ(Spin().GetPos(), c.pos);
  }
}

TEST_F(ValueSpinCtrlTest, AttachingAndCreatingApplyTheStoredRange) {
  // The fixture's dialog attached m_spin with the constructor's range.
  dialog->DestroyWindow();
  dialog = std::make_unique<ControlsDialog>();
  dialog->m_loneSpin.SetValueRange(1.0, 20.0, 1.0);  // no window yet: stored only
  ASSERT_TRUE(dialog->Create(kControlsDialog));
  int lower = -1, upper = -1;
  dialog->m_loneSpin.GetRange32(lower, upper);
  // The range stored before Create is applied when the dialog attaches the spin: 1..20 in steps of
  // 1 gives 19.
  EXPECT_EQ(upper, 19);

  CValueSpinCtrl made;
  made.SetValueRange(0.0, 5.0, 0.5);
  ASSERT_TRUE(made.Create(WS_CHILD | WS_VISIBLE | UDS_ARROWKEYS, CRect(200, 200, 215, 220), dialog.get(), 3000));
  made.GetRange32(lower, upper);
  EXPECT_EQ(lower, 0);
  // Create applies the stored range too: 0..5 in steps of 0.5 gives 10.
  EXPECT_EQ(upper, 10);
}

// Uses the base fixture directly, so the Czech locale and the application are in place before the
// dialog opens.
TEST_F(SelfDrawnTest, UnderACzechLocaleTheValueStillReadsAndWritesADecimalPoint) {
  const ScopedLocale czech("cs_CZ.UTF-8");
  if (!czech.Active()) GTEST_SKIP() << "the cs_CZ.UTF-8 locale is not installed (locale-gen cs_CZ.UTF-8)";
  CWinApp app;
  app.InitQtApplication();
  OpenDialog();
  ProbeSpin& spin = dialog->m_spin;
  spin.SetPrecision(2);
  spin.SetTrimZeros(TRUE);
  spin.SetValueRange(0.0, 10.0, 0.25);
  spin.SetBuddy(&dialog->m_buddy);
  // The steps of 0.25 must still read and write a point under this locale: "7.6" becomes "7.85".
  for (const auto& [from, to] : {std::pair{"2", "2.25"}, {"7.6", "7.85"}}) {
    SCOPED_TRACE(from);
    dialog->m_buddy.SetWindowText(from);
    QTest::keyClick(dialog->m_buddy.m_hWnd, Qt::Key_Up);
    EXPECT_EQ(TextOf(dialog->m_buddy), to);
  }
}

// FormatValue needs no window. Precision 0 rounds, so 8.6 becomes "9". Trimming drops trailing
// zeros and the point, so 3.00 becomes "3". Large and tiny magnitudes switch to exponent form.
// Precision -1 gives a short form in which 0.1 + 0.2 reads "0.3".
TEST(ValueSpinFormat, PrecisionAndTrimmingGiveTheseTexts) {
  struct Case {
    int precision;
    BOOL trim;
    double value;
    const char* expected;
  };
  const Case cases[] = {
      {0, FALSE, 7.0, "7"},         {0, FALSE, 8.6, "9"},
      {0, TRUE, 100.0, "100"},      {2, TRUE, 2.5, "2.5"},
      {2, TRUE, 3.0, "3"},          {2, FALSE, 3.0, "3.00"},
      {2, TRUE, 1e6, "1e+06"},      {2, FALSE, 1e6, "1.00e+06"},
      {2, TRUE, 1.5e-7, "1.5e-07"}, {3, TRUE, 2.0, "2"},
      {3, TRUE, 2.125, "2.125"},    {3, FALSE, 2.0, "2.000"},
      {3, FALSE, 2.125, "2.125"},   {1, TRUE, -0.04, "-0"},
      {-1, TRUE, 0.1 + 0.2, "0.3"}, {-1, FALSE, 1234567.0, "1.23457e+06"},
      {-1, TRUE, 0.0001, "0.0001"}, {-1, TRUE, 0.00001, "1e-05"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "precision " << c.precision << (c.trim ? " trimmed " : " ") << c.value);
    CValueSpinCtrl spin;
    spin.SetPrecision(c.precision);
    spin.SetTrimZeros(c.trim);
    EXPECT_EQ(spin.FormatValue(c.value), c.expected);
  }
}

}  // namespace
