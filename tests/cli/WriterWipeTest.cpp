// quilra-gen's buffer of passwords: wiped before its memory goes back,
// whether the lines were written out, the stream failed, or the program
// ended without writing them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "cli/LineWriter.h"
#include "tests/support/FreedMemoryWatch.h"

TEST(LineWriterWipe, NoPasswordIsLeftInFreedMemory) {
  const std::vector<std::string> secrets = {"kB7#qW2!zX9@mN4$", "Tr0ub4dor&3xyzzyPlugh", "short8ch"};
  const struct {
    const char* what;
    const char* target;  // where the lines go
    bool flush;
  } table[] = {
      {"written out and flushed", "memory", true},
      {"never flushed", "memory", false},
      {"the stream failed", "/dev/full", true},
  };
  for (const auto& row : table) {
    char* written = nullptr;
    std::size_t size = 0;
    std::FILE* file =
        std::string_view(row.target) == "memory" ? open_memstream(&written, &size) : std::fopen(row.target, "w");
    ASSERT_NE(file, nullptr);
    {
      FreedMemoryWatch watch(secrets);
      {
        // A buffer smaller than the second line: it is replaced by a larger one.
        quilra::LineWriter writer(file, 20);
        for (const std::string& line : secrets) writer.WriteLine(line);
        if (row.flush) writer.Flush();
      }
      EXPECT_EQ(watch.Hits(), 0) << row.what;
    }
    std::fclose(file);
    std::free(written);
  }
}
