// The dialog's goals, measured in process on the offscreen platform: opening
// and painting the main dialog, a mouse-driven batch on top of a full box,
// and a Generate of 100000 passwords until the box shows them.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QApplication>
#include <QTest>
#include <filesystem>

#include "app/DialogTemplates.h"
#include "app/QuilraDlg.h"
#include "app/resource.h"
#include "platform/registry/RegistryStore.h"
#include "platform/ui/SystemServices.h"
#include "settings/SettingsKeys.h"

namespace {

// A quiet outside world: Ctrl is down when a run says so, no box or dialog
// ever opens, and the clock stands still.
class BenchWorld : public CSystemServices {
 public:
  std::time_t Time() override { return 0; }
  DWORD TickCount() override { return 0; }
  bool IsKeyDown(int virtualKey) override { return virtualKey == VK_CONTROL && ctrlDown; }
  CPoint CursorPos() override { return {}; }
  COLORREF ScreenPixel(CPoint) override { return 0; }
  int MessageBox(HWND, const CString&, const CString&, UINT, const PathName&) override { return IDOK; }
  std::optional<PathName> SaveFileName(HWND, const CString&, bool) override { return std::nullopt; }
  bool Open(const CString&) override { return false; }

  bool ctrlDown = false;
};

struct Ground {
  Ground() {
    RegisterDialogTemplates();
    char folder[] = "/tmp/quilra-bench-XXXXXX";
    if (mkdtemp(folder)) setenv("XDG_CONFIG_HOME", folder, 1);
    SetRegistryFolder(kSettingsFolder);
    SetSystemServices(&world);
  }
  BenchWorld world;
};

Ground& TheGround() {
  static Ground ground;
  return ground;
}

void Close(CQuilraDlg& dlg) {
  dlg.EndDialog(IDCANCEL);
  (void)QTest::qWaitFor([&] { return !dlg.IsWindow(); }, 2000);
}

// Paints the whole box now, as the screen would show it.
void RepaintOutput(CQuilraDlg& dlg) {
  QWidget* box = dlg.m_editOutput.m_hWnd;
  box->repaint();
  for (QWidget* child : box->findChildren<QWidget*>()) child->repaint();
}

void BM_OpenAndPaintMainDialog(benchmark::State& state) {
  TheGround();
  for (auto _ : state) {
    CQuilraDlg dlg;
    dlg.Create(IDD_QUILRA_DIALOG);
    dlg.m_hWnd->repaint();
    state.PauseTiming();
    Close(dlg);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenAndPaintMainDialog)->Unit(benchmark::kMillisecond);

void BM_MouseBatchOfTenOver100000Lines(benchmark::State& state) {
  Ground& ground = TheGround();
  CQuilraDlg dlg;
  dlg.Create(IDD_QUILRA_DIALOG);
  CString lines;
  for (int i = 0; i < 100000; ++i) lines += "Ab3$efGh9!kL\r\n";
  dlg.m_strOutput = lines;
  dlg.m_nCount = 10;
  dlg.m_nLength = 12;
  dlg.m_bRandom = 1;
  dlg.UpdateData(FALSE);
  ground.world.ctrlDown = true;
  CRect picture;
  dlg.m_picture.GetWindowRect(&picture);
  dlg.ScreenToClient(&picture);
  int step = 0;
  for (auto _ : state) {
    const CPoint at = picture.TopLeft() + CPoint(1 + step % 150, 1 + (step / 150) % 80);
    ++step;
    dlg.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(at.x, at.y));
    RepaintOutput(dlg);
  }
  state.counters["lines"] = dlg.m_editOutput.GetLineCount();
  Close(dlg);
}
BENCHMARK(BM_MouseBatchOfTenOver100000Lines)->Unit(benchmark::kMillisecond)->Iterations(50);

void BM_Generate100000OfLength12(benchmark::State& state) {
  TheGround();
  CQuilraDlg dlg;
  dlg.Create(IDD_QUILRA_DIALOG);
  dlg.GetDlgItem(IDC_COUNT)->SetWindowText("100000");
  dlg.GetDlgItem(IDC_LENGTH)->SetWindowText("12");
  for (auto _ : state) {
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_GENERATE, BN_CLICKED),
                    reinterpret_cast<LPARAM>(dlg.GetDlgItem(IDC_GENERATE)->m_hWnd));
    RepaintOutput(dlg);
  }
  Close(dlg);
}
BENCHMARK(BM_Generate100000OfLength12)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

// The application goes before the program's exit handlers run: Qt's own
// globals go then.
int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
