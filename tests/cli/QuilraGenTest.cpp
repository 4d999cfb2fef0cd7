// quilra-gen run as a process: what it prints, where, and how it ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "RunProcess.h"

namespace {

ProcessResult Gen(const std::vector<std::string>& args, StdoutTo target = StdoutTo::kCapture) {
  return RunProcess(QUILRA_GEN_PATH, args, target);
}

int Lines(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

}  // namespace

TEST(QuilraGen, WorkedExamples) {
  const struct {
    std::vector<std::string> args;
    const char* out;
  } table[] = {
      {{"--seed", "1", "-n", "1", "-l", "3", "-c", "lower"}, "fxi\n"},
      {{"--seed", "1", "-t", "A1", "-l", "2", "-c", "upper,lower,digits,symbols,brackets,separators"}, "P7\n"},
      {{"--seed", "1", "-t", "\"x\"A", "-l", "5", "-c", "digits"}, "xP573\n"},
      // Code page 1250 text leaves as UTF-8.
      {{"--seed", "1", "-t", "\"Žluť\"%x", "-l", "1", "-n", "2"}, "Žluť\nŽluť\n"},
  };
  for (const auto& row : table) {
    const ProcessResult r = Gen(row.args);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, row.out);
    EXPECT_EQ(r.err, "");
  }
}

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
  EXPECT_NE(open.out.find_first_of("O0oYZyz"), std::string::npos);
  // Without --seed the clock seeds each run.
  EXPECT_EQ(Lines(Gen({"-n", "3", "-l", "20"}).out), 3);
}

TEST(QuilraGen, RefusalsOfTheGenerateCommand) {
  const std::string noClass = "Pro generování hesla je třeba vybrat alespoň jeden typ\n";
  const std::string noCount = "Zadejte počet hesel pro vygenerování\n";
  const std::string noLength = "Zadejte počet znaků, pro vygenerování hesla\n";
  const struct {
    std::vector<std::string> args;
    const std::string& err;
  } table[] = {
      {{"-c", "", "-n", "0", "-l", "0"}, noClass},
      {{"-n", "0", "-l", "0"}, noCount},
      {{"-n", "-0"}, noCount},
      {{"-n", "4294967296", "-l", "0"}, noCount},  // wraps to 0
      {{"-l", "0"}, noLength},
  };
  for (const auto& row : table) {
    const ProcessResult r = Gen(row.args);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, row.err);
    EXPECT_EQ(r.out, "");
  }
}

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

TEST(QuilraGen, StrengthLineAfterTheBatch) {
  const struct {
    std::vector<std::string> args;
    std::string err;
  } table[] = {
      {{"-l", "12", "-c", "lower", "-x", ""},
       "quilra-gen: strength of one password: 56.4 bits (system random source)\n"},
      {{"-t", "\"id-\"A%d1", "-l", "8", "-c", "digits", "-x", ""},
       "quilra-gen: strength of one password: 14.6 bits (system random source)\n"},
      {{"--seed", "1", "-l", "3", "-c", "lower", "-x", ""},
       "quilra-gen: strength of one password: 14.1 bits (classic source: one 31-bit seed decides the whole batch, so "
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

TEST(QuilraGen, ClassWithEveryCharacterExcludedIsRefused) {
  for (const auto& args : std::vector<std::vector<std::string>>{
           {"-c", "digits", "-x", "0123456789"},
           {"--seed", "1", "-c", "upper,digits", "-x", "0123456789"},
           {"-t", "A1", "-c", "upper", "-x", "9876543210"},
       }) {
    const ProcessResult r = Gen(args);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err,
              "quilra-gen: every character of the class 'digits' is excluded (--exclude), so nothing is left "
              "to draw from it\n");
  }
}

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
  }
  EXPECT_NE(Gen({"-t", "日本"}).err.find("日"), std::string::npos);
}

TEST(QuilraGen, HelpAndVersion) {
  const ProcessResult help = Gen({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out,
            "Usage: quilra-gen [OPTION]...\n"
            "Print passwords, one per line.\n"
            "\n"
            "  -n, --count N        how many passwords (default 1)\n"
            "  -l, --length N       characters per password (default 7)\n"
            "  -t, --template TEXT  template (default none):\n"
            "                         A upper-case, a lower-case, 1 digit, & symbol,\n"
            "                         ( bracket, _ separator, %d %m %y day, month, year,\n"
            "                         \"text\" copied as it stands, any other character too\n"
            "  -x, --exclude CHARS  characters never generated (default O0oYZyz)\n"
            "  -c, --classes LIST   classes for the random fill, comma-separated from\n"
            "                         upper, lower, digits, symbols, brackets, separators\n"
            "                         (default upper,lower,digits,symbols)\n"
            "  -r, --random SOURCE  system (the default, unpredictable) or classic\n"
            "                         (the dialog's sequence: repeatable, so predictable)\n"
            "      --seed N         start the classic sequence from N (0 to 4294967295)\n"
            "                         instead of the clock, to repeat a batch\n"
            "      --strength       print the strength of one password in bits after\n"
            "                         the batch, on standard error\n"
            "  -h, --help           show this help\n"
            "      --version        show the version\n");
  EXPECT_EQ(help.err, "");
  const ProcessResult version = Gen({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "3.01\n");
}

TEST(QuilraGen, CountsBeyondTheSignedRangeMakeOnePassword) {
  for (const char* count : {"2147483648", "-1", "4294967295"}) {
    const ProcessResult r = Gen({"--seed", "1", "-n", count, "-l", "3", "-c", "lower"});
    EXPECT_EQ(r.status, 0) << count;
    EXPECT_EQ(r.out, "fxi\n") << count;
  }
}

TEST(QuilraGen, WriteFailuresAreReported) {
  for (const StdoutTo target : {StdoutTo::kDevFull, StdoutTo::kClosedPipe}) {
    for (const char* count : {"1", "200000"}) {  // at the final flush, and mid-batch
      const ProcessResult r = Gen({"-n", count}, target);
      EXPECT_NE(r.status, 0) << count;
      EXPECT_NE(r.err.find("cannot write"), std::string::npos) << r.err;
    }
  }
}

TEST(QuilraGen, MemoryStaysFlatWithTheCount) {
  // Three million passwords of 12 characters would take tens of megabytes if
  // kept; compared with a single password, so that sanitizer overhead cancels.
  const ProcessResult one = Gen({"--seed", "1", "-n", "1", "-l", "12"}, StdoutTo::kDevNull);
  const ProcessResult many = Gen({"--seed", "1", "-n", "3000000", "-l", "12"}, StdoutTo::kDevNull);
  EXPECT_EQ(many.status, 0);
  EXPECT_LT(many.peakKilobytes - one.peakKilobytes, 4 * 1024)
      << one.peakKilobytes << " kB for one password, " << many.peakKilobytes << " kB for three million";
}
