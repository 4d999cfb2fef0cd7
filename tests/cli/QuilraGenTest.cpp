// quilra-gen run as a process: what it prints, where, in which language, and
// how it ends.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <string>
#include <vector>

#include "RunProcess.h"
#include "tests/support/FileSituations.h"
#include "tests/support/OtherUsers.h"

namespace {

// The Czech locale of the message tests; tests that need it skip when newlocale cannot build it.
constexpr char kCzech[] = "cs_CZ.UTF-8";
// The largest count the parser takes, the maximum of std::int64_t, written as the program reads
// and prints it.
constexpr char kMaxCount[] = "9223372036854775807";

// Runs the built program with the given arguments; the output target, the locale name and extra
// environment entries pass through to RunProcess, and by default output is captured in the C
// locale.
ProcessResult Gen(const std::vector<std::string>& args, StdoutTo target = StdoutTo::kCapture,
                  const std::string& lang = "C", const std::vector<std::string>& environment = {}) {
  return RunProcess(QUILRA_GEN_PATH, args, target, lang, environment);
}

ProcessResult GenInCzech(const std::vector<std::string>& args, StdoutTo target = StdoutTo::kCapture) {
  return Gen(args, target, kCzech);
}

// newlocale returns null when the locale is not installed; a built one is freed at once because
// only its existence matters.
bool HaveCzechLocale() {
  const locale_t czech = newlocale(LC_ALL_MASK, kCzech, nullptr);
  if (czech) freelocale(czech);
  return czech != nullptr;
}

// A macro rather than a function because GTEST_SKIP returns from the function it stands in, which
// must be the test body itself.
#define SKIP_WITHOUT_CZECH_LOCALE() \
  if (!HaveCzechLocale()) GTEST_SKIP() << kCzech << " is not generated on this machine (scripts/setup.sh makes it)"

// Counts newline characters, so a last line without its newline would not count; every output
// checked here ends each line with one.
int Lines(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

// The closing line of every usage error in the C locale; refusals of the generate step have no
// such line.
const std::string kTryHelp = "quilra-gen: Try 'quilra-gen --help'.\n";

// The dialog's three refusals, with the English quilra-gen gives outside a
// Czech locale.
// Each named by the option it is about, as written.
const struct {
  // Each row parses but is refused by the generate step, and the message names the option as
  // typed: '--count=000' gives --count, '-n 0' gives -n. Where several values are refused, the
  // classes are reported before the count and the count before the length, as the first two rows
  // show.
  std::vector<std::string> args;
  const char* english;
  const char* czech;
} kRefusals[] = {
    {{"-c", "", "-n", "0", "-l", "0"},
     "-c: Choose at least one type to generate a password",
     "-c: Pro generování hesla je třeba vybrat alespoň jeden typ"},
    {{"-n", "0", "-l", "0"},
     "-n: Enter the number of passwords to generate",
     "-n: Zadejte počet hesel pro vygenerování"},
    {{"--count=000"},
     "--count: Enter the number of passwords to generate",
     "--count: Zadejte počet hesel pro vygenerování"},
    {{"-l", "0"},
     "-l: Enter the number of characters to generate a password",
     "-l: Zadejte počet znaků, pro vygenerování hesla"},
    {{"--classes", ""},
     "--classes: Choose at least one type to generate a password",
     "--classes: Pro generování hesla je třeba vybrat alespoň jeden typ"},
};

}  // namespace

// A seed fixes the classic sequence, so these outputs are exact. In the third row the literal x
// and the placeholder A come first and -c digits fills the three characters still needed for -l 5;
// in the last the template alone already exceeds -l 1, so nothing is added to it.
TEST(QuilraGen, SeedOneGivesTheKnownPasswords) {
  const struct {
    std::vector<std::string> args;
    const char* out;
  } table[] = {
      {{"--seed", "1", "-n", "1", "-l", "3", "-c", "lower"}, "fxi\n"},
      {{"--seed", "1", "-t", "A1", "-l", "2", "-c", "upper,lower,digits,symbols,brackets,separators"}, "P7\n"},
      {{"--seed", "1", "-t", "\"x\"A", "-l", "5", "-c", "digits"}, "xP573\n"},
      // Code page 1250 text leaves as UTF-8, whatever the locale.
      {{"--seed", "1", "-t", "\"Žluť\"%x", "-l", "1", "-n", "2"}, "Žluť\nŽluť\n"},
  };
  for (const auto& row : table) {
    const ProcessResult r = Gen(row.args);
    // A seeded run gives status 0 and no warning on standard error.
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, row.out);
    EXPECT_EQ(r.err, "");
  }
}

