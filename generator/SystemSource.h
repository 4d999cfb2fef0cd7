#pragma once
// The system source of a batch's characters: every placeholder and fill
// position takes one character of its set (DrawSets), all equally likely,
// from the operating system's random bytes.
#include <array>
#include <cstdint>

#include "generator/BatchOptions.h"
#include "generator/DrawSets.h"
#include "generator/SystemRandom.h"

namespace quilra {

class SystemSource {
 public:
  explicit SystemSource(const BatchOptions& options);

  // Nothing is kept between passwords outside this object.
  void Resume() {}
  void Suspend() const {}

  char Placeholder(int cls) { return Pick(m_class[static_cast<std::size_t>(cls)]); }
  void Fill(char* out, int count) {
    for (int i = 0; i < count; ++i) out[i] = Pick(m_fill);
  }

 private:
  struct Choice {
    const char* chars;
    std::uint32_t size;
    std::uint32_t threshold;
  };
  static Choice ChoiceOf(const CharacterSet& set);
  char Pick(const Choice& choice) { return choice.chars[m_random.Below(choice.size, choice.threshold)]; }

  DrawSets m_sets;
  std::array<Choice, kLastClass + 1> m_class{};
  Choice m_fill;
  SystemRandom m_random;
};

}  // namespace quilra
