// The real program on a virtual X server with a fresh home, driven by real
// input events: what a user would do, and what the user would get.
#include <gtest/gtest.h>
#include <signal.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "DialogLayout.h"
#include "X11Session.h"
#include "app/resource.h"
#include "generator/PasswordGenerator.h"
#include "tests/support/FileSituations.h"

namespace {

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::string> CrLfLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(text.substr(start, end - start));
  EXPECT_EQ(start, text.size()) << "the text does not end with CR LF";
  return lines;
}

void Pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// Qt's own Save As dialog, which speaks Czech ("Uložit jako").
constexpr const char* kSaveAsTitle = "^Ulo.*it jako$";

// A running Quilra and the ways a person works with it.
class QuilraWindow {
 public:
  QuilraWindow(X11Session& x, const DialogLayout& layout) : QuilraWindow(x, layout, x.Start({QUILRA_BINARY})) {}
  // The program already started as pid.
  QuilraWindow(X11Session& x, const DialogLayout& layout, pid_t pid) : m_x(x), m_layout(layout), m_pid(pid) {
    m_window = x.WaitForWindow("^Quilra$");
    if (m_window.empty()) return;
    const auto geometry = x.Xdotool({"getwindowgeometry", "--shell", m_window}).out;
    m_left = Value(geometry, "X=");
    m_top = Value(geometry, "Y=");
    m_width = Value(geometry, "WIDTH=");
    m_height = Value(geometry, "HEIGHT=");
    Pause(300);  // first paint
  }

  bool Ok() const { return !m_window.empty(); }
  int Width() const { return m_width; }
  int Height() const { return m_height; }

  void ClickAt(int clientX, int clientY) {
    m_x.Xdotool({"mousemove", std::to_string(m_left + clientX), std::to_string(m_top + clientY), "click", "1"});
    Pause(150);
  }
  void DoubleClickAt(int clientX, int clientY) {
    m_x.Xdotool({"mousemove", std::to_string(m_left + clientX), std::to_string(m_top + clientY), "click", "--repeat",
                 "2", "--delay", "80", "1"});
    Pause(150);
  }
  void Click(int id) { ClickAt(m_layout.controls.at(id).CentreX(), m_layout.controls.at(id).CentreY()); }
  void RightClick(int id) {
    const LayoutRect& r = m_layout.controls.at(id);
    m_x.Xdotool({"mousemove", std::to_string(m_left + r.CentreX()), std::to_string(m_top + r.CentreY()), "click", "3"});
    Pause(300);
  }
  // Replaces a field's text as a person does: click, select all, type.
  void TypeInto(int id, const std::string& text) {
    Click(id);
    m_x.Xdotool({"key", "ctrl+a"});
    Type(text);
  }
  // The count field has the focus from the start, its text selected: a
  // click on the dialog where no control is makes the window active, and
  // typing replaces the count.
  void TypeCount(const std::string& count) {
    ClickAt(20, m_layout.controls.at(IDC_GENERATE).CentreY());
    Type(count);
  }
  // Types into whatever has the focus. Text with letters the keyboard map
  // lacks is pasted, as a user may: xdotool would map each such letter to a
  // spare key and back around its press, and a busy program that reads the
  // press after the map is back loses the letter.
  void Type(const std::string& text) {
    if (std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
      m_x.Xdotool({"type", "--delay", "20", text});
    } else {
      m_x.Run({"sh", "-c", "printf %s '" + text + "' | xclip -selection clipboard -i >/dev/null 2>&1"});
      m_x.Xdotool({"key", "ctrl+v"});
    }
    Pause(100);
  }
  void Key(const std::string& keys) {
    m_x.Xdotool({"key", keys});
    Pause(150);
  }
  // Opens Save As from the Save button and gives it path, ending with
  // Return; false when the dialog did not come.
  bool NameInSaveAs(const std::string& path) {
    Click(IDC_SAVE);
    if (m_x.WaitForWindow(kSaveAsTitle, 10000).empty()) return false;
    Pause(300);
    m_x.Xdotool({"key", "ctrl+a"});
    Type(path);
    m_x.Xdotool({"key", "Return"});
    return true;
  }
  // Saves the output box through the Save As dialog into path.
  bool SaveTo(const std::string& path) {
    if (!NameInSaveAs(path)) return false;
    if (!m_x.WindowGone(kSaveAsTitle, 10000)) return false;
    // The program writes the file once the dialog has gone.
    for (int waited = 0; waited < 10000; waited += 50) {
      if (std::filesystem::exists(path)) {
        Pause(200);
        return true;
      }
      Pause(50);
    }
    return false;
  }
  // Starts saving over an existing file through the Save As dialog and
  // confirms the overwrite question; the program then writes or refuses.
  bool SaveOver(const std::string& path) {
    if (!NameInSaveAs(path)) return false;
    Pause(500);
    m_x.Xdotool({"key", "alt+a"});  // "&Ano"
    return m_x.WindowGone(kSaveAsTitle, 10000);
  }
  // How many windows called Quilra are on screen: the dialog, and its
  // message box.
  int QuilraWindows() {
    const auto found = m_x.Xdotool({"search", "--onlyvisible", "--name", "^Quilra$"}).out;
    return static_cast<int>(std::count(found.begin(), found.end(), '\n'));
  }
  // Ctrl held while the mouse crosses the noise picture.
  void StirPicture() {
    const LayoutRect& p = m_layout.controls.at(IDC_PICTURE);
    m_x.Xdotool({"mousemove", std::to_string(m_left + p.left + 20), std::to_string(m_top + p.top + 20)});
    m_x.Xdotool({"keydown", "ctrl"});
    for (int step = 1; step <= 4; ++step) {
      m_x.Xdotool({"mousemove", std::to_string(m_left + p.left + 20 + 15 * step),
                   std::to_string(m_top + p.top + 20 + 9 * step)});
      Pause(100);
    }
    m_x.Xdotool({"keyup", "ctrl"});
    Pause(200);
  }
  // How many colours pane 0 of the status bar shows: one for an empty pane.
  int StatusColours(const std::string& shot) {
    const LayoutRect& s = m_layout.statusPane0;
    const std::string crop = std::to_string(s.right - s.left - 4) + "x" + std::to_string(s.bottom - s.top - 4) + "+" +
                             std::to_string(m_left + s.left + 2) + "+" + std::to_string(m_top + s.top + 2);
    m_x.Screenshot(shot);
    const auto r = m_x.Run({"convert", shot, "-crop", crop, "-format", "%k", "info:"});
    return std::atoi(r.out.c_str());
  }
  int WaitForExit() { return m_x.Wait(m_pid, 15000); }
  pid_t Pid() const { return m_pid; }

