// quilra-gen: the password generator from a terminal.
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>

#include "QuilraVersion.h"  // made by CMake
#include "cli/CommandLine.h"
#include "cli/CoreDumps.h"
#include "cli/LineWriter.h"
#include "cli/Messages.h"
#include "generator/GenerateOptionCheck.h"
#include "generator/PasswordGenerator.h"
#include "generator/RandomState.h"

using cli::Format;
using cli::Say;
using cli::Tr;

namespace {

constexpr int kFailedUsage = 2;
constexpr int kFailedWrite = 1;

int Refuse(const std::string& reason) {
  Say(stderr, reason);
  Say(stderr, Tr("Try 'quilra-gen --help'."));
  return kFailedUsage;
}

int WriteFailed(int error) {
  Say(stderr, Format(Tr("cannot write the passwords: %s"), std::strerror(error)));
  return kFailedWrite;
}

// The dialog's three refusals, in English; the Czech catalog gives back the
// dialog's own texts.
const char* RefusalMessage(GenerateRefusal refusal) {
  switch (refusal) {
    case GenerateRefusal::kNone: break;
    case GenerateRefusal::kNoClass: return Tr("Choose at least one type to generate a password");
    case GenerateRefusal::kNoCount: return Tr("Enter the number of passwords to generate");
    case GenerateRefusal::kNoLength: return Tr("Enter the number of characters to generate a password");
  }
  return "";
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
  cli::SetUpMessages();
  // LineWriter buffers already; stdio's own buffer would be one more copy of
  // the passwords, out of reach of the wiping.
  std::setvbuf(stdout, nullptr, _IONBF, 0);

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

  const GenerateRefusal refusal = FindGenerateRefusal(command.options);
  if (refusal != GenerateRefusal::kNone) {
    Say(stderr, RefusalMessage(refusal));
    return kFailedUsage;
  }

  CPasswordGenerator generator;
  if (command.seed) SetRandomState(*command.seed);
  else generator.SeedFromClock(quilra::kGenerateSeedAddend);

  generator.Stream(command.options, [&](std::string_view password) { return writer.WriteLine(password); });
  if (!writer.Flush() || std::fclose(stdout) != 0) return WriteFailed(writer.Error() ? writer.Error() : errno);
  return 0;
}
