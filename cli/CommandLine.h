#pragma once
// quilra-gen's arguments, read into the option set the dialog would hold.
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "generator/BatchOptions.h"
#include "platform/WinTypes.h"

namespace quilra {

struct GenCommand {
  // The source is the system's unless --random classic or --seed ask for
  // the classic sequence.
  GenCommand() { options.source = kQuilraGenSource; }

  enum class Action { kGenerate, kHelp, kVersion };
  Action action = Action::kGenerate;
  BatchOptions options;
  std::optional<DWORD> seed;  // classic only; none: seeded from the clock
  bool strength = false;      // --strength: report one password's bits
  // The options a refusal may be about, as written, to name them.
  std::string countOption = "-n";
  std::string lengthOption = "-l";
  std::string classesOption = "-c";
  std::string symbolsOption = "--symbols";
};

namespace cli {
// The passwords are streamed, so any count the option set holds will do.
inline constexpr std::int64_t kMaxCount = std::numeric_limits<std::int64_t>::max();
// One password is held whole, and its line up to three times over in UTF-8:
// a few megabytes at most.
inline constexpr int kMaxLength = 1'000'000;
}  // namespace cli

// Reads argv (UTF-8) into command. Returns false with a one-line reason
// (in the user's language, without the program's name) in error when an
// argument is not understood. "--" ends the options; no argument may follow
// it. A count or length of 0 is read as such and left to
// FindGenerateRefusal.
bool ParseCommandLine(int argc, const char* const* argv, GenCommand& command, std::string& error);

// The --help text, in the user's language.
std::string UsageText();

// A class as a message names it: by its --classes word in English, by the
// dialog's check box in Czech.
const char* ClassTitle(int cls);

}  // namespace quilra