  // The inside of status pane 0 on the screen, saved as an image.
  void ShootStatusPane(const std::string& path) {
    const LayoutRect& s = m_layout.statusPane0;
    const std::string shot = path + ".screen.png";
    m_x.Screenshot(shot);
    m_x.Run({"convert", shot, "-crop",
             std::to_string(s.right - s.left - 4) + "x" + std::to_string(s.bottom - s.top - 4) + "+" +
                 std::to_string(m_left + s.left + 2) + "+" + std::to_string(m_top + s.top + 2),
             "+repage", path});
  }
  // The inside of a control on the screen, saved as an image.
  void ShootControl(int id, const std::string& path) {
    const LayoutRect& r = m_layout.controls.at(id);
    const std::string shot = path + ".screen.png";
    m_x.Screenshot(shot);
    m_x.Run({"convert", shot, "-crop",
             std::to_string(r.right - r.left - 24) + "x" + std::to_string(r.bottom - r.top - 4) + "+" +
                 std::to_string(m_left + r.left + 2) + "+" + std::to_string(m_top + r.top + 2),
             "+repage", path});
  }
  // Pixels that differ between two images of one size.
  int PixelsDiffering(const std::string& a, const std::string& b) {
    const auto r = m_x.Run({"sh", "-c", "compare -metric AE '" + a + "' '" + b + "' null: 2>&1"});
    return std::atoi(r.out.c_str());
  }
  // Drags the output box's scroll bar thumb from the top to the bottom, as
  // a hand does, in steps.
  void DragScrollBarDown() {
    const LayoutRect& r = m_layout.controls.at(IDC_OUTPUT);
    const int x = m_left + r.right - 9;
    m_x.Xdotool({"mousemove", std::to_string(x), std::to_string(m_top + r.top + 24), "mousedown", "1"});
    for (int y = r.top + 30; y <= r.bottom + 40; y += 10) {
      m_x.Xdotool({"mousemove", std::to_string(x), std::to_string(m_top + y)});
      Pause(30);
    }
    m_x.Xdotool({"mouseup", "1"});
    Pause(300);
  }

