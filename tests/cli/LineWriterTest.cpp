#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "cli/LineWriter.h"

namespace {

std::string Repeat(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

}  // namespace

TEST(LineWriter, EveryByteWithinItsBudgetWhateverTheCapacity) {
  // The five bytes code page 1250 leaves undefined are the longest in the
  // output; capacities that make lines land at the end of the buffer or
  // outgrow it.
  const struct {
    std::string line;
    std::string utf8;
  } lines[] = {
      {"abc", "abc"},
      {"\x8A\xE8\x80", "Šč€"},
      {"\x81\x83\x88\x90\x98", "\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"", ""},
      {std::string(40, '\x98'), Repeat("\uFFFD", 40)},
      {"x\x98", "x\uFFFD"},
      // ASCII is copied a word at a time: a long plain line, and code-page
      // bytes inside, at the end of, and after a word.
      {"abcdefghijklmnopq", "abcdefghijklmnopq"},
      {"abcdefg\xE8hijklmnopq\x81rs", "abcdefgčhijklmnopq\uFFFDrs"},
      {"password\x8A", "passwordŠ"},
      // Lines of 8 to 16 bytes take a shortcut of two words: its ends, and a
      // code-page byte in either word.
      {"Ab3$efgh", "Ab3$efgh"},
      {"0123456789abcdef", "0123456789abcdef"},
      {"kB7#qW2!zX9@", "kB7#qW2!zX9@"},
      {"\xE8"
       "bcdefghijkl",
       "čbcdefghijkl"},
      {"abcdefghijklmnop\x8A", "abcdefghijklmnopŠ"},
  };
  std::string expected;
  for (const auto& row : lines) expected += row.utf8 + "\n";

  for (const std::size_t capacity : {1u, 4u, 16u, 17u, 21u, 40u, 1u << 20}) {
    char* written = nullptr;
    std::size_t size = 0;
    std::FILE* file = open_memstream(&written, &size);
    {
      quilra::LineWriter writer(file, capacity);
      for (const auto& row : lines) ASSERT_TRUE(writer.WriteLine(row.line));
      ASSERT_TRUE(writer.Flush());
    }
    std::fclose(file);
    EXPECT_EQ(std::string(written, size), expected) << "capacity " << capacity;
    std::free(written);
  }
}

TEST(LineWriter, AShortLineMeetsExactlyTheRoomLeft) {
  // The first line leaves room for the second one's bytes and its line end,
  // or one byte less: the second must then go to a fresh buffer.
  for (const std::string line : {"kB7#qW2!zX9@mN4$", "Ab3$efgh", "Ab3$efghi"}) {
    for (const std::size_t extra : {0u, 1u}) {
      const std::size_t capacity = 2 * (line.size() + 1) - 1 + extra;
      char* written = nullptr;
      std::size_t size = 0;
      std::FILE* file = open_memstream(&written, &size);
      {
        quilra::LineWriter writer(file, capacity);
        for (int i = 0; i < 3; ++i) ASSERT_TRUE(writer.WriteLine(line));
        ASSERT_TRUE(writer.Flush());
      }
      std::fclose(file);
      EXPECT_EQ(std::string(written, size), Repeat(line + "\n", 3)) << line << ", capacity " << capacity;
      std::free(written);
    }
  }
}