// Spelling out every default must give the same bytes as leaving them out, which checks the
// defaults the generator uses and not only those the parser fills: 40 lines of 7 characters and a
// newline make 320 bytes.
TEST(QuilraGen, DefaultsAndSeedReproduceABatch) {
  const ProcessResult defaults = Gen({"--seed", "77", "-n", "40"});
  const ProcessResult spelled =
      Gen({"--seed=77", "--count=40", "-l", "7", "-x", "O0oYZyz", "-c", "upper,lower,digits,symbols", "-t", ""});
  EXPECT_EQ(defaults.status, 0);
  EXPECT_EQ(Lines(defaults.out), 40);
  EXPECT_EQ(defaults.out.size(), 40u * 8u);
  EXPECT_EQ(defaults.out, spelled.out);
  EXPECT_EQ(defaults.out.find_first_of("O0oYZyz"), std::string::npos);

  // An empty exclusion really excludes nothing.
  const ProcessResult open = Gen({"--seed", "77", "-n", "40", "-x", ""});
  // Same seed, no exclusion: among 280 characters at least one of the seven default exclusions
  // appears, so an empty -x replaces the default rather than being ignored.
  EXPECT_NE(open.out.find_first_of("O0oYZyz"), std::string::npos);
  // Without --seed the system source makes the batch.
  EXPECT_EQ(Lines(Gen({"-n", "3", "-l", "20"}).out), 3);
}

// Refusals exit with status 2, print nothing to standard output and end with the message alone,
// without the try-help line.
TEST(QuilraGen, RefusalsOfTheGenerateCommandInEnglish) {
  for (const auto& row : kRefusals) {
    const ProcessResult r = Gen(row.args);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, std::string("quilra-gen: ") + row.english + "\n");
    EXPECT_EQ(r.out, "");
  }
}

// The Czech texts are the dialog's own, prefixed by the option as typed, as in English.
TEST(QuilraGen, RefusalsOfTheGenerateCommandInCzechAreTheDialogsTexts) {
  SKIP_WITHOUT_CZECH_LOCALE();
  for (const auto& row : kRefusals) {
    const ProcessResult r = GenInCzech(row.args);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, std::string("quilra-gen: ") + row.czech + "\n");
    EXPECT_EQ(r.out, "");
  }
}

// What a new user tries first: a character of every class, no look-alikes,
// symbols of their own; each in a batch large enough that a slip would show.
TEST(QuilraGen, EveryClassNoLookAlikesAndOwnSymbols) {
  // True when a line holds a capital, a small letter, a digit and one of the ten default symbols.
  auto holdsAll = [](const std::string& line) {
    for (const char* chars : {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "abcdefghijklmnopqrstuvwxyz", "0123456789", "!\"#$%&'*+,"})
      if (line.find_first_of(chars) == std::string::npos) return false;
    return true;
  };
  for (const char* source : {"system", "classic"}) {
    // Length 8 over four classes leaves room for every class; 100000 lines give a line missing a
    // class many chances to show, from either source.
    const ProcessResult r = Gen({"-e", "-n", "100000", "-l", "8", "-r", source});
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(Lines(r.out), 100000);
    // Walks the output line by line; the output holds exactly 100000 newlines and ends with one,
    // so find never returns npos inside the loop.
    for (std::size_t start = 0; start < r.out.size();) {
      const std::size_t end = r.out.find('\n', start);
      ASSERT_TRUE(holdsAll(r.out.substr(start, end - start))) << source << ": " << r.out.substr(start, end - start);
      start = end + 1;
    }
  }

  // Brackets are left out of -c and separators put in, and no look-alike may appear in 100000
  // passwords.
  const ProcessResult lookAlikes = Gen({"--no-look-alikes", "-n", "100000", "-c", "upper,lower,digits,separators"});
  EXPECT_EQ(lookAlikes.status, 0);
  EXPECT_EQ(Lines(lookAlikes.out), 100000);
  EXPECT_EQ(lookAlikes.out.find_first_of("0OoDQ1Il|2Zz5Ss6G8B"), std::string::npos);

  // With only the symbols class and the set @#?, every character, placeholder and fill alike, must
  // be one of those three, and each of them must turn up somewhere in 1000 lines.
  const ProcessResult own = Gen({"--symbols", "@#?", "-c", "symbols", "-n", "1000", "-t", "&"});
  EXPECT_EQ(own.status, 0);
  EXPECT_EQ(Lines(own.out), 1000);
  for (const char ch : std::string("@#?")) EXPECT_NE(own.out.find(ch), std::string::npos) << ch;
  EXPECT_EQ(own.out.find_first_not_of("@#?\n"), std::string::npos);
}