 private:
  static int Value(const std::string& shell, const std::string& name) {
    const auto at = shell.find(name);
    return at == std::string::npos ? 0 : std::atoi(shell.c_str() + at + name.size());
  }

  X11Session& m_x;
  const DialogLayout& m_layout;
  pid_t m_pid = -1;
  std::string m_window;
  int m_left = 0, m_top = 0, m_width = 0, m_height = 0;
};

const DialogLayout& Layout() {
  static const DialogLayout layout = MeasureMainDialog();
  return layout;
}

// The boot clock's milliseconds plus the calendar's seconds: the sum that
// seeds the dialog's batches, less its addend 2.
std::int64_t SeedClock() {
  timespec boot{};
  clock_gettime(CLOCK_BOOTTIME, &boot);
  return static_cast<std::int64_t>(time(nullptr)) + boot.tv_sec * 1000 + boot.tv_nsec / 1000000;
}

// Whether password is the dialog's first batch (the defaults) for some
// seed clock in [earliest, latest].
bool SeededWithin(const std::string& password, std::int64_t earliest, std::int64_t latest) {
  for (std::int64_t clock = earliest; clock <= latest; ++clock) {
    quilra::GeneratorClock fixed = quilra::GeneratorClock::System();
    fixed.calendarSeconds = [] { return std::int64_t{0}; };
    fixed.tickCount = [clock] { return static_cast<DWORD>(clock); };
    CPasswordGenerator generator(fixed);
    quilra::BatchOptions defaults;
    defaults.source = quilra::RandomSource::kClassic;
    if (std::string(generator.Generate(defaults, 2).GetString()) == password) return true;
  }
  return false;
}

std::string Artifact(const std::string& name) {
  std::filesystem::create_directories(E2E_ARTIFACT_DIR);
  return std::string(E2E_ARTIFACT_DIR) + "/" + name;
}

}  // namespace

TEST(QuilraEndToEnd, GenerateStirSaveCloseAndStartAgain) {
  X11Session x;
  ASSERT_TRUE(x.Ok()) << "Xvfb did not start";
  const DialogLayout& layout = Layout();

  QuilraWindow quilra(x, layout);
  ASSERT_TRUE(quilra.Ok()) << "no Quilra window";
  // The layout measured off screen is the one on the X server.
  EXPECT_EQ(quilra.Width(), layout.width);
  EXPECT_EQ(quilra.Height(), layout.height);
  x.Screenshot(Artifact("main-dialog.png"));

  // Five passwords of nine characters.
  quilra.TypeCount("5");
  quilra.TypeInto(IDC_LENGTH, "9");
  quilra.Click(IDC_GENERATE);
  const std::string first = x.Home() + "/hesla.txt";
  ASSERT_TRUE(quilra.SaveTo(first));
  const auto batch = CrLfLines(ReadFile(first));
  ASSERT_EQ(batch.size(), 5u);
  for (const auto& line : batch) EXPECT_EQ(line.size(), 9u) << line;
  x.Screenshot(Artifact("main-dialog-generated.png"));

  // Mouse-driven generation: the status, which named the source, shows the
  // seed instead, and batches go on top.
  EXPECT_GT(quilra.StatusColours(x.Home() + "/before.png"), 1);
  quilra.ShootStatusPane(x.Home() + "/status-before.png");
  quilra.Click(IDC_RANDOM);
  quilra.StirPicture();
  x.Screenshot(Artifact("main-dialog-stirred.png"));
  quilra.ShootStatusPane(x.Home() + "/status-after.png");
  EXPECT_GT(quilra.PixelsDiffering(x.Home() + "/status-before.png", x.Home() + "/status-after.png"), 0);
  const std::string second = x.Home() + "/more.txt";
  ASSERT_TRUE(quilra.SaveTo(second));
  const auto stirred = CrLfLines(ReadFile(second));
  ASSERT_GT(stirred.size(), batch.size());
  EXPECT_EQ((stirred.size() - batch.size()) % 5, 0u);
  EXPECT_TRUE(std::equal(batch.begin(), batch.end(), stirred.end() - 5)) << "the first batch stays at the bottom";

  quilra.Key("Escape");
  EXPECT_EQ(quilra.WaitForExit(), 0);
  const std::string settings = ReadFile(x.ConfigDir() + "/quilra/registry.reg");
  for (const char* value : {"\"PasswCnt\"=dword:00000005", "\"CharCnt\"=dword:00000009", "\"Big\"=dword:00000001",
                            "\"Small\"=dword:00000001", "\"Number\"=dword:00000001", "\"Symbol\"=dword:00000001",
                            "\"Bar\"=dword:00000000", "\"Separator\"=dword:00000000", "\"Template\"=\"\"",
                            "\"NoGenChars\"=\"O0oYZyz\"", "\"GenRandom\"=dword:00000001"})
    EXPECT_NE(settings.find(value), std::string::npos) << value << " in\n" << settings;

  // The next start shows the saved options: Generate makes five of nine,
  // from the classic source, which a line added by hand chooses.
  const std::string lastValue = "\"GenRandom\"=dword:00000001\n";
  const std::size_t at = settings.find(lastValue);
  ASSERT_NE(at, std::string::npos);
  std::string withSource = settings;
  withSource.insert(at + lastValue.size(), "\"RandomSource\"=dword:00000000\n");
  std::ofstream(x.ConfigDir() + "/quilra/registry.reg", std::ios::binary) << withSource;
  QuilraWindow again(x, layout);
  ASSERT_TRUE(again.Ok());
  again.Click(IDC_GENERATE);
  const std::string third = x.Home() + "/again.txt";
  ASSERT_TRUE(again.SaveTo(third));
  const auto restored = CrLfLines(ReadFile(third));
  ASSERT_EQ(restored.size(), 5u);
  EXPECT_EQ(restored[0].size(), 9u);
  again.Key("Escape");
  EXPECT_EQ(again.WaitForExit(), 0);
  EXPECT_EQ(ReadFile(x.ConfigDir() + "/quilra/registry.reg"), withSource);
}

