// quilra-gen: the password generator from a terminal.
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>

#include "cli/CommandLine.h"
#include "cli/LineWriter.h"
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

  CPasswordGenerator generator;
  if (command.seed) SetRandomState(*command.seed);
  else generator.SeedFromClock(quilra::kGenerateSeedAddend);

  generator.Stream(command.options, [&](std::string_view password) { return writer.WriteLine(password); });
  if (!writer.Flush() || std::fclose(stdout) != 0) return WriteFailed(writer.Error() ? writer.Error() : errno);
  return 0;
}
