// The system's random source failing under the dialog: said in a stop box,
// with no batch, the output and the options kept (this program's getrandom
// is tests/support/FailingGetrandom's).
#include <cerrno>

#include "settings/RegistryRoutines.h"
#include "settings/SettingsKeys.h"
#include "tests/app/QuilraDlgFixture.h"
#include "tests/support/FailingGetrandom.h"

TEST_F(QuilraDlgTest, AFailingSystemSourceIsSaidAndMakesNoBatch) {
  const struct {
    int error;
    CString reason;
  } table[] = {
      {ENOSYS, "Jádro systému ho nenabízí."_cp},
      {EPERM, "Systém ho programu nedovolil použít."_cp},
      {0, "Nevrátil žádná data."_cp},
      {EIO, "Systém ohlásil chybu číslo 5."_cp},
  };
  Open();
  dlg->m_dwRandomSource = static_cast<DWORD>(quilra::RandomSource::kSystem);
  Type(IDC_COUNT, "4");
  Type(IDC_LENGTH, "9");
  Click(IDC_GENERATE);
  // A first batch must exist, so that each failing row can show that batch being dropped, with the
  // count going to 0.
  ASSERT_EQ(dlg->m_generator.GetPasswordCount(), 4);
  Type(IDC_OUTPUT, "earlier\r\n");
  SetChecked(IDC_RANDOM, true);
  // With the mode box checked and Ctrl held, moving the pointer over the picture asks for a second
  // batch by mouse.
  world.ctrlDown = true;
  const CRect picture = PictureRect();
  int x = 5;
  for (const auto& row : table) {
    SCOPED_TRACE(row.error);
    // Made at the top of each row, so Generate and the mouse both meet a getrandom that fails with
    // this row's error.
    GetrandomFailures failures(row.error);
    world.boxes.clear();
    Click(IDC_GENERATE);
    EXPECT_EQ(dlg->m_generator.GetPasswordCount(), 0);
    // ++x moves each row to a new point, 6, 7, 8 and 9 pixels in from the picture's left.
    MoveMouse(picture.TopLeft() + CPoint(++x, 5));
    // One stop box comes from Generate and one from the mouse-driven batch.
    ASSERT_EQ(world.boxes.size(), 2u);
    for (const ScriptedServices::Box& box : world.boxes) {
      EXPECT_EQ(box.text, "Hesla se nepodařilo vytvořit: systémový zdroj náhody nefunguje.\n\n"_cp + row.reason);
      EXPECT_EQ(box.caption, "Quilra");
      EXPECT_EQ(box.type & MB_ICONMASK, MB_ICONSTOP);
    }
    EXPECT_EQ(Text(IDC_OUTPUT), "earlier\r\n");
    EXPECT_EQ(dlg->m_generator.GetPasswordCount(), 0);
    EXPECT_EQ(Text(IDC_COUNT), "4");
  }
  // The options are saved at close as ever.
  dlg->EndDialog(IDCANCEL);
  ASSERT_TRUE(WaitUntilClosed());
  DWORD count = 0;
  // The saved count is the 4 typed before the failures.
  EXPECT_TRUE(ReadRegDword(HKEY_CURRENT_USER, &count, g_strSettingsKey, "PasswCnt"));
  EXPECT_EQ(count, 4u);
}