// A name in any script is the name written; another user's link in a
// shared folder is refused with a message, and their file stays empty.
TEST(QuilraEndToEnd, SaveTakesAnyNameAndRefusesAnotherUsersLink) {
  X11Session x;
  ASSERT_TRUE(x.Ok()) << "Xvfb did not start";
  const DialogLayout& layout = Layout();
  QuilraWindow quilra(x, layout);
  ASSERT_TRUE(quilra.Ok());
  quilra.Click(IDC_GENERATE);

  const std::string named = x.Home() + "/пароль.txt";
  const bool saved = quilra.SaveTo(named);
  x.Screenshot(Artifact("saved-any-script.png"));
  std::string files;
  for (const auto& entry : std::filesystem::directory_iterator(x.Home()))
    files += entry.path().filename().string() + " ";
  ASSERT_TRUE(saved) << "files: " << files;
  EXPECT_EQ(CrLfLines(ReadFile(named)).size(), 1u);
  for (const auto& entry : std::filesystem::directory_iterator(x.Home()))
    EXPECT_EQ(entry.path().filename().string().find('?'), std::string::npos) << entry.path();

  const std::filesystem::path shared = x.Home() + "/sdílená";
  std::filesystem::create_directory(shared);
  std::filesystem::permissions(shared, std::filesystem::perms(01777));
  const std::filesystem::path theirs = shared / "cizí.txt";
  std::ofstream(theirs).close();
  std::filesystem::permissions(theirs, std::filesystem::perms(0666));
  std::filesystem::create_symlink("cizí.txt", shared / "hesla.txt");
  if (GiveToAnotherUser(theirs) && GiveToAnotherUser(shared / "hesla.txt")) {
    ASSERT_TRUE(quilra.SaveOver((shared / "hesla.txt").string()));
    bool refused = false;
    for (int waited = 0; waited < 10000 && !refused; waited += 100) {
      refused = quilra.QuilraWindows() == 2;
      Pause(100);
    }
    ASSERT_TRUE(refused) << "no message";
    Pause(300);
    x.Screenshot(Artifact("save-refused.png"));
    quilra.Key("Return");
    EXPECT_EQ(quilra.QuilraWindows(), 1);
    EXPECT_EQ(ReadFile(theirs.string()), "");
    EXPECT_TRUE(std::filesystem::is_symlink(shared / "hesla.txt"));
  } else {
    GTEST_LOG_(INFO) << "only root can plant another user's link: that part skipped";
  }
  quilra.Key("Escape");
  EXPECT_EQ(quilra.WaitForExit(), 0);
}

