#include "generator/ClassicSource.h"

#include <bit>

#include "generator/ExclusionTable.h"

namespace quilra {

namespace {
constexpr int kClassTries = 100;
constexpr std::uint64_t kUsableBits = (std::uint64_t{1} << 56) - 1;
static_assert(DrawWindow::kBitsAhead >= 56);
}  // namespace

ClassicSource::ClassicSource(const BatchOptions& options) {
  const ExclusionTable exclusion(options.strExcluded.View());
  for (int cls = kFirstClass; cls <= kLastClass; ++cls)
    if (options.classes[static_cast<std::size_t>(cls - kFirstClass)]) m_enabledClasses |= 1u << (cls - kFirstClass);
  for (std::size_t key = 0; key < m_runs.size(); ++key) {
    const detail::CharacterRun& run = detail::kRunOfKey[key];
    RejectingRun& rejecting = m_runs[key];
    rejecting = {run, {}};
    for (std::uint32_t i = 0; i < run.size; ++i) {
      const char ch = detail::kAllCharacters[run.first + i];
      rejecting.characters[i] = exclusion.Rejects(ch) ? '\0' : ch;
    }
  }
  Restart(GetRandomState());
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

char ClassicSource::Character(int cls) {
  const auto draws = static_cast<unsigned>(DrawsPerCharacter(cls));
  for (;;) {
    if (m_next > DrawWindow::kSize - draws) Restart(State());
    char ch;
    const bool kept = Try(RunKey(cls, m_window.Draw(m_next)), m_window.Draw(m_next + draws - 1), ch);
    m_next += draws;
    if (kept) return ch;
  }
}

int ClassicSource::ChooseFillClassSlowly() {
  // With every class disabled the 100th draw is used anyway.
  int cls = kFirstClass;
  for (int i = 0; i < kClassTries; ++i) {
    if (m_next == DrawWindow::kSize) Restart(State());
    cls = m_window.ClassOf(m_next++);
    if ((m_enabledClasses >> (cls - kFirstClass)) & 1u) break;
  }
  return cls;
}

void ClassicSource::Fill(char* out, int count) {
  // The enabled and symbol bits of the draws from base on stay in registers
  // until used up: each class draw is the next set bit, found without a load
  // and without a branch on any draw.
  unsigned base = m_next;
  unsigned offset = 0;
  std::uint64_t enabled = 0;
  std::uint64_t symbol = 0;
  for (char* const end = out + count; out != end; ++out) {
    std::uint64_t ahead = enabled >> offset;
    if (ahead == 0) {
      base += offset;
      offset = 0;
      if (base > DrawWindow::kSize - kLookahead) {
        m_next = base;
        Restart(State());
        base = 0;
      }
      // Fewer bits than a word holds, so that the offset of the draw after
      // a character found in them, a second try included, stays a valid
      // shift.
      enabled = m_window.EnabledFrom(base) & kUsableBits;
      symbol = m_window.SymbolFrom(base);
      ahead = enabled;
      if (ahead == 0) [[unlikely]] {  // always so with every class disabled
        m_next = base;
        *out = Character(ChooseFillClassSlowly());
        base = m_next;
        continue;
      }
    }
    const unsigned classDraw = offset + static_cast<unsigned>(std::countr_zero(ahead));
    const unsigned draws = 1 + static_cast<unsigned>((symbol >> classDraw) & 1u);
    offset = classDraw + 1 + draws;
    const unsigned at = base + classDraw;
    const std::uint32_t key = m_window.RunKeyOfClass(at);
    char ch;
    if (!Try(key | (m_window.Draw(at + 1) & 1u), m_window.Draw(at + draws), ch)) [[unlikely]] {
      // The lookahead leaves room for one more try here.
      const unsigned again = base + offset;
      offset += draws;
      if (!Try(key | (m_window.Draw(again) & 1u), m_window.Draw(again + draws - 1), ch)) {
        m_next = base + offset;
        ch = Character(m_window.ClassOf(at));
        base = m_next;
        offset = 0;
        enabled = 0;
      }
    }
    *out = ch;
  }
  m_next = base + offset;
}

}  // namespace quilra
