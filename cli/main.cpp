// quilra-gen: the password generator from a terminal.
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>

#include "cli/CommandLine.h"
#include "cli/LineWriter.h"
#include "cli/SourceMessages.h"
#include "generator/BatchStrength.h"
#include "generator/EmptiedClass.h"
#include "generator/GenerateOptionCheck.h"
#include "generator/PasswordGenerator.h"
#include "generator/RandomState.h"

#include "QuilraVersion.h"  // made by CMake

namespace {

constexpr int kFailedUsage = 2;
constexpr int kFailedWrite = 1;

int Refuse(const std::string& reason) {
  std::fprintf(stderr, "quilra-gen: %s\nTry 'quilra-gen --help'.\n", reason.c_str());
  return kFailedUsage;
}

// One line on standard error in the program's name.
void Tell(const std::string& message) { std::fprintf(stderr, "quilra-gen: %s\n", message.c_str()); }

int WriteFailed(int error) {
  std::fprintf(stderr, "quilra-gen: cannot write the passwords: %s\n", std::strerror(error));
  return kFailedWrite;
}

}  // namespace

int main(int argc, char** argv) {
  // A closed pipe must be reported, not end the process silently.
  std::signal(SIGPIPE, SIG_IGN);

  GenCommand command;
  std::string error;
  if (!ParseCommandLine(argc, argv, command, error)) return Refuse(error);

  LineWriter writer(stdout);
  if (command.action != GenCommand::Action::kGenerate) {
    const std::string text =
        command.action == GenCommand::Action::kHelp ? UsageText() : std::string(quilra::kVersion) + "\n";
    if (std::fputs(text.c_str(), stdout) < 0 || !writer.Flush()) return WriteFailed(errno ? errno : EIO);
    return 0;
  }

  const CString refusal = CheckGenerateOptions(command.options);
  if (!refusal.IsEmpty()) {
    std::fprintf(stderr, "%s\n", refusal.ToUtf8().c_str());
    return kFailedUsage;
  }
  if (const int cls = quilra::FindEmptiedClass(command.options)) {
    Tell(source_messages::EmptiedClass(ClassName(cls)));
    return kFailedUsage;
  }

  const bool classic = command.options.source == RandomSource::kClassic;
  CPasswordGenerator generator;
  if (command.seed) SetRandomState(*command.seed);
  else if (classic) generator.SeedFromClock(quilra::kGenerateSeedAddend);
  if (classic && !command.seed) Tell(source_messages::PredictableBatch());

  generator.Stream(command.options, [&](std::string_view password) { return writer.WriteLine(password); });
  if (!writer.Flush() || std::fclose(stdout) != 0) return WriteFailed(writer.Error() ? writer.Error() : errno);
  if (command.strength) Tell(source_messages::Strength(quilra::StrengthOf(command.options), command.options.source));
  return 0;
}
