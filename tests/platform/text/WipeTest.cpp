#include <gtest/gtest.h>

#include <string>

#include "platform/text/SecretText.h"
#include "platform/text/Wipe.h"

TEST(WipeString, ZeroesTheWholeBufferAndKeepsIt) {
  // Short text lives inside the string object, long text on the heap; what
  // an earlier, longer text left beyond the current end must go too.
  for (const std::size_t length : {std::size_t{9}, std::size_t{200}}) {
    std::string secret(length, 'k');
    secret.resize(length / 2);
    const char* buffer = secret.data();
    const std::size_t capacity = secret.capacity();
    WipeString(secret);
    EXPECT_TRUE(secret.empty());
    ASSERT_EQ(secret.data(), buffer);
    for (std::size_t i = 0; i < capacity; ++i) EXPECT_EQ(buffer[i], '\0') << length << " at " << i;
  }
}

TEST(PrependSecret, MovesTheTextUpInPlaceWhileThereIsRoomElseDoublesTheRoom) {
  CString text = "tail";
  text.Preallocate(64);
  const char* buffer = text.GetString();
  PrependSecret(text, "head ");
  EXPECT_EQ(text, "head tail");
  EXPECT_EQ(text.GetString(), buffer);  // no copy left behind elsewhere

  const int room = text.GetAllocLength();
  const CString front(' ', room);
  PrependSecret(text, front);
  EXPECT_EQ(text, front + "head tail");
  EXPECT_GE(text.GetAllocLength(), 2 * room);
}
