// The real program on a virtual X server with a fresh home, driven by real
// input events: what a user would do, and what the user would get.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "DialogLayout.h"
#include "X11Session.h"
#include "app/resource.h"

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
  QuilraWindow(X11Session& x, const DialogLayout& layout) : m_x(x), m_layout(layout) {
    m_pid = x.Start({QUILRA_BINARY});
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
  // Types into whatever has the focus.
  void Type(const std::string& text) {
    m_x.Xdotool({"type", "--delay", "20", text});
    Pause(100);
  }
  void Key(const std::string& keys) {
    m_x.Xdotool({"key", keys});
    Pause(150);
  }
  // Saves the output box through the Save As dialog into path.
  bool SaveTo(const std::string& path) {
    Click(IDC_SAVE);
    if (m_x.WaitForWindow(kSaveAsTitle, 10000).empty()) return false;
    Pause(300);
    m_x.Xdotool({"key", "ctrl+a"});
    m_x.Xdotool({"type", "--delay", "10", path});
    m_x.Xdotool({"key", "Return"});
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

  // Five passwords of nine characters. The count field has the focus from
  // the start, its text selected: a click on the dialog where no control is
  // makes the window active, and typing replaces the count.
  quilra.ClickAt(20, layout.controls.at(IDC_GENERATE).CentreY());
  quilra.Type("5");
  quilra.TypeInto(IDC_LENGTH, "9");
  quilra.Click(IDC_GENERATE);
  const std::string first = x.Home() + "/hesla.txt";
  ASSERT_TRUE(quilra.SaveTo(first));
  const auto batch = CrLfLines(ReadFile(first));
  ASSERT_EQ(batch.size(), 5u);
  for (const auto& line : batch) EXPECT_EQ(line.size(), 9u) << line;
  x.Screenshot(Artifact("main-dialog-generated.png"));

  // Mouse-driven generation: the status shows the seed, batches go on top.
  EXPECT_EQ(quilra.StatusColours(x.Home() + "/before.png"), 1);
  quilra.Click(IDC_RANDOM);
  quilra.StirPicture();
  x.Screenshot(Artifact("main-dialog-stirred.png"));
  EXPECT_GT(quilra.StatusColours(x.Home() + "/after.png"), 1);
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
  // from the system's source, which a line added by hand chooses.
  const std::string lastValue = "\"GenRandom\"=dword:00000001\n";
  const std::size_t at = settings.find(lastValue);
  ASSERT_NE(at, std::string::npos);
  std::string withSource = settings;
  withSource.insert(at + lastValue.size(), "\"RandomSource\"=dword:00000001\n");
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
