#pragma once
// quilra-gen's arguments, read into the option set the dialog would hold.
#include <optional>
#include <string>

#include "generator/BatchOptions.h"
#include "platform/WinTypes.h"

struct GenCommand {
  enum class Action { kGenerate, kHelp, kVersion };
  Action action = Action::kGenerate;
  BatchOptions options;
  std::optional<DWORD> seed;  // none: seeded from the clock
};

// Reads argv (UTF-8) into command. Returns false with a one-line reason
// (UTF-8) in error when an argument is not understood.
bool ParseCommandLine(int argc, const char* const* argv, GenCommand& command, std::string& error);

// The --help text.
const std::string& UsageText();
