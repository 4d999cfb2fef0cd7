// The Generate command: its refusals, the batch it writes, and what a
// failed exchange leaves behind.
#include "tests/app/QuilraDlgFixture.h"

namespace {

// Ticks that make time + ticks + addend come to 1: the seed whose batches
// the tests know.
DWORD TicksForSeedOne(int addend) { return 1u - static_cast<DWORD>(addend); }

}  // namespace

TEST_F(QuilraDlgTest, FirstStartShowsTheDefaults) {
  Open();
  EXPECT_EQ(Text(IDC_COUNT), "1");
  EXPECT_EQ(Text(IDC_LENGTH), "7");
  for (int id : {IDC_UPPER, IDC_LOWER, IDC_DIGITS, IDC_SYMBOLS}) EXPECT_TRUE(Checked(id)) << id;
  for (int id : {IDC_BRACKETS, IDC_SEPARATORS, IDC_RANDOM}) EXPECT_FALSE(Checked(id)) << id;
  EXPECT_EQ(Text(IDC_TEMPLATE), "");
  EXPECT_EQ(Text(IDC_EXCLUDED), "O0oYZyz");
  EXPECT_EQ(Text(IDC_OUTPUT), "");
  EXPECT_EQ(dlg->m_hWnd->focusWidget(), Item(IDC_COUNT)->m_hWnd);
}

TEST_F(QuilraDlgTest, GenerateRefusesWithTheFirstFailingCheck) {
  const struct {
    bool anyClass;
    const char* count;
    const char* length;
    CString message;
  } table[] = {
      {false, "0", "0", "Pro generování hesla je třeba vybrat alespoň jeden typ"_cp},
      {true, "0", "0", "Zadejte počet hesel pro vygenerování"_cp},
      {true, "3", "0", "Zadejte počet znaků, pro vygenerování hesla"_cp},
  };
  Open();
  Type(IDC_OUTPUT, "earlier\r\n");
  for (const auto& row : table) {
    SCOPED_TRACE(row.message.ToUtf8());
    for (int id : {IDC_UPPER, IDC_LOWER, IDC_DIGITS, IDC_SYMBOLS}) SetChecked(id, row.anyClass);
    Type(IDC_COUNT, row.count);
    Type(IDC_LENGTH, row.length);
    world.boxes.clear();
    Click(IDC_GENERATE);
    ASSERT_EQ(world.boxes.size(), 1u);
    EXPECT_EQ(world.boxes[0].text, row.message);
    EXPECT_EQ(world.boxes[0].caption, "Quilra");
    EXPECT_EQ(world.boxes[0].type & MB_ICONMASK, MB_ICONINFORMATION);
    EXPECT_EQ(Text(IDC_OUTPUT), "earlier\r\n");
  }
}

TEST_F(QuilraDlgTest, GenerateReplacesTheOutputWithCountLines) {
  world.ticks = TicksForSeedOne(2);
  ChooseClassicSource();
  Open();
  Type(IDC_OUTPUT, "old text");
  for (int id : {IDC_UPPER, IDC_DIGITS, IDC_SYMBOLS}) SetChecked(id, false);
  Type(IDC_COUNT, "3");
  Type(IDC_LENGTH, "3");
  Click(IDC_GENERATE);
  EXPECT_TRUE(world.boxes.empty());

  // Seed 1, lower-case only, length 3: the sequence from state 1, each
  // character its class draws (1 + draw % 6 until it is 2) and then its
  // letter ('a' + draw % 26), followed with a throwaway script.
  const CString want = "fxi\r\nfrn\r\nsks\r\n";
  EXPECT_EQ(dlg->m_strOutput, want);
  EXPECT_EQ(Text(IDC_OUTPUT), want);
}

TEST_F(QuilraDlgTest, AnUnreadableCountStopsTheExchangeThereAndGenerateGoesOn) {
  Open();
  Type(IDC_OUTPUT, "typed");
  SetChecked(IDC_UPPER, false);
  Type(IDC_COUNT, "abc");
  Type(IDC_LENGTH, "9");
  Type(IDC_TEMPLATE, "AA");
  Click(IDC_GENERATE);

  ASSERT_FALSE(world.boxes.empty());
  EXPECT_EQ(world.boxes[0].text, "Please enter a positive integer.");
  EXPECT_EQ(world.boxes[0].type & MB_ICONMASK, MB_ICONEXCLAMATION);
  EXPECT_EQ(dlg->m_hWnd->focusWidget(), Item(IDC_COUNT)->m_hWnd);
  // Steps before the count took the fields' values; those after kept theirs.
  EXPECT_EQ(dlg->m_bUpper, 0);
  EXPECT_EQ(dlg->m_nCount, 1u);
  EXPECT_EQ(dlg->m_nLength, 7u);
  EXPECT_EQ(dlg->m_strTemplate, "");
  // The command went on with the members as they stood.
  EXPECT_EQ(dlg->m_generator.GetPasswordCount(), 1);
  EXPECT_EQ(dlg->m_generator.GetPassword(0).GetLength(), 7);
  EXPECT_EQ(Text(IDC_COUNT), "1");
}

TEST_F(QuilraDlgTest, ABatchTooLargeToHoldIsRefusedAndTheOutputKept) {
  Open();
  Type(IDC_OUTPUT, "kept\r\n");
  const struct {
    const char* count;
    const char* length;
  } table[] = {
      {"2000000000", "7"},
      {"1", "2147483647"},
      // Read as 2^31 and more, as signed numbers they would make one
      // password and show none; minus one reads as 4294967295.
      {"2147483648", "7"},
      {"-1", "7"},
      {"3", "2147483648"},
      {"3", "-1"},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(std::string(row.count) + " x " + row.length);
    world.boxes.clear();
    Type(IDC_COUNT, row.count);
    Type(IDC_LENGTH, row.length);
    Click(IDC_GENERATE);
    ASSERT_EQ(world.boxes.size(), 1u);
    EXPECT_EQ(world.boxes[0].text, "Tolik hesel se do paměti nevejde. Zmenšete počet hesel nebo jejich délku."_cp);
    EXPECT_EQ(world.boxes[0].caption, "Quilra");
    EXPECT_EQ(Text(IDC_OUTPUT), "kept\r\n");
    EXPECT_EQ(dlg->m_generator.GetPasswordCount(), 0);
  }
}
