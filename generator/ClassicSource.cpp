#include "generator/ClassicSource.h"

#include <bit>

namespace quilra {

namespace {
constexpr int kClassTries = 100;
constexpr std::uint64_t kUsableBits = (std::uint64_t{1} << 56) - 1;
static_assert(DrawWindow::kBitsAhead >= 56);
}  // namespace

ClassicSource::ClassicSource(const BatchOptions& options) : m_exclusion(options.strExcluded.View()) {
  for (int cls = kFirstClass; cls <= kLastClass; ++cls)
    if (options.classes[static_cast<std::size_t>(cls - kFirstClass)]) m_enabledClasses |= 1u << (cls - kFirstClass);
}

void ClassicSource::Resume() {
  const std::uint32_t state = GetRandomState();
  if (!m_started || state != State()) Restart(state);
}

void ClassicSource::Restart(std::uint32_t state) {
  m_window.Compute(state, m_enabledClasses);
  m_start = state;
  m_next = 0;
  m_started = true;
}

char ClassicSource::Character(int cls) {
  const int draws = DrawsPerCharacter(cls);
  for (;;) {
    if (m_next > DrawWindow::kSize - draws) Restart(State());
    const char ch = ClassCharacterOfDraws(cls, m_window.Draw(m_next), m_window.Draw(m_next + draws - 1));
    m_next += draws;
    if (!m_exclusion.Rejects(ch)) return ch;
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
  unsigned base = static_cast<unsigned>(m_next);
  unsigned offset = 0;
  std::uint64_t enabled = 0;
  std::uint64_t symbol = 0;
  for (char* const end = out + count; out != end; ++out) {
    std::uint64_t ahead = enabled >> offset;
    if (ahead == 0) {
      base += offset;
      offset = 0;
      if (base > DrawWindow::kSize - kLookahead) {
        m_next = static_cast<int>(base);
        Restart(State());
        base = 0;
      }
      // Fewer bits than a word holds, so that the offset of the draw after
      // a character found in them, a second try included, stays a valid
      // shift.
      enabled = m_window.EnabledFrom(static_cast<int>(base)) & kUsableBits;
      symbol = m_window.SymbolFrom(static_cast<int>(base));
      ahead = enabled;
      if (ahead == 0) [[unlikely]] {  // always so with every class disabled
        m_next = static_cast<int>(base);
        *out = Character(ChooseFillClassSlowly());
        base = static_cast<unsigned>(m_next);
        continue;
      }
    }
    const unsigned classDraw = offset + static_cast<unsigned>(std::countr_zero(ahead));
    const unsigned draws = 1 + static_cast<unsigned>((symbol >> classDraw) & 1u);
    offset = classDraw + 1 + draws;
    const int at = static_cast<int>(base + classDraw);
    const std::uint32_t key = m_window.RunKeyOfClass(at);
    char ch = CharacterOfRun(key | (m_window.Draw(at + 1) & 1u), m_window.Draw(at + static_cast<int>(draws)));
    if (m_exclusion.Rejects(ch)) [[unlikely]] {
      // The lookahead leaves room for one more try here.
      const int again = static_cast<int>(base + offset);
      ch = CharacterOfRun(key | (m_window.Draw(again) & 1u), m_window.Draw(again + static_cast<int>(draws) - 1));
      offset += draws;
      if (m_exclusion.Rejects(ch)) {
        m_next = static_cast<int>(base + offset);
        ch = Character(m_window.ClassOf(at));
        base = static_cast<unsigned>(m_next);
        offset = 0;
        enabled = 0;
      }
    }
    *out = ch;
  }
  m_next = static_cast<int>(base + offset);
}

}  // namespace quilra
