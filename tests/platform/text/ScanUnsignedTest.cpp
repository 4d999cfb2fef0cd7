/*
 * Holds ScanUnsigned to scanf's %u behaviour. It skips leading whitespace, accepts a sign, negates
 * modulo 2^32, wraps on overflow and stops at the first non-digit. When nothing is read it returns
 * false and leaves the value alone.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/text/ScanUnsigned.h"

TEST(ScanUnsigned, ReadsLikeScanfPercentU) {
  const struct {
    std::string text;
    UINT expected;
  } table[] = {
      {"7", 7},
      {"  \t42", 42},
      {"+9", 9},
      {"-1", 4294967295u},
      {"-3", 4294967293u},
      {"5 slov", 5},
      {"12abc", 12},
      {"4294967295", 4294967295u},
      {"4294967296", 0},  // wraps
      {"99999999999", 1215752191u},
      {std::string(62, ' ') + "8", 8},  // the 63rd character is still read
  };
  // Overflow wraps modulo 2^32: 99999999999 minus 23 × 4294967296 is 1215752191. 62 spaces and a
  // digit are read, but 63 spaces and a digit are not.
  for (const auto& row : table) {
    UINT value = 12345;
    EXPECT_TRUE(ScanUnsigned(row.text.c_str(), &value)) << row.text;
    EXPECT_EQ(value, row.expected) << row.text;
  }
}

TEST(ScanUnsigned, NothingReadableLeavesTheValue) {
  for (const std::string& text :
       std::initializer_list<std::string>{"", "   ", "abc", "-", "+ 5", "x5", std::string(63, ' ') + "8"}) {
    UINT value = 77;
    EXPECT_FALSE(ScanUnsigned(text.c_str(), &value)) << '"' << text << '"';
    EXPECT_EQ(value, 77u);
  }
}
