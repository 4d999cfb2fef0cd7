// The generator's cost per character for large batches.
#include <benchmark/benchmark.h>

#include <string>

#include "generator/PasswordGenerator.h"
#include "generator/RandomState.h"

namespace {

// Passwords in each streamed batch.
constexpr int kCount = 100000;
// The second benchmark argument indexes this: 0 for no template, 1 for the template, as the label
// says.
const char* const kTemplates[] = {"", "\"id-\"Aa1&(_%d.%m.%y"};

void BM_Stream(benchmark::State& state) {
  quilra::BatchOptions options;
  options.templateText = kTemplates[state.range(1)];
  options.count = kCount;
  options.length = static_cast<int>(state.range(0));
  // All six class flags set.
  options.classes = {1, 1, 1, 1, 1, 1};
  // The third argument picks the source: nonzero for the system one, zero for the classic.
  options.source = state.range(2) ? quilra::RandomSource::kSystem : quilra::RandomSource::kClassic;
  CPasswordGenerator generator;
  std::int64_t characters = 0;
  for (auto _ : state) {
    // The same starting state each iteration, so repeated runs do the same work.
    quilra::SetRandomState(1);
    generator.Stream(options, [&](std::string_view password) {
      characters += static_cast<std::int64_t>(password.size());
      benchmark::DoNotOptimize(password.data());
      return true;
    });
  }
  // The characters summed over all iterations, taken as a rate and inverted, give time per
  // character.
  state.counters["per_char"] =
      benchmark::Counter(static_cast<double>(characters), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.SetLabel(std::string(state.range(2) ? "system, " : "classic, ") +
                 (state.range(1) ? "template" : "no template"));
}

// The default classes, length 12, with and without a character of every
// class in each password: the cost of the fills drawn again.
void BM_EveryClass(benchmark::State& state) {
  quilra::BatchOptions options;
  options.count = kCount;
  options.length = 12;
  options.everyClass = state.range(0) != 0;
  options.source = state.range(1) ? quilra::RandomSource::kSystem : quilra::RandomSource::kClassic;
  CPasswordGenerator generator;
  for (auto _ : state) {
    quilra::SetRandomState(1);
    generator.Stream(options, [&](std::string_view password) {
      benchmark::DoNotOptimize(password.data());
      return true;
    });
  }
  state.SetLabel(std::string(state.range(1) ? "system" : "classic") + (state.range(0) ? ", every class" : ""));
}

}  // namespace

// The product gives 2 × 2 × 2 = 8 runs: lengths 12 and 64, without and with the template, classic
// and system.
BENCHMARK(BM_Stream)->ArgsProduct({{12, 64}, {0, 1}, {0, 1}})->Unit(benchmark::kMillisecond);
// Four runs: every-class off and on, each with both sources.
BENCHMARK(BM_EveryClass)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMillisecond);

// Supplies main, which parses the benchmark flags and runs the benchmarks.
BENCHMARK_MAIN();
