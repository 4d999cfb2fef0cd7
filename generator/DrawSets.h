#pragma once
// The characters each draw of a batch may give when every one of them is to
// be equally likely: for each class's placeholder, and for the fill. The
// system source draws from these sets and the strength figure counts them.
#include <array>

#include "generator/BatchOptions.h"
#include "generator/CharacterClass.h"

namespace quilra {

// Distinct characters, in class order.
class CharacterSet {
 public:
  static constexpr int kCapacity = static_cast<int>(kAllCharacters.size());

  void Add(char ch) { m_chars[static_cast<std::size_t>(m_size++)] = ch; }
  int Size() const { return m_size; }
  char operator[](int i) const { return m_chars[static_cast<std::size_t>(i)]; }
  const char* Data() const { return m_chars.data(); }

 private:
  std::array<char, kCapacity> m_chars{};
  int m_size = 0;
};

class DrawSets {
 public:
  explicit DrawSets(const BatchOptions& options);

  // A placeholder's characters: those of its class that are not excluded,
  // or the whole class when every one is (only the dialog lets that through).
  const CharacterSet& Placeholder(int cls) const { return m_class[static_cast<std::size_t>(cls)]; }
  // A fill position's characters: those of the chosen classes, each as a
  // placeholder of its class would give them. With no class chosen (a
  // mouse-driven batch), every class's characters that are not excluded, or
  // all characters when none is left.
  const CharacterSet& Fill() const { return m_fill; }

 private:
  std::array<CharacterSet, kLastClass + 1> m_class;
  CharacterSet m_fill;
};

}  // namespace quilra
