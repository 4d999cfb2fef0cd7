#pragma once
// Several uniform choices among n from one random 64-bit word.
//
// A word x times n^k splits into k digits below n, taken one multiplication
// by n at a time (each digit the part that overflows the word), and a low
// part, x * n^k mod 2^64; the digits are those of floor(x * n^k / 2^64). The
// word is kept only when the low part is at least 2^64 mod n^k: every k-digit
// number then has exactly floor(2^64 / n^k) words, so the choices are
// equally likely and independent, with no modulo bias and no division.
#include <array>
#include <cstdint>

namespace quilra {

class UniformDigits {
 public:
  explicit UniformDigits(std::uint64_t n = 1);

  // The most digits one word gives: the count that gives the most digits per
  // word once thrown-away words are counted in.
  int PerWord() const { return m_perWord; }

  // Writes chars[d] for each of the k digits (k from 1 to PerWord()) of word
  // to out; false when the word must be thrown away (out is then written
  // but means nothing).
  bool Spell(std::uint64_t word, int k, const char* chars, char* out) const {
    for (int i = 0; i < k; ++i) {
      const auto product = static_cast<unsigned __int128>(word) * m_n;
      out[i] = chars[static_cast<std::uint64_t>(product >> 64)];
      word = static_cast<std::uint64_t>(product);
    }
    return word >= m_threshold[static_cast<std::size_t>(k)];
  }

 private:
  std::uint64_t m_n;
  int m_perWord = 1;
  std::array<std::uint64_t, 65> m_threshold{};  // 2^64 mod n^k
};

}  // namespace quilra
