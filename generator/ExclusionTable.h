#pragma once
// The characters never to generate, looked up in a table built once per
// batch instead of scanning the excluded text for every character drawn.
#include <array>
#include <string_view>

#include "generator/CharacterClass.h"

namespace quilra {

class ExclusionTable {
 public:
  explicit ExclusionTable(std::string_view excluded);

  bool IsExcluded(char ch) const { return m_excluded[static_cast<unsigned char>(ch)]; }
  // A drawn character that must be drawn again: excluded, and not of a class
  // excluded whole. Classes share no character, so one look does.
  bool Rejects(char ch) const { return m_rejected[static_cast<unsigned char>(ch)]; }

  // A character of the class from the next draws (DrawClassCharacter), drawn
  // again (all its draws) while excluded. When the excluded set covers the
  // whole class the redraw could never end; that class then takes its first
  // draw as it comes, so the outcome is bounded and deterministic and no
  // other case changes. cls must be a class.
  template <class Draws>
  char Draw(int cls, Draws& draws) const {
    for (;;) {
      const char ch = DrawClassCharacter(cls, draws);
      if (!Rejects(ch)) return ch;
    }
  }

 private:
  std::array<bool, 256> m_excluded{};
  std::array<bool, 256> m_rejected{};
};

}  // namespace quilra
