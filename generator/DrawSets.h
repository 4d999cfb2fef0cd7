#pragma once
// The characters each draw of a batch may give when every one of them is to
// be equally likely: for each class's placeholder, and for the fill. The
// system source draws from these sets and the strength figure counts them.
#include <array>
#include <string_view>

#include "generator/BatchOptions.h"
#include "generator/CharacterClass.h"

namespace quilra {

// Distinct characters, in class order: all printable ASCII at most, since
// a set of the user's own symbols may hold any of it.
class CharacterSet {
 public:
  static constexpr int kCapacity = '~' - ' ';

  // A character the set holds already is not added again.
  void Add(char ch) {
    if (!Has(ch)) m_chars[static_cast<std::size_t>(m_size++)] = ch;
  }
  bool Has(char ch) const { return View().find(ch) != std::string_view::npos; }
  int Size() const { return m_size; }
  char operator[](int i) const { return m_chars[static_cast<std::size_t>(i)]; }
  const char* Data() const { return m_chars.data(); }
  std::string_view View() const { return {m_chars.data(), static_cast<std::size_t>(m_size)}; }

 private:
  std::array<char, kCapacity> m_chars{};
  int m_size = 0;
};

// What a class's characters are for this option set: the symbols may be the
// user's own (printable ASCII without the blank, each once: other bytes are
// passed over).
CharacterSet ClassCharactersOf(const BatchOptions& options, int cls);

class DrawSets {
 public:
  explicit DrawSets(const BatchOptions& options);

  // A placeholder's characters: those of its class that are not excluded,
  // or the whole class when every one is (only the dialog lets that through).
  const CharacterSet& Placeholder(int cls) const { return m_class[static_cast<std::size_t>(cls)]; }
  // A fill position's characters: those of the chosen classes, each as a
  // placeholder of its class would give them, once even when the user's
  // symbols share it with another class. With no class chosen (a
  // mouse-driven batch), every class's characters that are not excluded, or
  // all characters when none is left.
  const CharacterSet& Fill() const { return m_fill; }

 private:
  std::array<CharacterSet, kLastClass + 1> m_class;
  CharacterSet m_fill;
};

}  // namespace quilra
