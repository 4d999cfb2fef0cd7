// The dialog's goals, measured in process on the offscreen platform: opening
// and painting the main dialog, a mouse-driven batch on top of a full box,
// Generate of 10,000 to 3,000,000 passwords until the box shows them, and
// the process's peak memory for the largest batch. The peak is the whole
// process's (Qt included), so run that one alone:
//   dialog_bench --benchmark_filter=PeakMemory
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QApplication>
#include <QTest>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/DialogTemplates.h"
#include "app/QuilraDlg.h"
#include "app/resource.h"
#include "platform/registry/RegistryStore.h"
#include "platform/ui/SystemServices.h"
#include "settings/SettingsKeys.h"

namespace {

// A quiet outside world: Ctrl is down when a run says so, no box or dialog
// ever opens, and the clock stands still (read only by the classic source;
// the batches here come from the system's, the dialog's default).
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
    quilra::RegisterDialogTemplates();
    char folder[] = "/tmp/quilra-bench-XXXXXX";
    if (mkdtemp(folder)) setenv("XDG_CONFIG_HOME", folder, 1);
    SetRegistryFolder(quilra::kSettingsFolder);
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

void ClickGenerate(CQuilraDlg& dlg) {
  dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_GENERATE, BN_CLICKED),
                  reinterpret_cast<LPARAM>(dlg.GetDlgItem(IDC_GENERATE)->m_hWnd));
}

// A field of /proc/self/status, in kB.
long StatusKilobytes(const char* field) {
  std::ifstream status("/proc/self/status");
  const std::string name = std::string(field) + ":";
  for (std::string line; std::getline(status, line);)
    if (line.rfind(name, 0) == 0) return std::atol(line.c_str() + name.size());
  return -1;
}

// Starts the peak of the resident set anew from what is resident now.
void ResetPeakMemory() {
  if (std::FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
    std::fputs("5", f);
    std::fclose(f);
  }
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

// Ten passwords of twelve put at the top of a box of state.range(0) lines.
void BM_MouseBatchOfTen(benchmark::State& state) {
  Ground& ground = TheGround();
  const int lineCount = static_cast<int>(state.range(0));
  CQuilraDlg dlg;
  dlg.Create(IDD_QUILRA_DIALOG);
  CString lines;
  lines.Preallocate(lineCount * 14);
  for (int i = 0; i < lineCount; ++i) lines += "Ab3$efGh9!kL\r\n";
  dlg.m_strOutput = lines;
  dlg.m_nCount = 10;
  dlg.m_nLength = 12;
  dlg.m_bRandom = 1;
  dlg.UpdateData(FALSE);
  RepaintOutput(dlg);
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
  ground.world.ctrlDown = false;
  state.counters["lines"] = dlg.m_editOutput.GetLineCount();
  Close(dlg);
}
BENCHMARK(BM_MouseBatchOfTen)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(50);

// Generate of state.range(0) passwords of twelve, until the box has painted
// them; each run after the first replaces the batch before.
void BM_GenerateShown(benchmark::State& state) {
  TheGround();
  const long count = static_cast<long>(state.range(0));
  CQuilraDlg dlg;
  dlg.Create(IDD_QUILRA_DIALOG);
  CString text;
  text.Format("%ld", count);
  dlg.GetDlgItem(IDC_COUNT)->SetWindowText(text);
  dlg.GetDlgItem(IDC_LENGTH)->SetWindowText("12");
  for (auto _ : state) {
    ClickGenerate(dlg);
    RepaintOutput(dlg);
  }
  state.counters["ns_per_line"] = benchmark::Counter(
      static_cast<double>(count) * 1e-9, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  Close(dlg);
}
BENCHMARK(BM_GenerateShown)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->Args({10000})
    ->Args({100000})
    ->Args({1000000})
    ->Args({3000000})
    ->Iterations(3);

// The process's peak resident memory while Generate of 3,000,000 passwords
// of twelve is made and shown, for each byte of the text shown.
void BM_PeakMemoryOfGenerate3000000(benchmark::State& state) {
  TheGround();
  CQuilraDlg dlg;
  dlg.Create(IDD_QUILRA_DIALOG);
  RepaintOutput(dlg);
  dlg.GetDlgItem(IDC_COUNT)->SetWindowText("3000000");
  dlg.GetDlgItem(IDC_LENGTH)->SetWindowText("12");
  long before = 0;
  for (auto _ : state) {
    before = StatusKilobytes("VmRSS");
    ResetPeakMemory();
    ClickGenerate(dlg);
    RepaintOutput(dlg);
  }
  const double peak = static_cast<double>(StatusKilobytes("VmHWM")) * 1024;
  const double text = static_cast<double>(dlg.m_strOutput.GetLength());
  state.counters["peak_MB"] = peak / 1e6;
  state.counters["start_MB"] = static_cast<double>(before) * 1024 / 1e6;
  state.counters["text_MB"] = text / 1e6;
  state.counters["peak_per_text_byte"] = peak / text;
  Close(dlg);
}
BENCHMARK(BM_PeakMemoryOfGenerate3000000)->Unit(benchmark::kMillisecond)->Iterations(1);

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
