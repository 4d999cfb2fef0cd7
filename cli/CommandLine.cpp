#include "cli/CommandLine.h"

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "cli/SourceMessages.h"
#include "platform/text/Codepage1250.h"
#include "platform/text/ScanUnsigned.h"

namespace {

constexpr std::string_view kClassNames[quilra::kClassCount] = {"upper", "lower", "digits", "symbols", "brackets", "separators"};

// Arguments arrive as UTF-8; the generator works in code page 1250.
bool ToCodePage(std::string_view option, std::string_view utf8, CString& out, std::string& error) {
  std::string bytes;
  cp1250::ConversionError where;
  if (cp1250::Utf8ToCp1250(utf8, bytes, &where)) {
    out = CString(std::move(bytes));
    return true;
  }
  error = std::string(option) + ": ";
  if (where.character == cp1250::kNoCharacter) {
    error += "invalid UTF-8 at byte " + std::to_string(where.offset + 1);
  } else {
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(where.character));
    std::string glyph;
    cp1250::AppendUtf8(glyph, where.character);
    error += "the character '" + glyph + "' (" + code + ") is not in code page 1250";
  }
  return false;
}

// As the dialog reads its unsigned number fields ("%u" rules), handed on as
// the signed number the generator takes.
std::optional<int> ReadFieldNumber(std::string_view option, const std::string& text, std::string& error) {
  UINT value = 0;
  if (ScanUnsigned(text.c_str(), &value)) return static_cast<int>(value);
  error = std::string(option) + ": '" + text + "' is not a number";
  return std::nullopt;
}

bool ReadSeed(const std::string& text, DWORD& out, std::string& error) {
  std::uint64_t value = 0;
  bool ok = !text.empty();
  for (const char ch : text) {
    ok = ok && ch >= '0' && ch <= '9' && value <= 0xFFFFFFFFu;
    if (ok) value = value * 10 + static_cast<unsigned>(ch - '0');
  }
  if (ok && value <= 0xFFFFFFFFu) {
    out = static_cast<DWORD>(value);
    return true;
  }
  error = "--seed: '" + text + "' is not a number from 0 to 4294967295";
  return false;
}

bool ReadClasses(const std::string& text, std::array<BOOL, quilra::kClassCount>& classes, std::string& error) {
  classes.fill(FALSE);
  if (text.empty()) return true;
  std::string_view rest = text;
  for (;;) {
    const std::size_t comma = rest.find(',');
    const std::string_view name = rest.substr(0, comma);
    bool known = false;
    for (int i = 0; i < quilra::kClassCount; ++i) {
      if (name == kClassNames[i]) {
        classes[static_cast<std::size_t>(i)] = TRUE;
        known = true;
      }
    }
    if (!known) {
      error = "--classes: unknown class '" + std::string(name) +
              "' (use upper, lower, digits, symbols, brackets, separators)";
      return false;
    }
    if (comma == std::string_view::npos) return true;
    rest.remove_prefix(comma + 1);
  }
}

bool ReadSource(const std::string& text, RandomSource& out, std::string& error) {
  if (text == "system") out = RandomSource::kSystem;
  else if (text == "classic") out = RandomSource::kClassic;
  else error = source_messages::UnknownSource(text);
  return error.empty();
}

std::string DefaultClassList() {
  std::string list;
  for (int i = 0; i < quilra::kClassCount; ++i) {
    if (!quilra::kDefaultClasses[static_cast<std::size_t>(i)]) continue;
    if (!list.empty()) list += ',';
    list += kClassNames[i];
  }
  return list;
}

struct OptionName {
  char shortName;
  std::string_view longName;
  bool takesValue;
};
constexpr OptionName kOptions[] = {
    {'n', "count", true},   {'l', "length", true}, {'t', "template", true}, {'x', "exclude", true},
    {'c', "classes", true}, {'r', "random", true}, {0, "seed", true},       {0, "strength", false},
    {'h', "help", false},   {0, "version", false},
};

}  // namespace

