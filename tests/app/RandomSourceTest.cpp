// The random source the settings value "RandomSource" chooses: what Generate
// and the mouse make twice with the clock held still, whether the clock's
// seeds can find a batch again, and what closing leaves in the settings file.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "generator/RandomState.h"
#include "settings/RegistryRoutines.h"
#include "settings/SettingsKeys.h"
#include "tests/app/QuilraDlgFixture.h"

namespace {

struct Setting {
  const char* what;
  std::optional<DWORD> stored;
  bool system;
};

// Only the classic source, chosen, is the sequence the clock seeds.
const Setting kSettings[] = {
    {"absent", std::nullopt, true},
    {"0", 0, false},
    {"1", 1, true},
    {"a later version's 2", 2, true},
};

// The classic seeds in [first, last] whose batch of the default options
// begins with password.
std::vector<DWORD> ClassicSeedsMaking(const std::string& password, DWORD first, DWORD last) {
  quilra::BatchOptions classic;
  classic.source = quilra::RandomSource::kClassic;
  const CPasswordGenerator generator;
  std::vector<DWORD> seeds;
  for (DWORD seed = first;; ++seed) {
    // Most seeds are ruled out by the first fill character alone, drawn as
    // the fill draws it (a class of the four default ones, then its
    // character); a batch costs far more, under the sanitizers above all.
    quilra::SetRandomState(seed);
    int characterClass = RandRange(1, 6);
    for (int tries = 1; characterClass > quilra::kSymbol && tries < 100; ++tries) characterClass = RandRange(1, 6);
    if (CPasswordGenerator::DrawChar(characterClass, classic.excluded)[0] == password[0]) {
      quilra::SetRandomState(seed);
      generator.Stream(classic, [&](std::string_view made) {
        if (made == password) seeds.push_back(seed);
        return false;
      });
    }
    if (seed == last) return seeds;
  }
}

}  // namespace

class RandomSourceTest : public QuilraDlgTest {
 protected:
  // The file a dialog writes at close when it starts without one, with the
  // setting added to it: what the next dialog starts from.
  std::string Prepare(const Setting& setting) {
    std::filesystem::remove(SettingsFile());
    Open();
    Type(IDC_COUNT, "5");
    Type(IDC_LENGTH, "20");
    Close();
    if (setting.stored) {
      EXPECT_TRUE(WriteRegDword(HKEY_CURRENT_USER, g_strSettingsKey, "RandomSource", *setting.stored));
    }
    const std::string file = ReadFile(SettingsFile());
    EXPECT_EQ(file.find("RandomSource") != std::string::npos, setting.stored.has_value()) << file;
    return file;
  }

  void Close() {
    QTest::keyClick(Item(IDC_COUNT)->m_hWnd, Qt::Key_Escape);
    ASSERT_TRUE(WaitUntilClosed());
  }
};

TEST_F(RandomSourceTest, OnlyOneMakesTwoClicksDifferAndClosingLeavesTheFileAsItWas) {
  for (const Setting& setting : kSettings) {
    SCOPED_TRACE(setting.what);
    const std::string before = Prepare(setting);
    Open();
    Click(IDC_GENERATE);
    const CString first = dlg->m_strOutput;
    Click(IDC_GENERATE);
    EXPECT_EQ(first.GetLength(), 5 * 22);
    EXPECT_EQ(dlg->m_strOutput != first, setting.system) << first.ToUtf8();
    Close();
    EXPECT_EQ(ReadFile(SettingsFile()), before);
  }
}

TEST_F(RandomSourceTest, OnlyOneMakesTheSameMouseSeedGiveNewPasswords) {
  for (const Setting& setting : kSettings) {
    SCOPED_TRACE(setting.what);
    Prepare(setting);
    Open();
    SetChecked(IDC_RANDOM, true);
    world.ctrlDown = true;
    // On the top row of the screen the seed does not depend on the draw
    // that weights the row: a black pixel there gives the column.
    world.cursor = CPoint(10, 0);
    const CRect picture = PictureRect();
    CString batches[2];
    for (int i = 0; i < 2; ++i) {
      Type(IDC_OUTPUT, "");
      MoveMouse(picture.TopLeft() + CPoint(73 + i, 47));
      EXPECT_EQ(dlg->m_statusBar.GetPaneText(0), "RGB(000,000,000) - 010");
      batches[i] = dlg->m_strOutput;
    }
    EXPECT_EQ(batches[0].GetLength(), 5 * 22);
    EXPECT_EQ(batches[0] != batches[1], setting.system) << batches[0].ToUtf8();
    Close();
  }
}

TEST_F(RandomSourceTest, NoSeedOfTheClockWithinAnHourFindsADefaultBatchUnlessTheClassicSourceIsChosen) {
  // A second of the clock adds one to the time and a thousand to the ticks.
  constexpr DWORD kSecond = 1001;
  const struct {
    const char* what;
    bool classic;
    CString line;
    DWORD reach;  // the seeds tried either side: the classic batch is found at once
  } table[] = {
      {"a fresh home", false, "Systémový zdroj: 42 bitů na heslo"_cp, 3600 * kSecond},
      {"the classic source chosen", true, "Klasický generátor: 31 bitů na heslo, předvídatelné"_cp, kSecond},
  };
  world.time = 1765985000;
  world.ticks = 86400000;  // a day since the machine started
  const DWORD seed = static_cast<DWORD>(world.time) + world.ticks + 2;
  for (const auto& row : table) {
    SCOPED_TRACE(row.what);
    std::filesystem::remove(SettingsFile());
    if (row.classic) ChooseClassicSource();
    Open();
    EXPECT_EQ(dlg->m_statusBar.GetPaneText(0), row.line);
    Click(IDC_GENERATE);
    EXPECT_EQ(dlg->m_statusBar.GetPaneText(0), row.line);
    ASSERT_EQ(dlg->m_strOutput.GetLength(), 7 + 2);
    const std::string password(dlg->m_strOutput.Left(7).GetString());
    const std::vector<DWORD> found = ClassicSeedsMaking(password, seed - row.reach, seed + row.reach);
    if (row.classic) EXPECT_EQ(found, std::vector<DWORD>{seed});
    else EXPECT_TRUE(found.empty()) << found.size() << " seeds, the first " << found.front();
    Close();
  }
}
