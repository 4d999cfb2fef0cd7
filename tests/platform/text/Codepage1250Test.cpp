/*
 * Checks the conversions between UTF-8 and code page 1250 bytes. Czech text survives the trip both
 * ways, and every byte with a defined character maps back to itself. Each failure reports the byte
 * offset in the input where it happened. For UTF-8 input it also reports the character that could
 * not be placed, and the output keeps what was converted before that point.
 */
#include <gtest/gtest.h>

#include "platform/text/CString.h"
#include "platform/text/Codepage1250.h"

TEST(Codepage1250, CzechTextRoundTripsThroughUtf8) {
  const std::string utf8 = "Počet znaků jednoho hesla: ěščřžýáíéúů ĚŠČŘŽÝÁÍÉÚŮ";
  std::string bytes;
  ASSERT_TRUE(cp1250::Utf8ToCp1250(utf8, bytes));
  // "P" and "o" take one byte each, so byte 2 is the č.
  EXPECT_EQ(static_cast<unsigned char>(bytes[2]), 0xE8);  // č
  std::string back;
  ASSERT_TRUE(cp1250::Cp1250ToUtf8(bytes, back));
  EXPECT_EQ(back, utf8);
}

TEST(Codepage1250, EveryDefinedByteRoundTrips) {
  for (int b = 0; b < 256; ++b) {
    const char32_t c = cp1250::ToUnicode(static_cast<unsigned char>(b));
    if (c == cp1250::kNoCharacter) continue;
    // Bytes that ToUnicode marks kNoCharacter are skipped, so FromUnicode only has to invert
    // ToUnicode on the defined bytes.
    EXPECT_EQ(cp1250::FromUnicode(c), b) << "byte " << b;
  }
}

TEST(Codepage1250, UndefinedBytesAreReportedWithTheirOffset) {
  for (unsigned char undefined : {0x81, 0x83, 0x88, 0x90, 0x98}) {
    const std::string bytes = std::string("ab") + static_cast<char>(undefined);
    std::string out;
    cp1250::ConversionError error;
    EXPECT_FALSE(cp1250::Cp1250ToUtf8(bytes, out, &error));
    // The offset points at the undefined byte after "ab", and out still holds the two bytes
    // converted before it.
    EXPECT_EQ(error.offset, 2u);
    EXPECT_EQ(out, "ab");
  }
}

TEST(Codepage1250, CharactersOutsideTheCodePageAreReportedNotGuessed) {
  const struct {
    const char* utf8;
    std::size_t offset;
    char32_t character;
  } table[] = {
      {"x\xC3\xB1", 1, 0x00F1},                     // ñ is not in the code page
      {"\xE2\x82\xAC ok \xE6\x97\xA5", 7, 0x65E5},  // € is, 日 is not
      {"bad \xC3", 4, cp1250::kNoCharacter},        // truncated sequence
      {"\xC0\xAF", 0, cp1250::kNoCharacter},        // overlong slash
      {"\xED\xA0\x80", 0, cp1250::kNoCharacter},    // surrogate
  };
  for (const auto& row : table) {
    std::string out;
    cp1250::ConversionError error;
    EXPECT_FALSE(cp1250::Utf8ToCp1250(row.utf8, out, &error)) << row.utf8;
    // Offsets count bytes of the UTF-8 input. In row two the euro sign takes bytes 0 to 2 and " ok
    // " takes 3 to 6, so the missing character starts at 7. Malformed sequences report
    // kNoCharacter, not a decoded character.
    EXPECT_EQ(error.offset, row.offset) << row.utf8;
    EXPECT_EQ(error.character, row.character) << row.utf8;
  }
}
