#pragma once
// quilra-gen's arguments, read into the option set the dialog would hold.
#include <optional>
#include <string>
#include <string_view>

#include "generator/BatchOptions.h"
#include "platform/WinTypes.h"

struct GenCommand {
  // The source is the system's unless --random classic or --seed ask for
  // the classic sequence.
  GenCommand() { options.source = RandomSource::kSystem; }

  enum class Action { kGenerate, kHelp, kVersion };
  Action action = Action::kGenerate;
  BatchOptions options;
  std::optional<DWORD> seed;  // classic only; none: seeded from the clock
  bool strength = false;      // --strength: report one password's bits
};

// Reads argv (UTF-8) into command. Returns false with a one-line reason
// (UTF-8) in error when an argument is not understood.
bool ParseCommandLine(int argc, const char* const* argv, GenCommand& command, std::string& error);

// The name --classes knows class cls (1 to 6) by.
std::string_view ClassName(int cls);

// The --help text.
const std::string& UsageText();
