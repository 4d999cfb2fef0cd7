// Long classic batches, password by password, against the plain model of
// the template walk: enough characters to cross the classic source's window
// of draws worked out ahead hundreds of times, at every offset, with every
// class, exclusions that make characters be drawn again, and templates with
// every placeholder; by the generator (the fast road of the fill), and by
// the classic source kept to its plain road.
#include <gtest/gtest.h>

#include <string>

#include "generator/ClassicSource.h"
#include "generator/PasswordGenerator.h"
#include "generator/PasswordRecipe.h"
#include "generator/RandomState.h"
#include "tests/support/TemplateWalkModel.h"

namespace {

using Classes = std::array<bool, 7>;  // by class number, as the model has them
constexpr Classes kAll{false, true, true, true, true, true, true};
constexpr Classes kDefault{false, true, true, true, true, false, false};
constexpr Classes kSymbolsOnly{false, false, false, false, true, false, false};
constexpr Classes kDigitsAndSeparators{false, false, false, true, false, false, true};
constexpr Classes kNone{};

}  // namespace

TEST(LongClassicBatch, EveryPasswordAsThePlainModelMakesIt) {
  const struct {
    const char* what;
    Classes classes;
    const char* excluded;
    const char* tmpl;
    int length;
    int count;
    std::uint32_t seed;
  } table[] = {
      {"all classes, nothing excluded", kAll, "", "", 50, 20000, 2},
      {"all classes, some of each excluded", kAll, "O0oYZyz!,(/_|", "", 50, 20000, 3},
      {"every placeholder, dates and literals", kAll, "O0oYZyz&*)>", "\"id-\"Aa1&(_%d.%m.%y", 40, 20000, 4},
      {"the defaults", kDefault, "O0oYZyz", "", 12, 60000, 5},
      {"symbols only: most class draws disabled", kSymbolsOnly, "\"%", "", 30, 20000, 6},
      {"two classes, one excluded whole", kDigitsAndSeparators, "/_|:;", "A_1", 25, 20000, 7},
      {"one character a password", kAll, "a", "", 1, 300000, 8},
      {"no class: every class draw disabled", kNone, "", "1(", 6, 5000, 9},
  };
  const walk_model::Date date;
  const quilra::GeneratorClock clock = walk_model::ClockOf(date);
  for (const auto& row : table) {
    walk_model::Options model;
    model.classes = row.classes;
    model.excluded = row.excluded;
    model.tmpl = row.tmpl;
    model.length = row.length;
    model.count = row.count;
    model.seed = row.seed;
    model.date = date;
    const quilra::BatchOptions options = walk_model::ToBatchOptions(model);

    for (const char* road : {"fast", "plain"}) {
      SCOPED_TRACE(std::string(row.what) + ", " + road + " road");
      walk_model::Sequence sequence{row.seed};
      int made = 0;
      std::string got, want;
      auto check = [&](std::string_view password) {
        want = walk_model::ClassicPassword(model, sequence);
        got = password;
        if (got != want) return false;
        ++made;
        return true;
      };
      quilra::SetRandomState(row.seed);
      if (road == std::string_view("fast")) {
        CPasswordGenerator(clock).Stream(options, check);
      } else {
        // The walk of a batch, through the classic source kept to its
        // plain road.
        const quilra::PasswordRecipe recipe(options);
        quilra::DateFieldCache dates(clock);
        quilra::ClassicSource source(options, quilra::ClassicSource::FillRoad::kPlain);
        std::string password(recipe.MaxLength(), '\0');
        for (std::int64_t i = 0; i < recipe.Count(); ++i)
          if (!check(std::string_view(password.data(), recipe.Make(password.data(), source, dates)))) break;
        source.Suspend();
      }
      EXPECT_EQ(made, row.count) << "password " << made << " is '" << got << "', not '" << want << "'";
      // The thread's sequence goes on where the model's does.
      EXPECT_EQ(quilra::GetRandomState(), sequence.state);
    }
  }
}
