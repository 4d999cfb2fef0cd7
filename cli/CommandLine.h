#pragma once
// quilra-gen's arguments, read into the option set the dialog would hold.
#include <array>
#include <optional>
#include <string>

#include "generator/CharacterClass.h"
#include "platform/WinTypes.h"
#include "platform/text/CString.h"

struct GenCommand {
  enum class Action { kGenerate, kHelp, kVersion };
  Action action = Action::kGenerate;
  // As the dialog's number fields read them: unsigned, "%u" rules.
  UINT nCount = 1;
  UINT nLength = 7;
  CString strTemplate;
  CString strExcluded = "O0oYZyz";
  std::array<BOOL, quilra::kClassCount> classes{TRUE, TRUE, TRUE, TRUE, FALSE, FALSE};
  std::optional<DWORD> seed;  // none: seeded from the clock
};

// Reads argv (UTF-8) into command. Returns false with a one-line reason
// (UTF-8) in error when an argument is not understood.
bool ParseCommandLine(int argc, const char* const* argv, GenCommand& command, std::string& error);

// The --help text.
const char* UsageText();
