/*
 * Checks the code-page string class. Literals marked _cp are stored as code-page bytes, and the
 * UTF-8 conversions clear a flag on anything the code page cannot hold. Lengths count bytes,
 * embedded NULs included, and substring and search calls clamp arguments that fall outside the
 * string.
 */
#include <gtest/gtest.h>

#include "platform/text/CString.h"
#include "platform/text/CStringArray.h"

TEST(CString, LiteralIsConvertedToTheCodePageAtCompileTime) {
  const CString s = "Uložit"_cp;
  ASSERT_EQ(s.GetLength(), 6);
  // Index 3 is the fourth byte, and every letter here is a single code-page byte, so the length is
  // 6 even though the UTF-8 spelling is longer.
  EXPECT_EQ(static_cast<unsigned char>(s[3]), 0x9E);  // ž
  EXPECT_EQ(s.ToUtf8(), "Uložit");
  EXPECT_EQ(""_cp.GetLength(), 0);
}

TEST(CString, FromUtf8RefusesWhatTheCodePageLacks) {
  bool ok = true;
  EXPECT_TRUE(CString::FromUtf8("日本", &ok).IsEmpty());
  EXPECT_FALSE(ok);
  EXPECT_EQ(CString::FromUtf8("Šablona", &ok), "Šablona"_cp);
  EXPECT_TRUE(ok);
}

TEST(CString, ToUtf8MarksUndefinedBytes) {
  bool ok = true;
  // 0x81 has no character in the code page, so ToUtf8 writes U+FFFD (EF BF BD) in its place and
  // sets ok to false instead of failing.
  EXPECT_EQ(CString("a\x81").ToUtf8(&ok), "a\xEF\xBF\xBD");
  EXPECT_FALSE(ok);
}

TEST(CString, EmbeddedNulBytesAreKept) {
  CString s("a\0b", 3);
  EXPECT_EQ(s.GetLength(), 3);
  s += 'c';
  EXPECT_EQ(s.Mid(2), "bc");
}

TEST(CString, SubstringsClampTheirArguments) {
  const CString s("password");
  EXPECT_EQ(s.Left(4), "pass");
  EXPECT_EQ(s.Left(99), "password");
  EXPECT_EQ(s.Right(4), "word");
  EXPECT_EQ(s.Mid(4, 2), "wo");
  // Mid(-3, 2) treats the negative start as 0 and gives "pa". Mid(9) on an 8-byte string gives an
  // empty string, not an error. Find('s', 3) starts at index 3 and so finds the second s.
  EXPECT_EQ(s.Mid(-3, 2), "pa");
  EXPECT_EQ(s.Mid(9), "");
  EXPECT_EQ(s.Find('s'), 2);
  EXPECT_EQ(s.Find('s', 3), 3);
  EXPECT_EQ(s.Find("word"), 4);
  EXPECT_EQ(s.Find('x'), -1);
  EXPECT_EQ(s.ReverseFind('s'), 3);
}

TEST(CString, TrimRemovesOnlyTheTargetAtTheEnds) {
  CString s("00100.500");
  s.TrimRight('0');
  EXPECT_EQ(s, "00100.5");
  s.TrimLeft('0');
  EXPECT_EQ(s, "100.5");
  CString zeros("000");
  zeros.TrimRight('0');
  EXPECT_TRUE(zeros.IsEmpty());
  CString spaced("  x \t");
  // The trims return the string, so they chain. With no argument they strip whitespace, the tab
  // included.
  EXPECT_EQ(spaced.TrimLeft().TrimRight(), "x");
}

TEST(CString, FormatFollowsPrintf) {
  CString s;
  s.Format("RGB(%.3d,%.3d,%.3d) - %.3d", 0, 128, 255, -7);
  // %.3d pads to three digits and puts the sign in front of the padding, so -7 becomes -007.
  EXPECT_EQ(s, "RGB(000,128,255) - -007");
  s.Format("%s", std::string(5000, 'x').c_str());
  EXPECT_EQ(s.GetLength(), 5000);
}

TEST(CString, BufferTakesTextUpToTheFirstNul) {
  CString s;
  char* buffer = s.GetBuffer(16);
  std::snprintf(buffer, 16, "abc");
  // Without a length, ReleaseBuffer takes the text up to the first NUL, so 16 reserved bytes give
  // length 3. With an explicit length of 2, that length is used as given.
  s.ReleaseBuffer();
  EXPECT_EQ(s, "abc");
  s.GetBuffer(8);
  s.ReleaseBuffer(2);
  EXPECT_EQ(s, "ab");
}

TEST(CStringArray, KeepsOrder) {
  CStringArray list;
  EXPECT_EQ(list.Add("one"), 0);
  EXPECT_EQ(list.Add("two"), 1);
  EXPECT_EQ(list.GetSize(), 2);
  EXPECT_EQ(list[1], "two");
  list.RemoveAll();
  EXPECT_TRUE(list.IsEmpty());
}
