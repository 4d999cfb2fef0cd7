// What a look through the whole memory of the process still finds of a batch
// once Clear has run: the output, the generator's list and the output box's
// buffer are overwritten before they are let go, and the box's buffer grows
// only with the old one overwritten. Out of the program's reach stay the
// copies it hands to others: the clipboard and the X selection, when the
// user copied or selected lines.
#include <QFontMetrics>
#include <string>
#include <string_view>
#include <vector>

#include "tests/app/ProcessMemoryScan.h"
#include "tests/app/QuilraDlgFixture.h"
#include "tests/support/FreedMemoryWatch.h"

TEST_F(QuilraDlgTest, AfterClearNoneOfTheBatchIsLeftInTheProcessMemory) {
  constexpr std::size_t kLength = 24;
  Open();
  QWidget* box = Item(IDC_OUTPUT)->m_hWnd;
  const CRect picture = PictureRect();
  // Mouse-driven batches put their lines in front of the batch shown.
  for (const int mouseBatches : {0, 3}) {
    SCOPED_TRACE(mouseBatches);
    Type(IDC_COUNT, "1000");
    Type(IDC_LENGTH, "24");
    Click(IDC_GENERATE);
    box->repaint();
    // The passwords as the dialog holds them, read in place.
    ProcessMemoryScan scan(kLength);
    const std::string_view output = dlg->m_strOutput.View();
    for (std::size_t at = 0; at + kLength <= output.size(); at += kLength + 2) scan.Add(output.substr(at, kLength));
    // While they are shown, the scan finds every one.
    ASSERT_EQ(scan.CountFound(), 1000);

    Type(IDC_COUNT, "10");
    SetChecked(IDC_RANDOM, mouseBatches > 0);
    world.ctrlDown = true;
    for (int i = 0; i < mouseBatches; ++i) MoveMouse(picture.TopLeft() + CPoint(5 + i, 5));
    world.ctrlDown = false;
    box->repaint();
    ASSERT_EQ(dlg->m_strOutput.GetLength(), static_cast<int>(1000 + 10 * mouseBatches) * 26);

    Click(IDC_CLEAR);
    box->repaint();
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizer keeps freed blocks out of use for a while: the copies
    // that drawing the lines on screen made (in the component and in Qt,
    // freed without a wipe) are still there, where a plain run has already
    // used those blocks again.
    EXPECT_LE(scan.CountFound(), box->height() / QFontMetrics(box->font()).lineSpacing() + 1);
#else
    EXPECT_EQ(scan.CountFound(), 0);
#endif
  }
}

TEST_F(QuilraDlgTest, MouseBatchesAndClearLetGoOfNoBlockHoldingAPassword) {
  // The output box's buffer moves its text about as batches go in front of
  // it: every block it lets go at Clear, old text included, was overwritten.
  Open();
  Type(IDC_COUNT, "300");
  Type(IDC_LENGTH, "24");
  Click(IDC_GENERATE);
  std::vector<std::string> secrets;
  const std::string output = dlg->m_strOutput.Bytes();
  for (std::size_t at = 0; at + 24 <= output.size(); at += 26) secrets.push_back(output.substr(at, 24));
  Type(IDC_COUNT, "10");
  SetChecked(IDC_RANDOM, true);
  world.ctrlDown = true;
  for (int i = 0; i < 3; ++i) MoveMouse(PictureRect().TopLeft() + CPoint(5 + i, 5));
  FreedMemoryWatch watch(secrets);
  Click(IDC_CLEAR);
  EXPECT_EQ(watch.Hits(), 0);
}