// The exact figure: of the 65^8 passwords of the defaults, 45.1 % hold
// every class (BatchStrength's count), so -e costs 1.1 bits at length 8.
TEST(QuilraGen, StrengthWithEveryClassIsTheExactCount) {
  // The pool of the defaults is the 72 characters of the four classes less the seven excluded, 65,
  // so 8 × log2 65 ≈ 48.18 bits. With --symbols @#? and only symbols, 4 × log2 3 ≈ 6.34 bits.
  const struct {
    std::vector<std::string> args;
    const char* err;
  } table[] = {
      {{"-l", "8", "--strength"}, "quilra-gen: strength of one password: 48.1 bits (system random source)\n"},
      {{"-l", "8", "-e", "--strength"}, "quilra-gen: strength of one password: 47.0 bits (system random source)\n"},
      {{"-l", "4", "-e", "--strength"}, "quilra-gen: strength of one password: 20.1 bits (system random source)\n"},
      {{"--symbols", "@#?", "-c", "symbols", "-l", "4", "--strength"},
       "quilra-gen: strength of one password: 6.3 bits (system random source)\n"},
  };
  for (const auto& row : table) {
    // The strength line goes to standard error with status 0; row.args[1] names the row in a
    // failure.
    const ProcessResult r = Gen(row.args);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, row.err) << row.args[1];
  }
}

// -e needs one random character per class the template does not already hold. In the second row
// the template's A and 1 hold upper and digits and the quoted "a&" holds nothing, so two classes
// remain, while the template takes four of the five characters and leaves one. The messages name
// -l and -c, or --length and --classes, as the user wrote them.
TEST(QuilraGen, EveryClassIsRefusedWhenTheClassesCannotFit) {
  const struct {
    std::vector<std::string> args;
    const char* err;
  } table[] = {
      {{"-e", "-l", "3"},
       "quilra-gen: --every-class: too few random characters for one of every class (classes to hold: 4, random "
       "characters: 3); make the passwords longer with -l, or choose fewer classes with -c\n"},
      // The placeholders hold upper case and digits; a literal holds nothing.
      {{"--every-class", "-t", "A1\"a&\"", "--length=5", "--classes", "upper,lower,digits,symbols"},
       "quilra-gen: --every-class: too few random characters for one of every class (classes to hold: 2, random "
       "characters: 1); make the passwords longer with --length, or choose fewer classes with --classes\n"},
  };
  for (const auto& row : table) {
    const ProcessResult r = Gen(row.args);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, row.err);
    EXPECT_EQ(r.out, "");
  }
}

// A number must be plain decimal digits within its range: signs, blanks, a decimal point, hex, an
// empty value and values past the top are refused whole, never cut or wrapped. The message quotes
// the value, gives the range and ends with the try-help line.
TEST(QuilraGen, NumbersOutsideTheirRangeAreUsageErrors) {
  const std::string counts = std::string(" is not a number from 1 to ") + kMaxCount + "\n";
  const std::string lengths = " is not a number from 1 to 1000000\n";
  const struct {
    const char* option;
    const char* value;
    // Refers to one of the two strings above, which outlive the table.
    const std::string& range;
  } table[] = {
      {"-n", "-5", counts},
      {"-n", "-0", counts},
      {"-n", "+5", counts},
      {"-n", "5abc", counts},
      {"-n", "2.9", counts},
      {"-n", " 5", counts},
      {"-n", "5 ", counts},
      {"-n", "", counts},
      {"-n", "0x10", counts},
      {"-n", "9223372036854775808", counts},   // 2^63
      {"-n", "18446744073709551621", counts},  // 2^64 + 5, which wraps to 5
      {"--count", "99999999999999999999", counts},
      {"-l", "4294967303", lengths},  // wraps to 7 in 32 bits
      {"-l", "2147483647", lengths},
      {"-l", "1000001", lengths},
      {"--length", "-1", lengths},
  };
  for (const auto& row : table) {
    // No class: should a number be taken, the refusal answers at once instead
    // of a batch that may not end.
    const ProcessResult r = Gen({row.option, row.value, "-c", ""});
    EXPECT_EQ(r.status, 2) << row.option << ' ' << row.value;
    EXPECT_EQ(r.err, std::string("quilra-gen: ") + row.option + ": '" + row.value + "'" + row.range + kTryHelp);
    EXPECT_EQ(r.out, "");
  }
}

