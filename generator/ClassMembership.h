#pragma once
// Which of the classes a fill must hold a run of characters holds: one look
// per character into a table of class bits, so that checking a fill costs
// nothing beside drawing it.
#include <array>
#include <string_view>

#include "generator/CharacterClass.h"

namespace quilra {

// A set of classes as bits: bit cls - kFirstClass for class cls.
constexpr unsigned ClassBit(int cls) { return 1u << (cls - kFirstClass); }

class ClassMembership {
 public:
  // chars count for class cls from now on.
  void Add(int cls, std::string_view chars) {
    for (const char ch : chars) m_bits[static_cast<unsigned char>(ch)] |= static_cast<unsigned char>(ClassBit(cls));
  }
  unsigned Of(char ch) const { return m_bits[static_cast<unsigned char>(ch)]; }
  // True when chars hold a character of every class of classes.
  bool Holds(const char* chars, int count, unsigned classes) const {
    // Four chains of lookups, so that none waits for another.
    unsigned a = 0, b = 0, c = 0, d = 0;
    int i = 0;
    for (; i + 4 <= count; i += 4) {
      a |= Of(chars[i]);
      b |= Of(chars[i + 1]);
      c |= Of(chars[i + 2]);
      d |= Of(chars[i + 3]);
    }
    for (; i < count; ++i) a |= Of(chars[i]);
    return ((a | b | c | d) & classes) == classes;
  }

 private:
  std::array<unsigned char, 256> m_bits{};
};

}  // namespace quilra
