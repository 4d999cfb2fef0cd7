// The context menu on the dialog's face: where it opens, which random source
// it shows checked, the strength of one password, and what a choice does to
// the next batches and to the settings file.
#include <QApplication>
#include <QMenu>
#include <QTimer>
#include <array>
#include <functional>
#include <vector>

#include "tests/app/QuilraDlgFixture.h"
#include "tests/support/SettingsFileText.h"

namespace {

const QString kSystemItem = "&Nepředvídatelná hesla (náhoda ze systému)";
const QString kClassicItem = "&Klasický generátor (opakovatelný podle času)";
const QString kEveryClassItem = "&Z každé zaškrtnuté třídy aspoň jeden znak";
const QString kLookAlikesItem = "&Vynechat snadno zaměnitelné znaky";

// What the menu showed.
struct SeenMenu {
  bool shown = false;  // a menu came up at all
  QStringList texts;   // separators as "-"
  QString checked;     // the item with the bullet
  QStringList ticked;  // every item checked, the bullet's too
  QString strength;    // the line that cannot be picked
  bool Ours() const {
    return texts.size() == 7 && texts[0] == kSystemItem && texts[1] == kClassicItem && texts[3] == kEveryClassItem &&
           texts[4] == kLookAlikesItem;
  }
};

}  // namespace

class SourceMenuTest : public QuilraDlgTest {
 protected:
  // Asks for the menu with `ask`, notes what it shows, then presses `keys`
  // in it (Esc by default).
  SeenMenu Menu(const std::function<void()>& ask, std::vector<Qt::Key> keys = {Qt::Key_Escape}) {
    SeenMenu seen;
    QTimer::singleShot(0, [&seen, keys] {
      QMenu* menu = nullptr;
      if (!QTest::qWaitFor([&] { return (menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) != nullptr; },
                           2000))
        return;
      seen.shown = true;
      for (QAction* action : menu->actions()) {
        seen.texts.push_back(action->isSeparator() ? "-" : action->text());
        if (action->isChecked()) seen.checked = action->text();
        if (action->isChecked()) seen.ticked.push_back(action->text());
        if (!action->isSeparator() && !action->isEnabled()) seen.strength = action->text();
      }
      for (Qt::Key key : keys) QTest::keyClick(menu, key);
      if (QApplication::activePopupWidget() == menu) menu->close();
    });
    ask();
    QTest::qWait(1);
    return seen;
  }
  // A right click at the middle of a control, or at a point of the dialog.
  void RightClick(int id) { RightClickAt(Item(id)->m_hWnd->mapTo(dlg->m_hWnd, Item(id)->m_hWnd->rect().center())); }
  void RightClickAt(QPoint inDialog) { QTest::mouseClick(dlg->m_hWnd->windowHandle(), Qt::RightButton, {}, inDialog); }
  void Press(int id, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    Item(id)->SetFocus();
    QTest::keyClick(Item(id)->m_hWnd, key, modifiers);
  }
  SeenMenu MenuOnPicture(std::vector<Qt::Key> keys = {Qt::Key_Escape}) {
    return Menu([&] { RightClick(IDC_PICTURE); }, std::move(keys));
  }
  void Close() {
    QTest::keyClick(Item(IDC_COUNT)->m_hWnd, Qt::Key_Escape);
    ASSERT_TRUE(WaitUntilClosed());
  }
};

