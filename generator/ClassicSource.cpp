#include "generator/ClassicSource.h"

namespace quilra {

namespace {
constexpr int kClassTries = 100;
}  // namespace

ClassicSource::ClassicSource(const BatchOptions& options) : m_exclusion(options.strExcluded.View()) {
  for (int cls = kFirstClass; cls <= kLastClass; ++cls)
    m_enabled[static_cast<std::size_t>(cls)] = options.classes[static_cast<std::size_t>(cls - kFirstClass)] != 0;
}

int ClassicSource::ChooseFillClass() {
  // With every class disabled the 100th draw is used anyway.
  int cls = kFirstClass;
  for (int i = 0; i < kClassTries; ++i) {
    cls = m_stream.Range(kFirstClass, kLastClass);
    if (m_enabled[static_cast<std::size_t>(cls)]) break;
  }
  return cls;
}

void ClassicSource::Fill(char* out, int count) {
  for (int i = 0; i < count; ++i) out[i] = m_exclusion.Draw(ChooseFillClass(), m_stream);
}

}  // namespace quilra