TEST(QuilraGen, ControlCharactersInTextArgumentsAreUsageErrors) {
  // Named by code point, never echoed: they would reach the terminal.
  const struct {
    const char* option;
    const char* value;
    const char* codePoint;
  } table[] = {
      {"-t", "a\nb", "U+000A"},        {"-t", "\x1b[31m", "U+001B"}, {"-x", "\t", "U+0009"},
      {"--exclude", "\x7f", "U+007F"}, {"-t", "A\u0085", "U+0085"},  {"--template", "\u009b2J", "U+009B"},
  };
  // U+0085 and U+009B arrive as two-byte UTF-8 and are refused like the one-byte controls, named
  // by code point only.
  for (const auto& row : table) {
    const ProcessResult r = Gen({row.option, row.value});
    EXPECT_EQ(r.status, 2) << row.codePoint;
    EXPECT_EQ(r.err, std::string("quilra-gen: ") + row.option + ": the control character " + row.codePoint +
                         " is not allowed\n" + kTryHelp);
    EXPECT_EQ(r.out, "");
  }
}

// One password of the largest length, from each source, is printed whole: a million digits and a
// newline, so the first non-digit is the newline at index 1000000.
TEST(QuilraGen, TheLongestPasswordIsMade) {
  for (const auto& source : std::vector<std::vector<std::string>>{{"-r", "system"}, {"--seed", "1"}}) {
    std::vector<std::string> args = source;
    args.insert(args.end(), {"-l", "1000000", "-c", "digits"});
    const ProcessResult r = Gen(args);
    EXPECT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.out.size(), 1000001u) << source[0];
    EXPECT_EQ(r.out.find_first_not_of("0123456789"), 1000000u) << source[0];
  }
}

// Only -r classic without a seed warns, on one line of standard error; a seed, alone or with -r
// classic, and the system source stay silent. rfind from position 0 tests that the text starts
// with the prefix.
TEST(QuilraGen, OnlyTheClassicSourceFromTheClockWarns) {
  const struct {
    std::vector<std::string> args;
    bool warns;
  } table[] = {
      {{}, false},
      {{"-r", "system"}, false},
      {{"--seed", "5"}, false},
      {{"-r", "classic", "--seed", "5"}, false},
      {{"-r", "classic"}, true},
  };
  for (const auto& row : table) {
    std::vector<std::string> args = row.args;
    args.insert(args.end(), {"-n", "3"});
    const ProcessResult r = Gen(args);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(Lines(r.out), 3);
    if (row.warns) {
      EXPECT_EQ(r.err.rfind("quilra-gen: warning: the classic source is predictable", 0), 0u) << r.err;
      EXPECT_EQ(Lines(r.err), 1) << r.err;
    } else {
      EXPECT_EQ(r.err, "");
    }
  }
}

