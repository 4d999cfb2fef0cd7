// Loading and saving the eleven settings beside large amounts of other data:
// what the dialog does at start and at close, on files that once took
// minutes or crashed. Each load reads a file it has not seen, as a new
// process would.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "generator/BatchDefaults.h"
#include "platform/registry/RegistryStore.h"
#include "settings/PersistedSettings.h"
#include "settings/SettingsKeys.h"

namespace {

// The dialog's constructor values.
quilra::PersistedSettings Defaults() {
  quilra::PersistedSettings settings;
  settings.count = quilra::kDefaultCount;
  settings.length = quilra::kDefaultLength;
  for (int cls = quilra::kFirstClass; cls <= quilra::kLastClass; ++cls)
    settings.classes[static_cast<std::size_t>(cls - quilra::kFirstClass)] = quilra::DefaultClassFlag(cls);
  settings.excluded = quilra::kDefaultExcluded;
  return settings;
}

// A configuration folder of the benchmark's own, removed at exit.
struct ConfigFolder {
  ConfigFolder() {
    char pattern[] = "/tmp/quilra-settings-bench-XXXXXX";
    if (!mkdtemp(pattern)) std::abort();
    path = pattern;
    setenv("XDG_CONFIG_HOME", pattern, 1);
    SetRegistryFolder(quilra::kSettingsFolder);
    std::filesystem::create_directories(path / quilra::kSettingsFolder);
  }
  ~ConfigFolder() { std::filesystem::remove_all(path); }
  std::filesystem::path path;
};

std::filesystem::path SettingsFile() {
  static const ConfigFolder folder;
  return RegistryFilePath();
}

std::string SettingsSection() {
  return "Windows Registry Editor Version 5.00\n\n"
         "[HKEY_CURRENT_USER\\Software\\Orvanek\\Quilra\\Settings]\n\"PasswCnt\"=dword:"
         "00000005\n\n";
}

std::string ManyValues() {
  std::string text = SettingsSection() + "[HKEY_CURRENT_USER\\Software\\Other]\n";
  for (int i = 0; i < 100000; ++i) text += "\"Value" + std::to_string(i) + "\"=dword:0000002a\n";
  return text;
}

std::string DeepPath() {
  std::string text = SettingsSection() + "[HKEY_CURRENT_USER";
  for (int i = 0; i < 1000000; ++i) text += "\\k";
  return text + "]\n";
}

// A new file (a new inode), so no cache of an earlier one applies.
void Put(const std::string& text) {
  const std::filesystem::path next = SettingsFile().string() + ".next";
  std::ofstream(next, std::ios::binary) << text;
  std::filesystem::rename(next, SettingsFile());
}

void LoadThenSave(benchmark::State& state, const std::string& text, bool save) {
  for (auto _ : state) {
    state.PauseTiming();
    Put(text);
    quilra::PersistedSettings settings = Defaults();
    state.ResumeTiming();
    const quilra::SettingsLoad load = quilra::LoadSettings(settings);
    if (save) quilra::SaveSettings(settings, load);
  }
  state.SetLabel(std::to_string(text.size() / 1024) + " KB");
}

void BM_LoadAmong100000Values(benchmark::State& state) { LoadThenSave(state, ManyValues(), false); }
void BM_LoadAndSaveAmong100000Values(benchmark::State& state) { LoadThenSave(state, ManyValues(), true); }
void BM_LoadBesideAMillionLevelPath(benchmark::State& state) { LoadThenSave(state, DeepPath(), false); }
void BM_LoadAndSaveBesideAMillionLevelPath(benchmark::State& state) { LoadThenSave(state, DeepPath(), true); }

// The first start: no file yet, and the save at close writes all eleven values.
void BM_FirstSave(benchmark::State& state) {
  const quilra::PersistedSettings settings = Defaults();
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove(SettingsFile());
    state.ResumeTiming();
    quilra::SaveSettings(settings);
  }
}

}  // namespace

BENCHMARK(BM_LoadAmong100000Values)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadAndSaveAmong100000Values)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadBesideAMillionLevelPath)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadAndSaveBesideAMillionLevelPath)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstSave)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
