// Mouse-driven generation over the noise picture, from the classic source,
// whose batches the seed fixes.
#include <Qsci/qsciscintillabase.h>

#include "generator/RandomState.h"
#include "tests/app/QuilraDlgFixture.h"

namespace {

// A random state whose next RandRange(2, 80) gives k.
DWORD StateDrawingK(int k) {
  // RandRange advances the state, so callers set the returned state again before they rely on it.
  for (DWORD s = 1;; ++s) {
    quilra::SetRandomState(s);
    if (RandRange(2, 80) == k) return s;
  }
}

// Pane 0 of the status bar shows the pixel and the seed in random mode, and the source line
// otherwise.
CString StatusText(CQuilraDlg& dlg) { return dlg.m_statusBar.GetPaneText(0); }

}  // namespace

class MouseGenerationTest : public QuilraDlgTest {
 protected:
  // Only lower case is checked, the length is 3, random mode is on and Ctrl is held, so any move
  // inside the picture makes a batch.
  void SetUp() override {
    QuilraDlgTest::SetUp();
    ChooseClassicSource();
    Open();
    for (int id : {IDC_UPPER, IDC_DIGITS, IDC_SYMBOLS}) SetChecked(id, false);
    Type(IDC_LENGTH, "3");
    SetChecked(IDC_RANDOM, true);
    world.ctrlDown = true;
    picture = PictureRect();
  }

  CRect picture;
};

TEST_F(MouseGenerationTest, PixelAndPointerSeedTheBatchAndTheStatusShowsBoth) {
  world.pixel = RGB(128, 128, 128);
  world.cursor = CPoint(500, 300);
  // The three channels 128 + 128 + 128 give 384. Adding x (500) and 10 × y (3000) gives 3884, the
  // number the status shows.
  const int seed = 128 * 3 + 500 + 10 * 300;
  world.ticks = 1u - static_cast<DWORD>(seed);  // the batch then starts from state 1
  quilra::SetRandomState(StateDrawingK(10));
  Type(IDC_OUTPUT, "earlier\r\n");

  MoveMouse(picture.TopLeft() + CPoint(5, 5));

  EXPECT_EQ(StatusText(*dlg), "RGB(128,128,128) - 3884");
  // The single line made from state 1 goes in front of the earlier text.
  EXPECT_EQ(dlg->m_strOutput, "fxi\r\nearlier\r\n");
  EXPECT_EQ(Text(IDC_OUTPUT), "fxi\r\nearlier\r\n");
}

TEST_F(MouseGenerationTest, ABlackPixelOnTheTopRowGivesItsColumnAsSeed) {
  world.pixel = RGB(0, 0, 0);
  // 0 + 0 + 0 from the channels, plus x 10 and 10 × 0, gives 10. The status pads each field to
  // three digits.
  world.cursor = CPoint(10, 0);
  MoveMouse(picture.TopLeft() + CPoint(7, 7));
  EXPECT_EQ(StatusText(*dlg), "RGB(000,000,000) - 010");
}

TEST_F(MouseGenerationTest, EachBatchLandsOnTopInReverseOrder) {
  Type(IDC_COUNT, "3");
  Type(IDC_OUTPUT, "");
  MoveMouse(picture.TopLeft() + CPoint(10, 10));
  CString first;
  // A batch is shown newest password first: index 2, then 1, then 0.
  for (int i = 2; i >= 0; --i) first += dlg->m_generator.GetPassword(i) + "\r\n";
  EXPECT_EQ(dlg->m_strOutput, first);

  MoveMouse(picture.TopLeft() + CPoint(11, 10));
  CString second;
  for (int i = 2; i >= 0; --i) second += dlg->m_generator.GetPassword(i) + "\r\n";
  // The second batch lands above the first.
  EXPECT_EQ(dlg->m_strOutput, second + first);
  EXPECT_EQ(Text(IDC_OUTPUT), second + first);
}