// The strength line follows two passwords, its figure cut after the first decimal, so 16.68 shows
// as 16.6. The first row gives 12 × log2 26 ≈ 56.40. In the second the literal's three characters
// and the date field take four of the eight places, A and 1 two more and the fill the last two:
// log2 26 ≈ 4.70 plus 3 × log2 10 ≈ 9.97 makes about 14.67. The last row shows the 31-bit cap
// beside 20 × log2 65 ≈ 120.45.
TEST(QuilraGen, StrengthLineAfterTheBatch) {
  const struct {
    std::vector<std::string> args;
    std::string err;
  } table[] = {
      {{"-l", "12", "-c", "lower", "-x", ""},
       "quilra-gen: strength of one password: 56.4 bits (system random source)\n"},
      {{"-t", "\"id-\"A%d1", "-l", "8", "-c", "digits", "-x", ""},
       "quilra-gen: strength of one password: 14.6 bits (system random source)\n"},
      // The classic source's characters are not all as likely: 'a' to 'h'
      // come one draw in 32768 more often than the rest.
      {{"--seed", "1", "-l", "3", "-c", "lower", "-x", ""},
       "quilra-gen: strength of one password: 14.0 bits (classic source: one 31-bit seed decides the whole batch, so "
       "the batch together holds at most 31 bits)\n"},
      // Half its characters are digits, and a symbol of the group of three
      // comes one time in six: 16.68 and 12.92 bits.
      {{"--seed", "7", "-l", "4", "-c", "upper,digits"},
       "quilra-gen: strength of one password: 16.6 bits (classic source: one 31-bit seed decides the whole batch, so "
       "the batch together holds at most 31 bits)\n"},
      {{"--seed", "7", "-l", "5", "-c", "symbols", "-x", ""},
       "quilra-gen: strength of one password: 12.9 bits (classic source: one 31-bit seed decides the whole batch, so "
       "the batch together holds at most 31 bits)\n"},
      {{"--seed", "1", "-l", "20"},
       "quilra-gen: strength of one password: 31.0 bits (classic source: one 31-bit seed decides the whole batch, so "
       "the batch together holds at most 31 bits; 120.4 bits with --random system)\n"},
  };
  for (const auto& row : table) {
    std::vector<std::string> args = row.args;
    args.insert(args.end(), {"-n", "2", "--strength"});
    const ProcessResult r = Gen(args);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(Lines(r.out), 2);
    EXPECT_EQ(r.err, row.err);
  }
}

// When every character of a class a password needs is excluded, the run stops with status 2 and no
// try-help line. The class may come only from a template placeholder, as 1 under -c upper or _
// under -c lower, and is named by its -c name.
TEST(QuilraGen, ClassWithEveryCharacterExcludedIsRefused) {
  const struct {
    std::vector<std::string> args;
    const char* name;
  } table[] = {
      {{"-c", "digits", "-x", "0123456789"}, "digits"},
      {{"--seed", "1", "-c", "upper,digits", "-x", "0123456789"}, "digits"},
      {{"-t", "A1", "-c", "upper", "-x", "9876543210"}, "digits"},
      {{"-c", "separators", "-x", "/_|:;"}, "separators"},
      {{"-c", "lower", "-t", "_", "-x", ";:|_/"}, "separators"},
  };
  for (const auto& row : table) {
    const ProcessResult r = Gen(row.args);
    EXPECT_EQ(r.status, 2) << row.args[1];
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, std::string("quilra-gen: every character of the class '") + row.name +
                         "' is excluded (--exclude), so nothing is left to draw from it\n");
  }
}

// Each row excludes all of a class but Z, a, 9, the comma, } or the four other separators; 200
// passwords of 20 must be made from what is left and hold no excluded character, from both
// sources.
TEST(QuilraGen, ExcludedCharactersOfEveryClassNeverCome) {
  const struct {
    const char* classes;
    const char* excluded;
  } table[] = {
      {"upper", "ABCDEFGHIJKLMNOPQRSTUVWXY"},
      {"lower", "bcdefghijklmnopqrstuvwxyz"},
      {"digits", "012345678"},
      {"symbols", "!\"#$%&'*+"},
      {"brackets", "()<>[]{"},
      {"separators", "_"},
  };
  for (const char* source : {"--random=system", "--seed=1"}) {
    for (const auto& row : table) {
      const ProcessResult r = Gen({source, "-n", "200", "-l", "20", "-c", row.classes, "-x", row.excluded});
      EXPECT_EQ(r.status, 0) << source << ' ' << row.classes;
      EXPECT_EQ(Lines(r.out), 200);
      EXPECT_EQ(r.out.find_first_of(row.excluded), std::string::npos) << source << ' ' << row.classes;
    }
  }
}

// Every usage error exits with status 2, prints no password, starts with the program's prefix and
// ends with the try-help line.
TEST(QuilraGen, UsageErrorsGoToStandardError) {
  for (const auto& args : std::vector<std::vector<std::string>>{{"--bogus"},
                                                                {"-n"},
                                                                {"-n", "x"},
                                                                {"-c", "digit"},
                                                                {"--seed", "x"},
                                                                {"-t", "日本"},
                                                                {"--seed", "1", "--random", "system"}}) {
    const ProcessResult r = Gen(args);
    EXPECT_EQ(r.status, 2) << args[0];
    EXPECT_EQ(r.out, "") << args[0];
    EXPECT_EQ(r.err.rfind("quilra-gen: ", 0), 0u) << r.err;
    EXPECT_TRUE(r.err.ends_with(kTryHelp)) << r.err;
  }
  // A printable character outside code page 1250 is echoed in the message, unlike the control
  // characters above.
  EXPECT_NE(Gen({"-t", "日本"}).err.find("日"), std::string::npos);
}