// The classic source, chosen in the settings file: its first batches come from
// the clock since the machine started.
TEST(QuilraEndToEnd, TwoDialogsStartedInTheSameSecondGenerateDifferentFirstBatches) {
  X11Session first;
  X11Session second;
  ASSERT_TRUE(first.Ok() && second.Ok()) << "Xvfb did not start";
  const DialogLayout& layout = Layout();
  for (X11Session* x : {&first, &second}) {
    std::filesystem::create_directories(x->ConfigDir() + "/quilra");
    std::ofstream(x->ConfigDir() + "/quilra/registry.reg", std::ios::binary)
        << "Windows Registry Editor Version 5.00\n\n"
           "[HKEY_CURRENT_USER\\Software\\Orvanek\\Quilra\\Settings]\n"
           "\"RandomSource\"=dword:00000000\n\n";
  }
  // Both at the start of one calendar second, each with a home of its own.
  const time_t now = time(nullptr);
  while (time(nullptr) == now) Pause(5);
  const pid_t firstPid = first.Start({QUILRA_BINARY});
  const pid_t secondPid = second.Start({QUILRA_BINARY});
  QuilraWindow a(first, layout, firstPid);
  QuilraWindow b(second, layout, secondPid);
  ASSERT_TRUE(a.Ok() && b.Ok());

  const std::int64_t earliest = SeedClock();
  a.Click(IDC_GENERATE);
  b.Click(IDC_GENERATE);
  ASSERT_TRUE(a.SaveTo(first.Home() + "/hesla.txt"));
  ASSERT_TRUE(b.SaveTo(second.Home() + "/hesla.txt"));
  const std::int64_t latest = SeedClock();
  const auto fromA = CrLfLines(ReadFile(first.Home() + "/hesla.txt"));
  const auto fromB = CrLfLines(ReadFile(second.Home() + "/hesla.txt"));
  ASSERT_EQ(fromA.size(), 1u);
  ASSERT_EQ(fromB.size(), 1u);
  EXPECT_NE(fromA[0], fromB[0]);
  // Each was seeded from the time since the system started, not since the
  // program did.
  EXPECT_TRUE(SeededWithin(fromA[0], earliest, latest)) << fromA[0];
  EXPECT_TRUE(SeededWithin(fromB[0], earliest, latest)) << fromB[0];
}

TEST(QuilraEndToEnd, TheAboutLinkOpensTheAboutDialog) {
  X11Session x;
  ASSERT_TRUE(x.Ok()) << "Xvfb did not start";
  const DialogLayout& layout = Layout();
  QuilraWindow quilra(x, layout);
  ASSERT_TRUE(quilra.Ok());

  quilra.ClickAt(layout.aboutLink.left + 4, layout.aboutLink.top + 4);
  ASSERT_FALSE(x.WaitForWindow("^About Quilra$", 10000).empty());
  Pause(300);
  x.Screenshot(Artifact("about-dialog.png"));
  quilra.Key("Escape");
  EXPECT_TRUE(x.WindowGone("^About Quilra$"));
  quilra.Key("Escape");
  EXPECT_EQ(quilra.WaitForExit(), 0);
}

