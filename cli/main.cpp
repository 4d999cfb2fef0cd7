// quilra-gen: the password generator from a terminal.
#include <bit>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>

#include "QuilraVersion.h"  // made by CMake
#include "cli/CommandLine.h"
#include "cli/LineWriter.h"
#include "cli/Messages.h"
#include "generator/BatchStrength.h"
#include "generator/EmptiedClass.h"
#include "generator/GenerateRefusal.h"
#include "generator/PasswordGenerator.h"
#include "generator/PasswordRecipe.h"
#include "generator/RandomState.h"
#include "platform/process/CoreDumps.h"

using quilra::cli::Format;
using quilra::cli::Say;
using quilra::cli::Tr;

namespace {

constexpr int kFailedUsage = 2;
constexpr int kFailedWrite = 1;
constexpr int kFailedSource = 1;

int Refuse(const std::string& reason) {
  Say(stderr, reason);
  Say(stderr, Tr("Try 'quilra-gen --help'."));
  return kFailedUsage;
}

int WriteFailed(int error) {
  Say(stderr, Format(Tr("cannot write the passwords: %s"), std::strerror(error)));
  return kFailedWrite;
}

// The dialog's three refusals, in English, the Czech catalog giving back
// the dialog's own texts; and that of --every-class, which says by how much.
// Each named by the option it is about.
std::string RefusalMessage(quilra::GenerateRefusal refusal, const quilra::GenCommand& command) {
  switch (refusal) {
    case quilra::GenerateRefusal::kNone: break;
    case quilra::GenerateRefusal::kNoClass:
      return command.classesOption + ": " + Tr("Choose at least one type to generate a password");
    case quilra::GenerateRefusal::kNoCount:
      return command.countOption + ": " + Tr("Enter the number of passwords to generate");
    case quilra::GenerateRefusal::kNoLength:
      return command.lengthOption + ": " + Tr("Enter the number of characters to generate a password");
    case quilra::GenerateRefusal::kClassesDontFit: {
      const quilra::PasswordRecipe recipe(command.options);
      return "--every-class: " +
             Format(Tr("too few random characters for one of every class (classes to hold: %s, random "
                       "characters: %s); make the passwords longer with %s, or choose fewer classes with %s"),
                    std::to_string(std::popcount(recipe.ClassesToFill())).c_str(),
                    std::to_string(recipe.FillCount()).c_str(), command.lengthOption.c_str(),
                    command.classesOption.c_str());
    }
  }
  return "";
}

// Rounded down to a tenth, so that the figure never claims more than there
// is; the small allowance keeps 9 from showing as 8.9.
std::string Bits(double bits) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", std::floor(bits * 10 + 1e-9) / 10);
  return text;
}

std::string StrengthLine(const quilra::PasswordStrength& strength, quilra::RandomSource source) {
  const std::string bits = Bits(strength.bits);
  if (source == quilra::RandomSource::kSystem)
    return Format(Tr("strength of one password: %s bits (system random source)"), bits.c_str());
  const std::string seedBits = std::to_string(static_cast<int>(quilra::kClassicSeedBits));
  if (!strength.seedBound)
    return Format(Tr("strength of one password: %s bits (classic source: one %s-bit seed decides the whole batch, "
                     "so the batch together holds at most %s bits)"),
                  bits.c_str(), seedBits.c_str(), seedBits.c_str());
  return Format(Tr("strength of one password: %s bits (classic source: one %s-bit seed decides the whole batch, "
                   "so the batch together holds at most %s bits; %s bits with --random system)"),
                bits.c_str(), seedBits.c_str(), seedBits.c_str(), Bits(strength.positionBits).c_str());
}

// A reader that goes away (quilra-gen | head -1) ends the program at once and
// without a word, as it does the standard tools: even when the caller left
// SIGPIPE ignored or blocked.
void DieOnClosedPipe() {
  std::signal(SIGPIPE, SIG_DFL);
  sigset_t pipe;
  sigemptyset(&pipe);
  sigaddset(&pipe, SIGPIPE);
  sigprocmask(SIG_UNBLOCK, &pipe, nullptr);
}

}  // namespace

int main(int argc, char** argv) {
  DisableCoreDumps();
  DieOnClosedPipe();
  quilra::cli::SetUpMessages();
  // LineWriter buffers already; stdio's own buffer would be one more copy of
  // the passwords, out of reach of the wiping.
  std::setvbuf(stdout, nullptr, _IONBF, 0);

  quilra::GenCommand command;
  std::string error;
  if (!quilra::ParseCommandLine(argc, argv, command, error)) return Refuse(error);

  quilra::LineWriter writer(stdout);
  if (command.action != quilra::GenCommand::Action::kGenerate) {
    const std::string text = command.action == quilra::GenCommand::Action::kHelp
                                 ? quilra::UsageText()
                                 : "quilra-gen " + std::string(quilra::kVersion) + "\n";
    if (std::fputs(text.c_str(), stdout) < 0 || !writer.Flush()) return WriteFailed(errno ? errno : EIO);
    return 0;
  }

  const quilra::GenerateRefusal refusal = quilra::FindGenerateRefusal(command.options);
  if (refusal != quilra::GenerateRefusal::kNone) {
    Say(stderr, RefusalMessage(refusal, command));
    return kFailedUsage;
  }
  if (const int cls = quilra::FindEmptiedClass(command.options)) {
    Say(stderr, Format(Tr("every character of the class '%s' is excluded (--exclude), so nothing is left to draw "
                          "from it"),
                       quilra::ClassTitle(cls)));
    return kFailedUsage;
  }

  CPasswordGenerator generator;
  if (command.seed) {
    quilra::SetRandomState(*command.seed);
  } else if (command.options.source == quilra::RandomSource::kClassic) {
    generator.SeedFromClock(quilra::kGenerateSeedAddend);
    Say(stderr, Tr("warning: the classic source is predictable: anyone who can guess roughly when this batch was "
                   "made can make it again (leave out --random classic for passwords nobody can predict)"));
  }

  const int sourceError =
      generator.Stream(command.options, [&](std::string_view password) { return writer.WriteLine(password); });
  if (sourceError != 0) {
    // What the writer still holds stays unwritten: the batch failed.
    Say(stderr,
        Format(Tr("cannot make the passwords: the system's random source failed: %s"), std::strerror(sourceError)));
    return kFailedSource;
  }
  if (!writer.Flush() || std::fclose(stdout) != 0) return WriteFailed(writer.Error() ? writer.Error() : errno);
  if (command.strength) Say(stderr, StrengthLine(quilra::StrengthOf(command.options), command.options.source));
  return 0;
}
