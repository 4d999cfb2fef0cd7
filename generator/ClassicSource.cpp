#include "generator/ClassicSource.h"

namespace quilra {

namespace {
constexpr int kClassTries = 100;
}  // namespace

ClassicSource::ClassicSource(const BatchOptions& options, FillRoad road)
    : m_exclusion(options.excluded.View()), m_road(road) {
  for (int cls = kFirstClass; cls <= kLastClass; ++cls)
    if (options.classes[static_cast<std::size_t>(cls - kFirstClass)]) m_enabledClasses |= 1u << (cls - kFirstClass);
  if (m_road == FillRoad::kFast) PrepareFastFill();
  Restart(GetRandomState());
}

void ClassicSource::Fill(char* out, int count) {
  if (m_road == FillRoad::kFast) return FillFast(out, count);
  for (int i = 0; i < count; ++i) out[i] = m_exclusion.Draw(FillClass(), *this);
}

int ClassicSource::FillClass() {
  // With every class disabled the 100th draw is used anyway.
  int cls = kFirstClass;
  for (int i = 0; i < kClassTries; ++i) {
    cls = kFirstClass + Draw() % kClassCount;
    if (Enabled(cls)) break;
  }
  return cls;
}

void ClassicSource::Resume() {
  const std::uint32_t state = GetRandomState();
  if (state != State()) Restart(state);
}

void ClassicSource::Restart(std::uint32_t state) {
  m_window.Compute(state, m_enabledClasses);
  m_start = state;
  m_next = 0;
}

}  // namespace quilra