// The batch is put in front of the box's text, and the box is left as the
// whole text set anew would leave it: the user's selection on the old lines
// and the undo steps go, the caret is at the start.
TEST_F(MouseGenerationTest, ABatchLeavesTheBoxAsTheWholeTextSetWould) {
  Type(IDC_COUNT, "3");
  Type(IDC_OUTPUT, "");
  MoveMouse(picture.TopLeft() + CPoint(10, 10));
  auto* box = dynamic_cast<QsciScintillaBase*>(dlg->m_editOutput.m_hWnd);
  // This selection on the old lines must not survive the next batch.
  box->SendScintilla(QsciScintillaBase::SCI_SETSEL, 6UL, 9L);
  MoveMouse(picture.TopLeft() + CPoint(11, 10));
  EXPECT_EQ(Text(IDC_OUTPUT), dlg->m_strOutput);
  // Two batches of 3 lines, each 3 letters plus CR LF: 6 × 5 = 30.
  EXPECT_EQ(dlg->m_strOutput.GetLength(), 30);
  EXPECT_EQ(box->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS), 0);
  EXPECT_EQ(box->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONEMPTY), 1);
  EXPECT_EQ(box->SendScintilla(QsciScintillaBase::SCI_CANUNDO), 0);
}

TEST_F(MouseGenerationTest, NothingIsMadeWithoutCtrlTheModeOrThePicture) {
  struct Case {
    const char* why;
    bool ctrl;
    bool mode;
    bool inside;
  };
  // x rises with each case, so every move goes to a point not used before.
  int x = 20;
  for (const Case& c :
       {Case{"no Ctrl", false, true, true}, Case{"mode off", true, false, true}, Case{"outside", true, true, false}}) {
    SCOPED_TRACE(c.why);
    world.ctrlDown = c.ctrl;
    SetChecked(IDC_RANDOM, c.mode);
    Type(IDC_OUTPUT, "same");
    Type(IDC_COUNT, "2");
    const CPoint at = c.inside ? picture.TopLeft() + CPoint(++x, 20) : CPoint(picture.right + 5, picture.top + ++x);
    MoveMouse(at);
    EXPECT_EQ(dlg->m_strOutput, "same");
    // The movement still copied the fields into the members.
    EXPECT_EQ(dlg->m_nCount, 2u);
    // In none of the cases is the pixel under the pointer read.
    EXPECT_TRUE(world.pixelAsked.empty());
  }
}

TEST_F(MouseGenerationTest, ACountOfZeroChangesTheStatusButAddsNoLine) {
  Type(IDC_COUNT, "0");
  Type(IDC_OUTPUT, "kept");
  world.pixel = RGB(1, 2, 3);
  MoveMouse(picture.TopLeft() + CPoint(30, 30));
  // The status still shows the zero-padded pixel, even though a count of zero adds nothing.
  EXPECT_EQ(StatusText(*dlg).Left(17), "RGB(001,002,003) ");
  EXPECT_EQ(dlg->m_strOutput, "kept");
}

TEST_F(MouseGenerationTest, NumbersOfTwoToTheThirtyFirstOrMoreMakeNothingAndSayNothing) {
  int x = 50;
  for (const auto& [count, length] :
       {std::pair{"2147483648", "3"}, std::pair{"-1", "3"}, std::pair{"2", "2147483648"}, std::pair{"2", "-1"}}) {
    SCOPED_TRACE(std::string(count) + " x " + length);
    Type(IDC_COUNT, count);
    Type(IDC_LENGTH, length);
    Type(IDC_OUTPUT, "kept");
    MoveMouse(picture.TopLeft() + CPoint(++x, 30));
    EXPECT_EQ(dlg->m_strOutput, "kept");
    EXPECT_EQ(dlg->m_generator.GetPasswordCount(), 0);
  }
  // Unlike Generate, the mouse path refuses these values without showing any message box.
  EXPECT_TRUE(world.boxes.empty());
}

TEST_F(MouseGenerationTest, TheModeSwitchPutsTheSourceLineInPlaceOfTheSeed) {
  MoveMouse(picture.TopLeft() + CPoint(40, 40));
  ASSERT_EQ(StatusText(*dlg).Left(4), "RGB(");
  // Turning the mode off replaces the pixel-and-seed status with the source's description.
  Click(IDC_RANDOM);
  // Lower-case letters but the three excluded, three of them.
  EXPECT_EQ(StatusText(*dlg), "Klasický generátor: 13 bitů na heslo, předvídatelné"_cp);
}
