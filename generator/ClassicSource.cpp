#include "generator/ClassicSource.h"

#include <bit>

namespace quilra {

namespace {
constexpr int kClassTries = 100;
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
  // The common path keeps its place in a local and never branches on a draw:
  // the class draw is the first set bit, a symbol's second draw another bit.
  unsigned next = static_cast<unsigned>(m_next);
  for (char* const end = out + count; out != end; ++out) {
    if (next > DrawWindow::kSize - kLookahead) {
      m_next = static_cast<int>(next);
      Restart(State());
      next = 0;
    }
    const std::uint64_t enabled = m_window.EnabledFrom(static_cast<int>(next));
    if (enabled == 0) [[unlikely]] {  // always so with every class disabled
      m_next = static_cast<int>(next);
      *out = Character(ChooseFillClassSlowly());
      next = static_cast<unsigned>(m_next);
      continue;
    }
    const auto skipped = static_cast<unsigned>(std::countr_zero(enabled));
    const unsigned classDraw = next + skipped;
    const unsigned draws = 1 + static_cast<unsigned>((m_window.SymbolFrom(static_cast<int>(next)) >> skipped) & 1u);
    next = classDraw + 1 + draws;
    const std::uint32_t key = m_window.RunKeyOfClass(static_cast<int>(classDraw));
    char ch = CharacterOfRun(key | (m_window.Draw(static_cast<int>(classDraw + 1)) & 1u),
                             m_window.Draw(static_cast<int>(classDraw + draws)));
    if (m_exclusion.Rejects(ch)) [[unlikely]] {
      // The lookahead leaves room for one more try here.
      ch = CharacterOfRun(key | (m_window.Draw(static_cast<int>(next)) & 1u),
                          m_window.Draw(static_cast<int>(next + draws - 1)));
      next += draws;
      if (m_exclusion.Rejects(ch)) {
        m_next = static_cast<int>(next);
        ch = Character(m_window.ClassOf(static_cast<int>(classDraw)));
        next = static_cast<unsigned>(m_next);
      }
    }
    *out = ch;
  }
  m_next = static_cast<int>(next);
}

}  // namespace quilra
