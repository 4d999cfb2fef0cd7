#pragma once
// The classic source of a batch's characters: the program's recurrence, with
// its class draws and redraws exactly as they have always been made.
#include <array>

#include "generator/BatchOptions.h"
#include "generator/ExclusionTable.h"
#include "generator/RandomState.h"

namespace quilra {

class ClassicSource {
 public:
  explicit ClassicSource(const BatchOptions& options);

  // The sequence lives in the thread's state between passwords, where a
  // nested batch started by the message pump continues it.
  void Resume() { m_stream.state = GetRandomState(); }
  void Suspend() const { SetRandomState(m_stream.state); }

  char Placeholder(int cls) { return m_exclusion.Draw(cls, m_stream); }
  // count fill characters, each from a class chosen among the enabled ones.
  void Fill(char* out, int count);

 private:
  int ChooseFillClass();

  RandomStream m_stream{1};
  ExclusionTable m_exclusion;
  std::array<bool, kLastClass + 1> m_enabled{};
};

}  // namespace quilra