// Under the Czech locale, messages, warnings, the strength line and the help are in Czech, while
// passwords stay UTF-8 as made.
TEST(QuilraGen, MessagesInCzech) {
  SKIP_WITHOUT_CZECH_LOCALE();
  const std::string tryHelp = "quilra-gen: Nápovědu vypíše „quilra-gen --help“.\n";
  const struct {
    std::vector<std::string> args;
    std::string err;
  } table[] = {
      {{"-n", "5abc"}, "quilra-gen: -n: „5abc“ není číslo od 1 do 9223372036854775807\n" + tryHelp},
      {{"--bogus"}, "quilra-gen: neznámá volba „--bogus“\n" + tryHelp},
      {{"-t", "a\nb"}, "quilra-gen: -t: řídicí znak U+000A není dovolen\n" + tryHelp},
      {{"--seed", "1", "-r", "system"},
       "quilra-gen: --seed opakuje dávku klasického zdroje; systémový zdroj žádné semínko nemá (vynechte "
       "--random system)\n" +
           tryHelp},
      // A class is named as the dialog's check box names it.
      {{"-c", "digits", "-x", "0123456789"},
       "quilra-gen: všechny znaky skupiny „Číslice“ jsou vyloučeny (--exclude), takže z ní není co vybírat\n"},
      {{"-t", "a(", "-x", "()[]{}<>"},
       "quilra-gen: všechny znaky skupiny „Závorky“ jsou vyloučeny (--exclude), takže z ní není co vybírat\n"},
      {{"-e", "-l", "2"},
       "quilra-gen: --every-class: příliš málo náhodných znaků na znak z každé skupiny (skupin k pokrytí: 4, náhodných "
       "znaků: 2); prodlužte hesla volbou -l, nebo zvolte méně skupin volbou -c\n"},
      {{"--symbols", "@@"}, "quilra-gen: --symbols: „@“ je v sadě dvakrát\n" + tryHelp},
      {{"--symbols", "@", "--seed", "1"},
       "quilra-gen: --symbols platí jen pro systémový zdroj: klasický zdroj si ponechává svých deset symbolů "
       "(vynechte --seed a --random classic)\n" +
           tryHelp},
  };
  for (const auto& row : table) {
    const ProcessResult r = GenInCzech(row.args);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, row.err);
  }
  // The warning comes before the strength line, both on standard error, and the run still
  // succeeds.
  const ProcessResult classic = GenInCzech({"-r", "classic", "-l", "3", "-c", "lower", "-x", "", "--strength"});
  EXPECT_EQ(classic.status, 0);
  EXPECT_EQ(classic.err,
            "quilra-gen: varování: klasický zdroj je předvídatelný: kdo zhruba odhadne, kdy tato dávka vznikla, "
            "dokáže ji vytvořit znovu (bez --random classic vzniknou hesla, která nikdo nepředpoví)\n"
            "quilra-gen: síla jednoho hesla: 14.0 bitu (klasický zdroj: o celé dávce rozhoduje jediné 31bitové "
            "semínko, takže celá dávka dohromady nese nejvýše 31 bitů)\n");

  // A write failure keeps status 1 and the translated prefix; the system's error text after it is
  // not compared.
  const ProcessResult full = GenInCzech({"-n", "3"}, StdoutTo::kDevFull);
  EXPECT_EQ(full.status, 1);
  EXPECT_EQ(full.err.rfind("quilra-gen: hesla nelze zapsat: ", 0), 0u) << full.err;

  const ProcessResult help = GenInCzech({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out.rfind("Použití: quilra-gen [VOLBA]...\nVypíše hesla, každé na jeden řádek.\n", 0), 0u) << help.out;
  EXPECT_NE(help.out.find("od 1 do 1000000\n"), std::string::npos) << help.out;
  EXPECT_NE(help.out.find("  -r, --random ZDROJ   system (výchozí, nepředvídatelný) nebo classic\n"), std::string::npos)
      << help.out;
  // Passwords stay UTF-8 and untranslated.
  EXPECT_EQ(GenInCzech({"--seed", "1", "-t", "\"Žluť\"", "-l", "1"}).out, "Žluť\n");
}

