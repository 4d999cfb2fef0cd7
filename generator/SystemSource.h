#pragma once
// The system source of a batch's characters: every placeholder and fill
// position takes one character of its set (DrawSets), all equally likely,
// from the operating system's random bytes.
#include <array>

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
  // 0, or the errno with which the system's random bytes failed: the
  // characters made since mean nothing.
  int Error() const { return m_random.Error(); }

  char Placeholder(int cls) {
    char ch;
    m_class[static_cast<std::size_t>(cls)].Take(m_random, &ch, 1);
    return ch;
  }
  void Fill(char* out, int count) { m_fill.Take(m_random, out, count); }

 private:
  // The characters of one set, drawn a word's worth at a time: those of a
  // word not needed yet wait for the next call, so that a short password
  // does not throw most of a word away.
  class SetDraws {
   public:
    explicit SetDraws(const CharacterSet& set = {});
    ~SetDraws();
    SetDraws(const SetDraws&) = delete;
    SetDraws& operator=(const SetDraws&) = delete;

    void Take(SystemRandom& random, char* out, int count);

   private:
    const char* m_chars;
    UniformDigits m_digits;
    std::array<char, 64> m_waiting;
    int m_waitingCount = 0;
  };

  DrawSets m_sets;
  std::array<SetDraws, kLastClass + 1> m_class;
  SetDraws m_fill;
  SystemRandom m_random;
};

}  // namespace quilra