// The context menu by real input: a right click on the picture and the
// item's letter choose the system's source, which the next start finds in
// the settings; the menu key and Shift+F10 on a check box open the menu
// once, and Esc then closes the menu, not the dialog.
TEST(QuilraEndToEnd, TheMenuOnThePictureChoosesTheSystemSourceAndEscClosesOnlyTheMenu) {
  X11Session x;
  ASSERT_TRUE(x.Ok()) << "Xvfb did not start";
  const DialogLayout& layout = Layout();
  const std::string settingsFile = x.ConfigDir() + "/quilra/registry.reg";

  QuilraWindow quilra(x, layout);
  ASSERT_TRUE(quilra.Ok());
  quilra.RightClick(IDC_PICTURE);
  x.Screenshot(Artifact("main-dialog-menu.png"));
  quilra.Key("n");
  quilra.Key("Escape");
  EXPECT_EQ(quilra.WaitForExit(), 0);
  EXPECT_NE(ReadFile(settingsFile).find("\"RandomSource\"=dword:00000001\n"), std::string::npos)
      << ReadFile(settingsFile);

  QuilraWindow again(x, layout);
  ASSERT_TRUE(again.Ok());
  again.RightClick(IDC_PICTURE);
  again.Key("Escape");
  EXPECT_FALSE(x.WindowGone("^Quilra$", 1000)) << "Esc in the menu closed the dialog";
  // From the count field, which has the focus, to the first check box.
  again.Key("Tab");
  again.Key("Tab");
  for (const char* keys : {"Menu", "shift+F10"}) {
    SCOPED_TRACE(keys);
    again.Key(keys);
    again.Key("Escape");
    EXPECT_FALSE(x.WindowGone("^Quilra$", 1000)) << "Esc in the menu closed the dialog";
  }
  again.Key("Escape");
  EXPECT_EQ(again.WaitForExit(), 0);
  EXPECT_NE(ReadFile(settingsFile).find("\"RandomSource\"=dword:00000001\n"), std::string::npos);
}

TEST(QuilraEndToEnd, KillWithAChangedCountOpenLeavesTheNewCountInTheSettings) {
  const DialogLayout& layout = Layout();
  enum class Over { kNothing, kAboutDialog, kContextMenu };
  const struct {
    int signal;
    Over over;
  } table[] = {{SIGTERM, Over::kNothing},
               {SIGHUP, Over::kNothing},
               {SIGINT, Over::kNothing},
               {SIGTERM, Over::kAboutDialog},
               {SIGTERM, Over::kContextMenu}};
  for (const auto& row : table) {
    SCOPED_TRACE(testing::Message() << "signal " << row.signal << " over " << static_cast<int>(row.over));
    X11Session x;
    ASSERT_TRUE(x.Ok()) << "Xvfb did not start";
    QuilraWindow quilra(x, layout);
    ASSERT_TRUE(quilra.Ok());
    quilra.TypeCount("5");
    if (row.over == Over::kAboutDialog) {
      quilra.ClickAt(layout.aboutLink.left + 4, layout.aboutLink.top + 4);
      ASSERT_FALSE(x.WaitForWindow("^About Quilra$", 10000).empty());
    }
    // The menu runs a loop of its own until it closes.
    if (row.over == Over::kContextMenu) quilra.RightClick(IDC_PICTURE);
    kill(quilra.Pid(), row.signal);
    // Ended as the signal ends a program, once the options are written.
    EXPECT_EQ(quilra.WaitForExit(), 128 + row.signal);
    const std::string settings = ReadFile(x.ConfigDir() + "/quilra/registry.reg");
    EXPECT_NE(settings.find("\"PasswCnt\"=dword:00000005"), std::string::npos) << settings;
  }
}

TEST(QuilraEndToEnd, TheCountIsKeptWhenTheXServerGoesAway) {
  X11Session x;
  ASSERT_TRUE(x.Ok()) << "Xvfb did not start";
  const DialogLayout& layout = Layout();
  QuilraWindow quilra(x, layout);
  ASSERT_TRUE(quilra.Ok());
  quilra.TypeCount("6");
  x.StopServer();
  EXPECT_NE(quilra.WaitForExit(), -1) << "still running without its display";
  const std::string settings = ReadFile(x.ConfigDir() + "/quilra/registry.reg");
  EXPECT_NE(settings.find("\"PasswCnt\"=dword:00000006"), std::string::npos) << settings;
}