// The help is compared whole: on standard output, with empty standard error and status 0.
TEST(QuilraGen, HelpAndVersion) {
  const ProcessResult help = Gen({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out,
            "Usage: quilra-gen [OPTION]...\n"
            "Print passwords, one per line.\n"
            "\n"
            "  -n, --count N        how many passwords (default 1), from 1 to\n"
            "                         9223372036854775807\n"
            "  -l, --length N       characters per password (default 7), from 1 to 1000000\n"
            "  -t, --template TEXT  template (default none):\n"
            "                         A upper-case, a lower-case, 1 digit, & symbol,\n"
            "                         ( bracket, _ separator, %d %m %y day, month, year,\n"
            "                         \"text\" copied as it stands, any other character too;\n"
            "                         a date field counts as one character whatever its\n"
            "                         length, and a template is always used whole, so\n"
            "                         passwords may be shorter or longer than -l asks\n"
            "  -x, --exclude CHARS  characters never generated (default O0oYZyz)\n"
            "  -c, --classes LIST   classes for the random fill, comma-separated from\n"
            "                         upper, lower, digits, symbols, brackets, separators\n"
            "                         (default upper,lower,digits,symbols)\n"
            "  -e, --every-class    every password holds a character of each class of -c\n"
            "                         (a placeholder counts for its class, other template\n"
            "                         text for none)\n"
            "      --no-look-alikes never generate the characters easily taken for one\n"
            "                         another either: 0OoDQ1Il|2Zz5Ss6G8B\n"
            "      --symbols SET    draw the symbols from SET (printable ASCII without the\n"
            "                         blank, each once) instead of the ten symbols\n"
            "                         !\"#$%&'*+, (system source only)\n"
            "  -r, --random SOURCE  system (the default, unpredictable) or classic\n"
            "                         (the dialog's sequence: repeatable, so predictable)\n"
            "      --seed N         start the classic sequence from N (0 to 4294967295)\n"
            "                         instead of the clock, to repeat a batch\n"
            "      --strength       print the strength of one password in bits after\n"
            "                         the batch, on standard error\n"
            "  -h, --help           show this help\n"
            "      --version        show the version\n"
            "  --                   end of the options: nothing may follow\n");
  EXPECT_EQ(help.err, "");
  const ProcessResult version = Gen({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "quilra-gen 3.01\n");
}

// Standard output on /dev/full makes the writes fail with ENOSPC, and the run ends with status 1
// and one line giving the system's text for that error.
TEST(QuilraGen, WriteFailuresAreReported) {
  for (const char* count : {"1", "200000"}) {  // at the final flush, and mid-batch
    const ProcessResult r = Gen({"-n", count}, StdoutTo::kDevFull);
    EXPECT_EQ(r.status, 1) << count;
    EXPECT_EQ(r.err, "quilra-gen: cannot write the passwords: No space left on device\n");
  }
}

// With the reading end closed, the run is ended by SIGPIPE with nothing on standard error, even
// for the largest count.
TEST(QuilraGen, AClosedPipeEndsItSilently) {
  for (const char* count : {"1", "200000", kMaxCount}) {
    const ProcessResult r = Gen({"-n", count}, StdoutTo::kClosedPipe);
    EXPECT_EQ(r.signal, SIGPIPE) << count << ": status " << r.status;
    EXPECT_EQ(r.err, "") << count;
  }
}

TEST(QuilraGen, ALongBatchLeavesNoCoreAndStopsWhenTheReaderGoes) {
  // The kernel gives the files in /proc/PID of a process that is not
  // dumpable to root; to see that, the program runs as someone else.
  const bool root = getuid() == 0;
  // When the test runs as root, a copy of the program runnable by kNobody is asked for in the
  // scratch folder; an empty path skips the test.
  ScratchFolder folder;
  std::string program = QUILRA_GEN_PATH;
  if (root) program = ProgramRunnableBy(kNobody, program, folder.Path());
  if (program.empty()) GTEST_SKIP() << "user " << kNobody << " cannot run " << QUILRA_GEN_PATH;

  // The largest count would not end by itself; the process runs as kNobody only when the test is
  // root.
  RunningProcess gen(program, {"-n", kMaxCount}, root ? kNobody : static_cast<uid_t>(-1));
  // Once a password has come out, start-up is over; the full pipe then holds
  // the program in its next write.
  EXPECT_EQ(gen.ReadLine().size(), 7u);

  // The core file limits read for the running process must be "0 0".
  EXPECT_EQ(CoreFileLimits(gen.Pid()), "0 0");

  const std::string status = "/proc/" + std::to_string(gen.Pid()) + "/status";
  // The Uid line shows the process runs as the intended user, so the root ownership checked next
  // comes from its not being dumpable.
  EXPECT_NE(ProcFile(gen.Pid(), "status").find("\nUid:\t" + std::to_string(root ? kNobody : getuid())),
            std::string::npos);
  struct stat entry {};
  ASSERT_EQ(stat(status.c_str(), &entry), 0);
  EXPECT_EQ(entry.st_uid, 0u) << "the process is dumpable";

  // Closing the reading end makes the blocked write fail, so the run must end by SIGPIPE with
  // nothing on standard error.
  gen.StopReading();
  const ProcessResult r = gen.Wait(60);
  EXPECT_EQ(r.signal, SIGPIPE) << "status " << r.status;
  EXPECT_EQ(r.err, "");
}

TEST(QuilraGen, MemoryStaysFlatWithTheCount) {
  // Three million passwords of 12 characters would take tens of megabytes if
  // kept; compared with a single password, so that sanitizer overhead cancels.
  for (const char* source : {"--random=system", "--seed=1"}) {
    // Output goes to /dev/null so that written data is not kept anywhere; the peak difference must
    // stay under 4 × 1024 kB.
    const ProcessResult one = Gen({source, "-n", "1", "-l", "12"}, StdoutTo::kDevNull);
    const ProcessResult many = Gen({source, "-n", "3000000", "-l", "12"}, StdoutTo::kDevNull);
    EXPECT_EQ(many.status, 0);
    EXPECT_LT(many.peakKilobytes - one.peakKilobytes, 4 * 1024)
        << source << ": " << one.peakKilobytes << " kB for one password, " << many.peakKilobytes
        << " kB for three million";
  }
}

// The system's random source failing under quilra-gen (getrandom preloaded
// from tests/support/GetrandomPreload.cpp): said, with status 1 and no
// password, not even those made before the failure.
TEST(QuilraGen, AFailingRandomSourceIsSaidAndPrintsNothing) {
  // Keeps any ASAN_OPTIONS already set and appends the link-order switch after a colon.
  const char* asan = std::getenv("ASAN_OPTIONS");
  // The preloaded library comes before the sanitizers' runtime, which asks
  // to be first.
  const std::string sanitizer =
      std::string("ASAN_OPTIONS=") + (asan ? std::string(asan) + ":" : "") + "verify_asan_link_order=0";
  const struct {
    int error;  // 0: no byte
    int after;  // calls the system answers first
    const char* count;
    const char* says;
  } table[] = {
      {ENOSYS, 0, "1", "Function not implemented"},
      {EPERM, 0, "3", "Operation not permitted"},
      {0, 0, "1", "No data available"},
      // Hundreds of passwords made from the first block, held by the writer.
      {EIO, 1, "5000", "Input/output error"},
  };
  for (const auto& row : table) {
    // LD_PRELOAD installs the failing getrandom, and the two variables carry the row's error and
    // the number of calls answered first.
    const std::vector<std::string> environment = {
        std::string("LD_PRELOAD=") + QUILRA_GETRANDOM_PRELOAD, "QUILRA_GETRANDOM_FAILS=" + std::to_string(row.error),
        "QUILRA_GETRANDOM_FAILS_AFTER=" + std::to_string(row.after), sanitizer};
    const ProcessResult r = Gen({"-n", row.count, "-l", "20"}, StdoutTo::kCapture, "C", environment);
    EXPECT_EQ(r.status, 1) << row.says;
    EXPECT_EQ(r.out, "") << row.says;
    // The message is the fixed prefix and the system's text for the error; in the last row the
    // passwords already made from the first block are not printed either.
    EXPECT_EQ(r.err, std::string("quilra-gen: cannot make the passwords: the system's random source failed: ") +
                         row.says + "\n");
    // The classic source needs no random bytes.
    EXPECT_EQ(Gen({"--seed", "1", "-n", "1", "-l", "3", "-c", "lower"}, StdoutTo::kCapture, "C", environment).out,
              "fxi\n");
  }
}