// Everywhere on the dialog's face, by mouse or by keys on a check box or a
// button; the edit boxes keep their own menus.
TEST_F(SourceMenuTest, TheMenuOpensFromThePictureTheHeaderTheStatusBarAndTheKeysButNotTheEditBoxes) {
  Open();
  struct Case {
    const char* what;
    std::function<void()> ask;
    bool ours;
  };
  const Case cases[] = {
      {"right click on the picture", [&] { RightClick(IDC_PICTURE); }, true},
      {"right click on the header", [&] { RightClick(IDC_HEADER); }, true},
      {"right click on the status bar",
       [&] {
         CRect bar;
         dlg->m_statusBar.GetWindowRect(&bar);
         dlg->ScreenToClient(&bar);
         RightClickAt(QPoint(bar.left + 40, bar.CenterPoint().y));
       },
       true},
      {"right click on the About link",
       [&] { RightClickAt(dlg->m_linkAbout.m_hWnd->mapTo(dlg->m_hWnd, QPoint(4, 4))); }, true},
      {"right click on the dialog's face", [&] { RightClickAt(QPoint(PictureRect().left, PictureRect().top - 4)); },
       true},
      {"right click on a check box", [&] { RightClick(IDC_SEPARATORS); }, true},
      {"menu key on a check box", [&] { Press(IDC_UPPER, Qt::Key_Menu); }, true},
      {"Shift+F10 on the Generate button", [&] { Press(IDC_GENERATE, Qt::Key_F10, Qt::ShiftModifier); }, true},
      {"menu key on the mode check box", [&] { Press(IDC_RANDOM, Qt::Key_Menu); }, true},
      {"right click in the count field", [&] { RightClick(IDC_COUNT); }, false},
      {"right click in the template field", [&] { RightClick(IDC_TEMPLATE); }, false},
      {"menu key in the excluded characters field", [&] { Press(IDC_EXCLUDED, Qt::Key_Menu); }, false},
      {"Shift+F10 in the output box", [&] { Press(IDC_OUTPUT, Qt::Key_F10, Qt::ShiftModifier); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const SeenMenu seen = Menu(c.ask);
    EXPECT_TRUE(seen.shown);
    EXPECT_EQ(seen.Ours(), c.ours) << seen.texts.join(" | ").toStdString();
    if (c.ours) {
      EXPECT_EQ(seen.texts[2], "-");
      EXPECT_EQ(seen.checked, kSystemItem) << "the system's source is the dialog's default";
      EXPECT_EQ(seen.strength, "Síla jednoho hesla: 42 bitů");
    }
  }
  EXPECT_TRUE(dlg->IsWindow()) << "Esc in a menu closes the menu only";
  EXPECT_EQ(dlg->destroyCount, 0);
  EXPECT_TRUE(world.boxes.empty());
}

// The line speaks of the options the fields show now, read without the
// exchange's message, for the source in use; a dash where Generate would
// refuse or a number cannot be read.
TEST_F(SourceMenuTest, TheStrengthLineIsThatOfTheOptionsShownAndTheSourceInUse) {
  struct Case {
    const char* what;
    bool system;
    const char* count;
    const char* length;
    std::array<bool, 6> classes;  // upper, lower, digits, symbols, brackets, separators
    const char* templ;
    const char* excluded;
    const char* line;
  };
  constexpr std::array<bool, 6> kDefault{true, true, true, true, false, false};
  constexpr std::array<bool, 6> kDigits{false, false, true, false, false, false};
  constexpr std::array<bool, 6> kAll{true, true, true, true, true, true};
  constexpr std::array<bool, 6> kNone{};
  const Case cases[] = {
      // 65 characters, 7 of them: 7 log2 65 = 42.2.
      {"the defaults, system", true, "1", "7", kDefault, "", "O0oYZyz", "Síla jednoho hesla: 42 bitů"},
      {"the defaults, classic", false, "1", "7", kDefault, "", "O0oYZyz",
       "Síla jednoho hesla: 31 bitů (víc klasický generátor nedá)"},
      // 85 characters, 20 of them: 128.2.
      {"all six classes, nothing excluded", true, "100", "20", kAll, "", "", "Síla jednoho hesla: 128 bitů"},
      {"one digit", true, "1", "1", kDigits, "", "", "Síla jednoho hesla: 3 bity"},
      {"one of two digits", true, "1", "1", kDigits, "", "23456789", "Síla jednoho hesla: 1 bit"},
      {"two digits, classic", false, "1", "2", kDigits, "", "", "Síla jednoho hesla: 6 bitů"},
      // Two upper-case letters of 23 and a literal: 9.0.
      {"a template", true, "1", "3", kDefault, "AA-", "O0oYZyz", "Síla jednoho hesla: 9 bitů"},
      {"a template and no class", true, "1", "3", kNone, "AA-", "", "Síla jednoho hesla: –"},
      {"a count of 0", true, "0", "7", kDefault, "", "", "Síla jednoho hesla: –"},
      {"a length of 0 and no template", true, "1", "0", kDefault, "", "", "Síla jednoho hesla: –"},
      {"a count that cannot be read", true, "abc", "7", kDefault, "", "", "Síla jednoho hesla: –"},
      {"a length that cannot be read", false, "1", "", kDefault, "", "", "Síla jednoho hesla: –"},
      {"minus one passwords", true, "-1", "7", kDefault, "", "", "Síla jednoho hesla: –"},
  };
  Open();
  static const int boxes[] = {IDC_UPPER, IDC_LOWER, IDC_DIGITS, IDC_SYMBOLS, IDC_BRACKETS, IDC_SEPARATORS};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dlg->m_dwRandomSource = c.system ? 1 : 0;
    Type(IDC_COUNT, CString(c.count));
    Type(IDC_LENGTH, CString(c.length));
    for (std::size_t i = 0; i < 6; ++i) SetChecked(boxes[i], c.classes[i]);
    Type(IDC_TEMPLATE, CString(c.templ));
    Type(IDC_EXCLUDED, CString(c.excluded));
    const UINT countBefore = dlg->m_nCount;
    const SeenMenu seen = Menu([&] { Press(IDC_GENERATE, Qt::Key_Menu); });
    EXPECT_EQ(seen.strength, QString::fromUtf8(c.line));
    EXPECT_EQ(dlg->m_nCount, countBefore) << "the members are not read into";
  }
  EXPECT_TRUE(world.boxes.empty()) << "an unreadable number is not reported by the menu";
}

// A choice holds from the next batch on: with the clock held still, the
// classic source makes the same batch twice and the system's source two
// different ones, by Generate and by the mouse (whose status still shows
// the colour and the seed). It is written at close and shown again at the
// next start.
TEST_F(SourceMenuTest, TheChoiceDrawsTheNextBatchesFromItAndIsWrittenAtClose) {
  struct Case {
    const char* what;
    Qt::Key letter;
    Qt::Key before;  // the other source, chosen first
    bool system;
    const char* written;
  };
  const Case cases[] = {
      {"the system's source", Qt::Key_N, Qt::Key_K, true, "\"RandomSource\"=dword:00000001\n"},
      {"the classic source", Qt::Key_K, Qt::Key_N, false, "\"RandomSource\"=dword:00000000\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(SettingsFile());
    Open();
    MenuOnPicture({c.before});
    Type(IDC_COUNT, "5");
    Type(IDC_LENGTH, "20");
    Click(IDC_GENERATE);
    const CString before = dlg->m_strOutput;
    EXPECT_EQ(before.GetLength(), 5 * 22);

    MenuOnPicture({c.letter});
    Click(IDC_GENERATE);
    const CString first = dlg->m_strOutput;
    Click(IDC_GENERATE);
    EXPECT_EQ(first.GetLength(), 5 * 22);
    EXPECT_NE(first, before) << first.ToUtf8();
    EXPECT_EQ(dlg->m_strOutput != first, c.system) << first.ToUtf8();

    SetChecked(IDC_RANDOM, true);
    world.ctrlDown = true;
    world.cursor = CPoint(10, 0);  // the top row: a black pixel there gives the seed 10
    CString batches[2];
    for (int i = 0; i < 2; ++i) {
      Type(IDC_OUTPUT, "");
      MoveMouse(PictureRect().TopLeft() + CPoint(73 + i, 47));
      EXPECT_EQ(dlg->m_statusBar.GetPaneText(0), "RGB(000,000,000) - 010");
      batches[i] = dlg->m_strOutput;
    }
    world.ctrlDown = false;
    SetChecked(IDC_RANDOM, false);
    EXPECT_EQ(batches[0].GetLength(), 5 * 22);
    EXPECT_EQ(batches[0] != batches[1], c.system);
    Close();

    EXPECT_EQ(ReadFile(SettingsFile()), ElevenValues(5, 20) + c.written + "\n");

    Open();
    const SeenMenu again = MenuOnPicture();
    EXPECT_EQ(again.checked, c.system ? kSystemItem : kClassicItem);
    Type(IDC_COUNT, "1");
    Type(IDC_LENGTH, "7");
    EXPECT_EQ(MenuOnPicture().strength,
              c.system ? "Síla jednoho hesla: 42 bitů" : "Síla jednoho hesla: 31 bitů (víc klasický generátor nedá)");
    Close();
  }
}

// Opening the menu and leaving it (Esc, by mouse or keys) changes nothing:
// the dialog stays open and the file is written as it always was.
TEST_F(SourceMenuTest, EscInTheMenuKeepsTheDialogOpenAndWithoutAChoiceTheFileIsAsBefore) {
  std::filesystem::remove(SettingsFile());
  Open();
  Type(IDC_COUNT, "3");
  MenuOnPicture();
  Menu([&] { Press(IDC_UPPER, Qt::Key_Menu); });
  Menu([&] { Press(IDC_SAVE, Qt::Key_F10, Qt::ShiftModifier); });
  EXPECT_TRUE(dlg->IsWindow());
  EXPECT_EQ(dlg->destroyCount, 0);
  Click(IDC_GENERATE);
  Close();
  EXPECT_EQ(ReadFile(SettingsFile()), ElevenValues(3) + "\n");
}

namespace {

// Whether every line of a batch holds an upper-case letter, a lower-case
// letter, a digit and a symbol.
bool EveryLineHoldsTheFourDefaultClasses(const CString& output, int& lines) {
  const std::string text = output.ToUtf8();
  lines = 0;
  for (std::size_t start = 0; start < text.size(); ++lines) {
    const std::size_t end = text.find("\r\n", start);
    const std::string line = text.substr(start, end - start);
    for (const char* chars : {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "abcdefghijklmnopqrstuvwxyz", "0123456789", "!\"#$%&'*+,"})
      if (line.find_first_of(chars) == std::string::npos) return false;
    start = end + 2;
  }
  return true;
}

}  // namespace

// Ticked, the item makes every password of a batch hold each checked class,
// from either source, even at one character a class; it is written at
// close, ticked again at the next start, and unticked on a second pick.
TEST_F(SourceMenuTest, EveryClassTickedHoldsEveryCheckedClassAndSurvivesARestart) {
  std::filesystem::remove(SettingsFile());
  Open();
  Type(IDC_COUNT, "1000");
  Type(IDC_LENGTH, "4");
  EXPECT_TRUE(MenuOnPicture().ticked == QStringList{kSystemItem}) << "not ticked at first, the system source in use";
  Click(IDC_GENERATE);
  int lines = 0;
  EXPECT_FALSE(EveryLineHoldsTheFourDefaultClasses(dlg->m_strOutput, lines)) << "one in sixteen does, unticked";

  MenuOnPicture({Qt::Key_Z});
  for (const Qt::Key source : {Qt::Key_K, Qt::Key_N}) {
    MenuOnPicture({source});
    Click(IDC_GENERATE);
    EXPECT_TRUE(EveryLineHoldsTheFourDefaultClasses(dlg->m_strOutput, lines)) << dlg->m_strOutput.ToUtf8();
    EXPECT_EQ(lines, 1000);
  }
  Close();
  EXPECT_EQ(ReadFile(SettingsFile()),
            ElevenValues(1000, 4) + "\"RandomSource\"=dword:00000001\n\"EveryClass\"=dword:00000001\n\n");

  Open();
  EXPECT_TRUE(MenuOnPicture().ticked.contains(kEveryClassItem));
  Click(IDC_GENERATE);
  EXPECT_TRUE(EveryLineHoldsTheFourDefaultClasses(dlg->m_strOutput, lines));
  MenuOnPicture({Qt::Key_Z});
  EXPECT_FALSE(MenuOnPicture().ticked.contains(kEveryClassItem));
  Close();
  EXPECT_NE(ReadFile(SettingsFile()).find("\"EveryClass\"=dword:00000000\n"), std::string::npos);
}

// Ticked, a password too short for a character of each checked class is
// refused as Generate refuses other sets, and the strength line counts only
// the passwords that hold them all.
TEST_F(SourceMenuTest, EveryClassRefusesPasswordsTooShortAndCountsTheStrengthExactly) {
  Open();
  dlg->m_dwRandomSource = 1;
  Type(IDC_LENGTH, "7");
  EXPECT_EQ(MenuOnPicture({Qt::Key_Z}).strength, "Síla jednoho hesla: 42 bitů");
  // 65^7 passwords, of which 39 % hold every class: 40.7 bits.
  EXPECT_EQ(MenuOnPicture().strength, "Síla jednoho hesla: 40 bitů");

  Type(IDC_OUTPUT, "earlier\r\n");
  Type(IDC_LENGTH, "3");
  EXPECT_EQ(MenuOnPicture().strength, "Síla jednoho hesla: –");
  Click(IDC_GENERATE);
  ASSERT_EQ(world.boxes.size(), 1u);
  EXPECT_EQ(world.boxes[0].text,
            "Heslo je příliš krátké na to, aby obsahovalo znak z každé zaškrtnuté třídy.\n\n"
            "Prodlužte heslo, nebo zaškrtněte méně tříd."_cp);
  EXPECT_EQ(world.boxes[0].type & MB_ICONMASK, MB_ICONINFORMATION);
  EXPECT_EQ(Text(IDC_OUTPUT), "earlier\r\n");
  // Placeholders stand for their classes: two left for two positions.
  Type(IDC_TEMPLATE, "A1");
  Type(IDC_LENGTH, "4");
  Click(IDC_GENERATE);
  EXPECT_EQ(world.boxes.size(), 1u);
  EXPECT_EQ(dlg->m_strOutput.GetLength(), 6);
}

// The command puts the look-alikes the field lacks into it, where the user
// sees them, and they are saved as anything typed there.
TEST_F(SourceMenuTest, NoLookAlikesAddsWhatTheExcludedFieldLacks) {
  std::filesystem::remove(SettingsFile());
  Open();
  MenuOnPicture({Qt::Key_V});
  EXPECT_EQ(Text(IDC_EXCLUDED), "O0oYZyzDQ1Il|25Ss6G8B");
  MenuOnPicture({Qt::Key_V});
  EXPECT_EQ(Text(IDC_EXCLUDED), "O0oYZyzDQ1Il|25Ss6G8B") << "nothing added twice";
  Type(IDC_EXCLUDED, "xy");
  MenuOnPicture({Qt::Key_V});
  EXPECT_EQ(Text(IDC_EXCLUDED), "xy0OoDQ1Il|2Zz5Ss6G8B");
  Type(IDC_COUNT, "300");
  Type(IDC_LENGTH, "20");
  SetChecked(IDC_SEPARATORS, true);
  Click(IDC_GENERATE);
  EXPECT_EQ(dlg->m_strOutput.View().find_first_of("0OoDQ1Il|2Zz5Ss6G8B"), std::string_view::npos);
  Close();
  EXPECT_NE(ReadFile(SettingsFile()).find("\"NoGenChars\"=\"xy0OoDQ1Il|2Zz5Ss6G8B\"\n"), std::string::npos);
}