bool ParseCommandLine(int argc, const char* const* argv, GenCommand& command, std::string& error) {
  BatchOptions& options = command.options;
  std::optional<RandomSource> asked;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const OptionName* option = nullptr;
    std::optional<std::string> value;
    if (arg.size() > 2 && arg.substr(0, 2) == "--") {
      const std::string_view body = arg.substr(2);
      const std::size_t equals = body.find('=');
      const std::string_view name = body.substr(0, equals);
      for (const OptionName& o : kOptions)
        if (o.longName == name) option = &o;
      if (option && equals != std::string_view::npos) {
        if (!option->takesValue) {
          error = "option '--" + std::string(name) + "' takes no value";
          return false;
        }
        value = std::string(body.substr(equals + 1));
      }
    } else if (arg.size() >= 2 && arg[0] == '-' && arg[1] != '-') {
      for (const OptionName& o : kOptions)
        if (o.shortName == arg[1]) option = &o;
      if (option && arg.size() > 2) {
        if (!option->takesValue) option = nullptr;
        else value = std::string(arg.substr(2));
      }
    } else {
      error = "unexpected argument '" + std::string(arg) + "'";
      return false;
    }
    if (!option) {
      error = "unknown option '" + std::string(arg) + "'";
      return false;
    }
    if (option->takesValue && !value) {
      if (i + 1 >= argc) {
        error = "option '" + std::string(arg) + "' needs a value";
        return false;
      }
      value = argv[++i];
    }

    const std::string dashed = "--" + std::string(option->longName);
    if (option->longName == "help") {
      command.action = GenCommand::Action::kHelp;
      return true;
    } else if (option->longName == "version") {
      command.action = GenCommand::Action::kVersion;
    } else if (option->longName == "count") {
      const std::optional<int> count = ReadFieldNumber(dashed, *value, error);
      if (!count) return false;
      options.nCount = *count;
    } else if (option->longName == "length") {
      const std::optional<int> length = ReadFieldNumber(dashed, *value, error);
      if (!length) return false;
      options.nLength = *length;
    } else if (option->longName == "template") {
      if (!ToCodePage(dashed, *value, options.strTemplate, error)) return false;
    } else if (option->longName == "exclude") {
      if (!ToCodePage(dashed, *value, options.strExcluded, error)) return false;
    } else if (option->longName == "classes") {
      if (!ReadClasses(*value, options.classes, error)) return false;
    } else if (option->longName == "seed") {
      DWORD seed = 0;
      if (!ReadSeed(*value, seed, error)) return false;
      command.seed = seed;
    } else if (option->longName == "random") {
      RandomSource source{};
      if (!ReadSource(*value, source, error)) return false;
      asked = source;
    } else if (option->longName == "strength") {
      command.strength = true;
    }
  }
  // A seed only means something to the classic sequence, so it chooses it.
  if (command.seed && asked == RandomSource::kSystem) {
    error = source_messages::SeedWithSystemSource();
    return false;
  }
  if (command.seed || asked == RandomSource::kClassic) options.source = RandomSource::kClassic;
  return true;
}

std::string_view ClassName(int cls) { return kClassNames[cls - quilra::kFirstClass]; }

const std::string& UsageText() {
  static const std::string text =
      "Usage: quilra-gen [OPTION]...\n"
      "Print passwords, one per line.\n"
      "\n"
      "  -n, --count N        how many passwords (default " + std::to_string(quilra::kDefaultCount) + ")\n"
      "  -l, --length N       characters per password (default " + std::to_string(quilra::kDefaultLength) + ")\n"
      "  -t, --template TEXT  template (default none):\n"
      "                         A upper-case, a lower-case, 1 digit, & symbol,\n"
      "                         ( bracket, _ separator, %d %m %y day, month, year,\n"
      "                         \"text\" copied as it stands, any other character too\n"
      "  -x, --exclude CHARS  characters never generated (default " + quilra::kDefaultExcluded + ")\n"
      "  -c, --classes LIST   classes for the random fill, comma-separated from\n"
      "                         upper, lower, digits, symbols, brackets, separators\n"
      "                         (default " + DefaultClassList() + ")\n"
      "  -r, --random SOURCE  system (the default, unpredictable) or classic\n"
      "                         (the dialog's sequence: repeatable, so predictable)\n"
      "      --seed N         start the classic sequence from N (0 to 4294967295)\n"
      "                         instead of the clock, to repeat a batch\n"
      "      --strength       print the strength of one password in bits after\n"
      "                         the batch, on standard error\n"
      "  -h, --help           show this help\n"
      "      --version        show the version\n";
  return text;
}