TEST(QuilraEndToEnd, AMillionPasswordsShownScrolledCopiedAndSaved) {
  X11Session x;
  ASSERT_TRUE(x.Ok()) << "Xvfb did not start";
  const DialogLayout& layout = Layout();
  QuilraWindow quilra(x, layout);
  ASSERT_TRUE(quilra.Ok());

  // A million passwords, each led by a letter of the code page's upper half.
  quilra.TypeCount("1000000");
  quilra.TypeInto(IDC_TEMPLATE, "\xC5\xBE");  // ž
  const std::string empty = x.Home() + "/empty.png";
  quilra.ShootControl(IDC_OUTPUT, empty);
  quilra.Click(IDC_GENERATE);
  // Shown once the box has text in it.
  const std::string top = x.Home() + "/top.png";
  bool shown = false;
  for (int waited = 0; waited < 60000 && !shown; waited += 250) {
    Pause(250);
    quilra.ShootControl(IDC_OUTPUT, top);
    shown = quilra.PixelsDiffering(empty, top) > 100;
  }
  ASSERT_TRUE(shown) << "the box shows no passwords";
  Pause(500);
  quilra.ShootControl(IDC_OUTPUT, top);

  // The scroll bar dragged down takes the view to the last line: going to
  // the end from the keyboard then moves nothing but the caret.
  quilra.DragScrollBarDown();
  const std::string dragged = x.Home() + "/dragged.png";
  quilra.ShootControl(IDC_OUTPUT, dragged);
  x.Screenshot(Artifact("main-dialog-million-end.png"));
  EXPECT_GT(quilra.PixelsDiffering(top, dragged), 100);
  const LayoutRect& box = layout.controls.at(IDC_OUTPUT);
  quilra.ClickAt(box.left + 20, box.top + 20);
  quilra.Key("ctrl+End");
  const std::string end = x.Home() + "/end.png";
  quilra.ShootControl(IDC_OUTPUT, end);
  EXPECT_LT(quilra.PixelsDiffering(dragged, end), 60);

  // Ctrl+A Ctrl+C hands every line to the clipboard, as UTF-8 with LF.
  quilra.Key("ctrl+a");
  quilra.Key("ctrl+c");
  // The copy lands when the program gets to the keys: under load that is
  // after xclip has asked, so ask again until the clipboard holds lines
  // (the template pasted before has none).
  const std::string copied = x.Home() + "/copied.txt";
  std::string clipboard;
  for (int waited = 0; waited < 30000 && clipboard.find('\n') == std::string::npos; waited += 250) {
    if (waited > 0) Pause(250);
    x.Run({"sh", "-c", "xclip -o -selection clipboard > '" + copied + "'"}, 60000);
    clipboard = ReadFile(copied);
  }
  EXPECT_EQ(std::count(clipboard.begin(), clipboard.end(), '\n'), 1000000);
  EXPECT_EQ(clipboard.size(), 1000000u * (7 + 1 + 1));  // ž takes two bytes of UTF-8
  EXPECT_EQ(clipboard.find('\r'), std::string::npos);

  // Save writes them all in code page 1250 with CR LF, as the clipboard has them.
  const std::string saved = x.Home() + "/million.txt";
  ASSERT_TRUE(quilra.SaveTo(saved));
  const auto lines = CrLfLines(ReadFile(saved));
  ASSERT_EQ(lines.size(), 1000000u);
  std::size_t at = 0;
  for (const std::string& line : lines) {
    ASSERT_EQ(line.size(), 7u) << line;
    ASSERT_EQ(line[0], '\x9E');  // ž in code page 1250
    const std::size_t next = clipboard.find('\n', at);
    ASSERT_EQ(clipboard.substr(at, next - at), "\xC5\xBE" + line.substr(1));
    at = next + 1;
  }
  quilra.Key("Escape");
  EXPECT_EQ(quilra.WaitForExit(), 0);
}

