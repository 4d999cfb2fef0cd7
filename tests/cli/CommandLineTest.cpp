/*
 * Checks quilra::ParseCommandLine inside the test process, without running the program. Each test
 * hands an argument list to Parse, which puts a program name in front, builds an argv of C strings
 * and returns the parser's success flag together with the GenCommand and error text it filled.
 * Most tests are tables whose rows are parsed one by one and named by their input when they fail.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "cli/CommandLine.h"

namespace {

// Holds all three results of one parse, so a test can assert on the flag, the command and the
// message from a single call.
struct Parsed {
  bool ok;
  quilra::GenCommand command;
  std::string error;
};

// The vector is taken by value so argv[0] can be inserted into a private copy; the pointers handed
// to the parser point into that copy's strings and are valid only until Parse returns.
Parsed Parse(std::vector<std::string> args) {
  // A real argv starts with the program's name, so the options under test begin at index 1.
  args.insert(args.begin(), "quilra-gen");
  std::vector<const char*> argv;
  // The pointers are taken only after the insert, because inserting into args later could move its
  // strings and leave earlier pointers dangling.
  for (const std::string& a : args) argv.push_back(a.c_str());
  Parsed p{};
  p.ok = quilra::ParseCommandLine(static_cast<int>(argv.size()), argv.data(), p.command, p.error);
  return p;
}

}  // namespace

// With no options the command is to generate one password of 7 characters, with no template, the
// default exclusions, no seed, the system source and no strength line.
TEST(ParseCommandLine, Defaults) {
  const Parsed p = Parse({});
  ASSERT_TRUE(p.ok);
  EXPECT_EQ(p.command.action, quilra::GenCommand::Action::kGenerate);
  const quilra::BatchOptions& o = p.command.options;
  EXPECT_EQ(o.count, 1);
  EXPECT_EQ(o.length, 7);
  EXPECT_TRUE(o.templateText.IsEmpty());
  EXPECT_EQ(o.excluded.View(), "O0oYZyz");
  // The flags go upper, lower, digits, symbols, brackets, separators, as ClassLists shows, so the
  // default leaves out brackets and separators.
  EXPECT_EQ(o.classes, (std::array<BOOL, 6>{1, 1, 1, 1, 0, 0}));
  EXPECT_FALSE(p.command.seed.has_value());
  EXPECT_EQ(o.source, quilra::RandomSource::kSystem);
  EXPECT_FALSE(p.command.strength);
}

// The classic source is chosen by -r classic or by any --seed, even without -r; --strength never
// changes the source.
TEST(ParseCommandLine, SourceIsSystemUnlessClassicOrASeedIsAsked) {
  const struct {
    std::vector<std::string> args;
    quilra::RandomSource expected;
  } table[] = {
      {{"-r", "system"}, quilra::RandomSource::kSystem},
      {{"--random=classic"}, quilra::RandomSource::kClassic},
      {{"-rclassic", "--strength"}, quilra::RandomSource::kClassic},
      {{"--seed", "1"}, quilra::RandomSource::kClassic},
      {{"--seed", "1", "-r", "classic"}, quilra::RandomSource::kClassic},
  };
  for (const auto& row : table) {
    const Parsed p = Parse(row.args);
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_EQ(p.command.options.source, row.expected) << row.args[0];
  }
  EXPECT_TRUE(Parse({"--strength"}).command.strength);
}

// The four lists spell the same five values as separate words, with '=', as short options, and as
// short options with the value attached. '-a' after -t is the template, not an option, and an
// empty word after -x or '--exclude=' is an empty exclusion rather than a missing value. The seed
// accepts leading zeros, and 4294967295 is its top: 4294967296 is rejected below.
TEST(ParseCommandLine, EveryFormOfAValue) {
  for (const auto& args : std::vector<std::vector<std::string>>{
           {"--count", "5", "--length", "9", "--template", "-a", "--exclude", "", "--seed", "4294967295"},
           {"--count=5", "--length=9", "--template=-a", "--exclude=", "--seed=4294967295"},
           {"-n", "5", "-l", "9", "-t", "-a", "-x", "", "--seed", "4294967295"},
           {"-n5", "-l9", "-t-a", "-x", "", "--seed=0004294967295"},
       }) {
    const Parsed p = Parse(args);
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_EQ(p.command.options.count, 5);
    EXPECT_EQ(p.command.options.length, 9);
    EXPECT_EQ(p.command.options.templateText.View(), "-a");
    EXPECT_TRUE(p.command.options.excluded.IsEmpty());
    EXPECT_EQ(p.command.seed, 4294967295u);
  }
}

// Count runs from 0 to the largest int64_t and length from 0 to 1000000, leading zeros allowed.
// Each row sets one option, so the other column holds the other option's default, count 1 or
// length 7.
TEST(ParseCommandLine, NumbersUpToTheirBounds) {
  // 0 is read: the Generate command's refusals answer it.
  const struct {
    const char* option;
    const char* text;
    std::int64_t count;
    int length;
  } table[] = {
      {"-n", "0", 0, 7},
      {"-n", "0009", 9, 7},
      {"--count", "9223372036854775807", std::numeric_limits<std::int64_t>::max(), 7},
      {"-l", "0", 1, 0},
      {"--length", "1000000", 1, 1000000},
  };
  for (const auto& row : table) {
    const Parsed p = Parse({row.option, row.text});
    ASSERT_TRUE(p.ok) << row.text << ": " << p.error;
    EXPECT_EQ(p.command.options.count, row.count) << row.text;
    EXPECT_EQ(p.command.options.length, row.length) << row.text;
  }
}

// -c replaces the whole set rather than adding to it: an empty list clears every flag, a repeated
// name is harmless and order does not matter. 'brackets,upper,brackets' sets index 0 for upper and
// index 4 for brackets.
TEST(ParseCommandLine, ClassLists) {
  const struct {
    const char* list;
    std::array<BOOL, 6> expected;
  } table[] = {
      {"", {0, 0, 0, 0, 0, 0}},
      {"separators", {0, 0, 0, 0, 0, 1}},
      {"brackets,upper,brackets", {1, 0, 0, 0, 1, 0}},
      {"upper,lower,digits,symbols,brackets,separators", {1, 1, 1, 1, 1, 1}},
  };
  for (const auto& row : table) {
    const Parsed p = Parse({"-c", row.list});
    ASSERT_TRUE(p.ok) << row.list;
    EXPECT_EQ(p.command.options.classes, row.expected) << row.list;
  }
}

// Template and exclusion arrive as UTF-8 and are stored in code page 1250, compared with the _cp
// literal of the same characters; the template's quotation marks are kept as characters.
TEST(ParseCommandLine, TextArgumentsGoToCodePage1250) {
  const Parsed p = Parse({"-t", "\"Žluťoučký\"", "-x", "€ž"});
  ASSERT_TRUE(p.ok);
  EXPECT_EQ(p.command.options.templateText, "\"Žluťoučký\""_cp);
  EXPECT_EQ(p.command.options.excluded, "€ž"_cp);
}

// Each row must fail, and its message must name what was wrong as written, with control
// characters, invisible or direction-changing characters and bytes outside UTF-8 shown escaped
// inside quotes instead of raw.
TEST(ParseCommandLine, RejectsWhatItCannotRead) {
  const struct {
    std::vector<std::string> args;
    const char* mentions;  // the error must name the culprit
  } table[] = {
      {{"--colour"}, "--colour"},
      {{"-q"}, "-q"},
      {{"-h5"}, "-h5"},
      {{"--help=yes"}, "--help"},
      {{"heslo"}, "heslo"},
      {{"-n"}, "-n"},
      {{"--template"}, "--template"},
      {{"-n", "abc"}, "abc"},
      {{"--length="}, "--length"},
      {{"-c", "upper,Lower"}, "Lower"},
      {{"-c", "upper,"}, "''"},
      {{"--seed", "-1"}, "-1"},
      {{"--seed", "4294967296"}, "4294967296"},
      {{"--seed", "99999999999999999999999"}, "99999999999999999999999"},
      {{"--seed", "18446744073709551617"}, "18446744073709551617"},  // 2^64 + 1
      {{"--seed", "12x"}, "12x"},
      {{"-t", "A中"}, "中"},
      {{"-x", "\xFF"}, "UTF-8"},
      {{"-r", "System"}, "-r: unknown source 'System'"},
      {{"--random"}, "--random"},
      {{"--strength=yes"}, "--strength"},
      {{"--seed", "1", "-r", "system"}, "--seed"},  // a seed means nothing to the system source
      {{"-r", "system", "--seed=1"}, "--seed"},
      // What the user typed is shown, but never a control character of it.
      {{"-q\x1b[2J"}, "'-q\\x1B[2J'"},
      {{"-c", "upper,\u009b2J"}, "'\\u009B2J'"},
      {{"-n", "1\r"}, "'1\\x0D'"},
      {{"--random", "c\x1b"}, "'c\\x1B'"},
      // Nor one that shows nothing or turns the text around it, nor a byte
      // of no character that a terminal reading bytes takes for a control.
      {{"-c", "upper,lower\u202E"}, "'lower\\u202E'"},
      {{"-n", "5\u200B"}, "'5\\u200B'"},
      {{"-r", "classic\u2028x"}, "'classic\\u2028x'"},
      {{"--seed", "\uFEFF1"}, "'\\uFEFF1'"},
      {{"-c", "x\U000E0041"}, "'x\\U000E0041'"},
      {{"-n",
        "1\x9b"
        "2J"},
       "'1\\x9B2J'"},
      {{"-c", "\xC0\x85"}, "'\\xC0\\x85'"},  // an overlong form: two bytes of no character
      {{"-c",
        "a\xFF"
        "b\xC3"},
       "'a\\xFFb\\xC3'"},  // a byte no UTF-8 has, a lead byte cut short
      {{"-c", "Žluť"}, "'Žluť'"},
      {{"-t", "a\u202Eb"}, "'\\u202E' (U+202E) is not in code page 1250"},
      {{"-x", "\u200B"}, "'\\u200B' (U+200B)"},
      // A set of symbols is printable ASCII without the blank, each once,
      // and for the system source alone.
      {{"--symbols", "a b"}, "--symbols: ' ' is no symbol"},
      {{"--symbols=@\t"}, "--symbols: '\\x09' is no symbol"},
      {{"--symbols", "@é"}, "--symbols: 'é' is no symbol"},
      {{"--symbols", "@#@"}, "--symbols: '@' is in the set twice"},
      {{"--symbols", ""}, "--symbols: the set of symbols is empty"},
      {{"--symbols", "@", "--seed", "1"}, "--symbols draws from the system source only"},
      {{"-r", "classic", "--symbols=@"}, "--symbols draws from the system source only"},
      {{"-e5"}, "-e5"},
      {{"--no-look-alikes=yes"}, "--no-look-alikes"},
      // Nothing may follow "--": quilra-gen takes no other arguments.
      {{"--", "-n", "3"}, "unexpected argument '-n'"},
      {{"-n", "3", "--", "--"}, "unexpected argument '--'"},
  };
  for (const auto& row : table) {
    const Parsed p = Parse(row.args);
    EXPECT_FALSE(p.ok) << row.args[0];
    // Only part of the message is checked, so the wording around the culprit may change.
    EXPECT_NE(p.error.find(row.mentions), std::string::npos) << p.error;
  }
}

// --no-look-alikes appends its set to the exclusions in force, wherever -x stands, skipping
// characters already there: the default 'O0oYZyz' gains only 'DQ1Il|25Ss6G8B'. -e and --symbols
// leave the exclusions alone.
TEST(ParseCommandLine, EveryClassLookAlikesAndOwnSymbols) {
  const struct {
    std::vector<std::string> args;
    bool everyClass;
    const char* excluded;
    const char* symbols;
  } table[] = {
      {{}, false, "O0oYZyz", ""},
      {{"-e"}, true, "O0oYZyz", ""},
      {{"--every-class", "--symbols", "@#?"}, true, "O0oYZyz", "@#?"},
      {{"--symbols=~"}, false, "O0oYZyz", "~"},
      // The look-alikes join the excluded characters, wherever -x stands.
      {{"--no-look-alikes"}, false, "O0oYZyzDQ1Il|25Ss6G8B", ""},
      {{"--no-look-alikes", "-x", "ab"}, false, "ab0OoDQ1Il|2Zz5Ss6G8B", ""},
      {{"-x", "", "--no-look-alikes"}, false, "0OoDQ1Il|2Zz5Ss6G8B", ""},
  };
  for (const auto& row : table) {
    const Parsed p = Parse(row.args);
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_EQ(p.command.options.everyClass, row.everyClass);
    EXPECT_EQ(p.command.options.excluded.View(), row.excluded);
    EXPECT_EQ(p.command.options.symbols.View(), row.symbols);
  }
}

// "--" may end the list, alone or after options; after -t the first "--" is the template's value
// and only the second ends the options.
TEST(ParseCommandLine, DoubleDashEndsTheOptions) {
  for (const auto& args : std::vector<std::vector<std::string>>{{"--"}, {"-n", "3", "--"}, {"-t", "--", "--"}}) {
    const Parsed p = Parse(args);
    EXPECT_TRUE(p.ok) << args.size() << ": " << p.error;
  }
  EXPECT_EQ(Parse({"-t", "--", "-l", "4"}).command.options.templateText, "--");  // a value, not the end
}

// --help decides the action even with earlier options and a later unknown one; -h is its short
// form and --version chooses the version action.
TEST(ParseCommandLine, HelpAndVersion) {
  EXPECT_EQ(Parse({"-n", "3", "--help", "--bogus"}).command.action, quilra::GenCommand::Action::kHelp);
  EXPECT_EQ(Parse({"-h"}).command.action, quilra::GenCommand::Action::kHelp);
  EXPECT_EQ(Parse({"--version"}).command.action, quilra::GenCommand::Action::kVersion);
}
