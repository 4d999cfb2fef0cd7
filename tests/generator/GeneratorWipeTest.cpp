// The generator's own copies of the passwords it makes: none is left in
// memory it gives back while it makes a batch.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "generator/PasswordGenerator.h"
#include "tests/support/FreedMemoryWatch.h"
#include "tests/support/TemplateWalkModel.h"

// A copy of the generator would be a copy of its list that nobody wipes.
static_assert(!std::is_copy_constructible_v<CPasswordGenerator> && !std::is_copy_assignable_v<CPasswordGenerator>);

namespace {

// Passwords too long to live inside a string object: each on the heap.
quilra::BatchOptions LongPasswords(quilra::RandomSource source) {
  quilra::BatchOptions options;
  options.count = 4;
  options.length = 40;
  options.source = source;
  return options;
}

std::vector<std::string> List(const CPasswordGenerator& generator) {
  std::vector<std::string> list;
  for (int i = 0; i < generator.GetPasswordCount(); ++i) list.emplace_back(generator.GetPassword(i).View());
  return list;
}

}  // namespace

// With the clock held still, the second classic batch is the first again:
// the watch knows the passwords before the batch that makes them starts.
TEST(GeneratorWipe, ABatchLeavesNoPasswordInFreedMemory) {
  CPasswordGenerator generator(walk_model::ClockOf(walk_model::Date()));
  const quilra::BatchOptions options = LongPasswords(quilra::RandomSource::kClassic);
  CString last = generator.Generate(options, 2);
  last.Wipe();
  const std::vector<std::string> secrets = List(generator);
  ASSERT_EQ(secrets.size(), 4u);
  {
    FreedMemoryWatch watch(secrets);
    // Its copy of the last password is the caller's to wipe.
    CString again = generator.Generate(options, 2);
    again.Wipe();
    EXPECT_EQ(watch.Hits(), 0);
  }
  EXPECT_EQ(List(generator), secrets);
}

// The system source's passwords cannot be known ahead: the last password of
// a streamed batch is watched for from the moment the sink sees it to the
// end of the batch.
TEST(GeneratorWipe, AStreamedBatchLeavesNoPasswordInFreedMemory) {
  for (const quilra::RandomSource source : {quilra::RandomSource::kClassic, quilra::RandomSource::kSystem}) {
    CPasswordGenerator generator;
    const quilra::BatchOptions options = LongPasswords(source);
    std::int64_t made = 0;
    std::unique_ptr<FreedMemoryWatch> watch;
    generator.Stream(options, [&](std::string_view password) {
      if (++made < options.count) return true;
      std::vector<std::string> last{std::string(password)};  // its temporaries freed before the watch starts
      watch = std::make_unique<FreedMemoryWatch>(std::move(last));
      return true;
    });
    ASSERT_TRUE(watch);
    EXPECT_EQ(watch->Hits(), 0) << static_cast<int>(source);
  }
}