// Copies from the output box as a user makes them: a double-click takes one
// password whole, Tab takes them all; each copy is marked for clipboard
// managers and gone from the clipboard the seconds the settings say later;
// the selection's highlight goes with the focus; a paste keeps the caret in
// view.
TEST(QuilraEndToEnd, TwentyPasswordsCopiedOneAndAllAndForgotten) {
  X11Session x;
  ASSERT_TRUE(x.Ok()) << "Xvfb did not start";
  const DialogLayout& layout = Layout();
  const std::string settingsFile = x.ConfigDir() + "/quilra/registry.reg";
  {
    QuilraWindow first(x, layout);
    ASSERT_TRUE(first.Ok());
    first.TypeCount("20");
    first.TypeInto(IDC_LENGTH, "64");
    first.Key("Escape");
    ASSERT_EQ(first.WaitForExit(), 0);
  }
  std::string settings = ReadFile(settingsFile);
  const std::string lastValue = "\"GenRandom\"=dword:00000000\n";
  const std::size_t at = settings.find(lastValue);
  ASSERT_NE(at, std::string::npos) << settings;
  settings.insert(at + lastValue.size(), "\"ClipboardSeconds\"=dword:00000003\n");
  std::ofstream(settingsFile, std::ios::binary) << settings;

  QuilraWindow quilra(x, layout);
  ASSERT_TRUE(quilra.Ok());
  quilra.Click(IDC_GENERATE);
  Pause(300);
  const auto read = [&](const std::string& selection, const std::string& target = "") {
    return x
        .Run(
            {"sh", "-c", "xclip -o -selection " + selection + (target.empty() ? "" : " -t " + target) + " 2>/dev/null"})
        .out;
  };
  // Copied as soon as the program gets to the keys.
  const auto copied = [&] {
    std::string text;
    for (int waited = 0; waited < 10000 && text.empty(); waited += 100) {
      if (waited > 0) Pause(100);
      text = read("clipboard");
    }
    return text;
  };

  const LayoutRect& box = layout.controls.at(IDC_OUTPUT);
  quilra.DoubleClickAt(box.left + 40, box.top + 12);
  quilra.Key("ctrl+c");
  const auto copiedAt = std::chrono::steady_clock::now();
  const std::string one = copied();
  EXPECT_EQ(one.size(), 64u) << one;
  EXPECT_EQ(one.find_first_of(" \n"), std::string::npos) << one;
  for (const char* selection : {"clipboard", "primary"})
    EXPECT_NE(read(selection, "TARGETS").find("x-kde-passwordManagerHint"), std::string::npos) << selection;
  std::this_thread::sleep_until(copiedAt + std::chrono::seconds(5));
  EXPECT_EQ(read("clipboard"), "");
  EXPECT_EQ(read("clipboard", "TARGETS"), "");

  // The check box before the box, clicked twice to leave it as it was.
  const std::string unfocused = x.Home() + "/unfocused.png";
  const std::string selected = x.Home() + "/selected.png";
  const std::string away = x.Home() + "/away.png";
  quilra.Click(IDC_RANDOM);
  quilra.Click(IDC_RANDOM);
  quilra.ShootControl(IDC_OUTPUT, unfocused);
  quilra.Key("Tab");
  quilra.ShootControl(IDC_OUTPUT, selected);
  quilra.Key("ctrl+c");
  const std::string all = copied();
  std::vector<std::string> lines;
  std::istringstream in(all);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 20u) << all;
  for (const std::string& line : lines) EXPECT_EQ(line.size(), 64u) << line;
  EXPECT_EQ(lines[0], one);
  // The highlight shows with the focus and goes when a check box takes it.
  EXPECT_GT(quilra.PixelsDiffering(unfocused, selected), 1000);
  quilra.Click(IDC_RANDOM);
  quilra.ShootControl(IDC_OUTPUT, away);
  x.Screenshot(Artifact("main-dialog-copied.png"));
  EXPECT_LT(quilra.PixelsDiffering(unfocused, away), 60);
  quilra.Click(IDC_RANDOM);

  // A paste that wraps leaves the caret on screen: the next letter typed
  // goes in where the user looks, and the view stays.
  std::string words;
  for (int line = 0; line < 30; ++line) {
    for (int word = 0; word < 20; ++word) words += word ? " slovo" : "slovo";
    words += "\n";
  }
  x.Run({"sh", "-c", "printf %s '" + words + "' | xclip -selection clipboard -i >/dev/null 2>&1"});
  quilra.ClickAt(box.left + 40, box.top + 12);
  quilra.Key("ctrl+End");
  quilra.Key("ctrl+v");
  Pause(500);
  const std::string pasted = x.Home() + "/pasted.png";
  const std::string typed = x.Home() + "/typed.png";
  quilra.ShootControl(IDC_OUTPUT, pasted);
  quilra.Type("x");
  Pause(300);
  quilra.ShootControl(IDC_OUTPUT, typed);
  x.Screenshot(Artifact("main-dialog-pasted.png"));
  EXPECT_LT(quilra.PixelsDiffering(pasted, typed), 300);

  quilra.Key("Escape");
  EXPECT_EQ(quilra.WaitForExit(), 0);
  EXPECT_NE(ReadFile(settingsFile).find("\"ClipboardSeconds\"=dword:00000003\n"), std::string::npos);
}
