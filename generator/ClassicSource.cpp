#include "generator/ClassicSource.h"

#include <bit>

namespace quilra {

namespace {
constexpr int kClassTries = 100;
}  // namespace

ClassicSource::ClassicSource(const BatchOptions& options, FillRoad road, unsigned fillMustHold, int fillTries)
    : m_exclusion(options.excluded.View()), m_road(road), m_fillMustHold(fillMustHold), m_fillTries(fillTries) {
  for (int cls = kFirstClass; cls <= kLastClass; ++cls) {
    if (options.classes[static_cast<std::size_t>(cls - kFirstClass)]) m_enabledClasses |= 1u << (cls - kFirstClass);
    if (fillMustHold & ClassBit(cls)) m_membership.Add(cls, ClassCharacters(cls));
  }
  if (m_road == FillRoad::kFast) PrepareFastFill();
  Restart(GetRandomState());
}

void ClassicSource::Fill(char* out, int count) {
  if (m_fillMustHold == 0) return FillOnce(out, count);
  for (int i = 0; i < m_fillTries; ++i) {
    FillOnce(out, count);
    if (m_membership.Holds(out, count, m_fillMustHold)) return;
  }
  MakeHold(out, count);
}

void ClassicSource::FillOnce(char* out, int count) {
  if (m_road == FillRoad::kFast) return FillFast(out, count);
  for (int i = 0; i < count; ++i) out[i] = m_exclusion.Draw(FillClass(), *this);
}

void ClassicSource::MakeHold(char* out, int count) {
  // A character can go when its class need not be held or is held twice.
  // There is always one while a class is missing: the fill has a position
  // for each class (PasswordRecipe::FillMustHold), and fewer classes than
  // that are held.
  std::array<int, kLastClass + 1> held{};
  auto classOf = [&](char ch) {
    const unsigned bits = m_membership.Of(ch);
    return bits == 0 ? 0 : kFirstClass + std::countr_zero(bits);
  };
  for (int i = 0; i < count; ++i) ++held[static_cast<std::size_t>(classOf(out[i]))];
  for (int cls = kFirstClass; cls <= kLastClass; ++cls) {
    if (!(m_fillMustHold & ClassBit(cls)) || held[static_cast<std::size_t>(cls)] > 0) continue;
    for (int i = count - 1; i >= 0; --i) {
      const int was = classOf(out[i]);
      if (was != 0 && held[static_cast<std::size_t>(was)] == 1) continue;
      --held[static_cast<std::size_t>(was)];
      out[i] = m_exclusion.Draw(cls, *this);
      ++held[static_cast<std::size_t>(cls)];
      break;
    }
  }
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
