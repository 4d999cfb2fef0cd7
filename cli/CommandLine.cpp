/*
 * Turns quilra-gen's argv into a GenCommand. ParseCommandLine matches each short or long spelling
 * against kOptions and takes its value from the same argument or the next one. It hands the value
 * to a reader (number, class list, symbol set, source or code-page conversion), which fills the
 * BatchOptions or the command, or writes a translated reason to error. Settings that depend on one
 * another are settled after the loop: the look-alikes, seed against source, and symbols against
 * the classic source. UsageText and ClassTitle use the same class words and defaults, so help and
 * messages match what the parser accepts.
 */
#include "cli/CommandLine.h"

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "cli/Messages.h"
#include "generator/LookAlikes.h"
#include "platform/text/Codepage1250.h"

namespace quilra {

using cli::Format;
using cli::Printable;
using cli::Tr;
using cli::TrLater;

namespace {

// The one list of the classes' words, in class order. Each is a message too:
// the Czech catalog names the class as the dialog's check box does.
constexpr const char* kClassWords[kClassCount] = {
    TrLater("upper"),   TrLater("lower"),    TrLater("digits"),
    TrLater("symbols"), TrLater("brackets"), TrLater("separators"),
};

// Joins the English class words in class order, with separator only between two words: ", " gives
// "upper, lower, digits, symbols, brackets, separators".
std::string ClassWordList(const char* separator) {
  std::string list;
  for (const char* word : kClassWords) list += (list.empty() ? "" : separator) + std::string(word);
  return list;
}

// At least four upper-case hex digits: 0x1F gives "U+001F" and 0x1F600 gives "U+1F600"; 16 bytes
// hold even "U+FFFFFFFF" and its terminator.
std::string CodePoint(char32_t c) {
  char code[16];
  std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
  return code;
}

// Arguments arrive as UTF-8; the generator works in code page 1250.
bool ToCodePage(const std::string& option, std::string_view utf8, CString& out, std::string& error) {
  // A first pass over the whole argument, so that a control is reported as such before any
  // conversion error; bytes that decode to no character are skipped here and left for Utf8ToCp1250
  // to report. The loop moves on only through DecodeUtf8's update of pos.
  for (std::size_t pos = 0; pos < utf8.size();) {
    const char32_t c = cp1250::DecodeUtf8(utf8, pos);
    // A control would break the one-password-per-line output.
    if (c != cp1250::kNoCharacter && cli::IsControl(c)) {
      error = Format(Tr("%s: the control character %s is not allowed"), option.c_str(), CodePoint(c).c_str());
      return false;
    }
  }
  std::string bytes;
  cp1250::ConversionError where;
  if (cp1250::Utf8ToCp1250(utf8, bytes, &where)) {
    // out is assigned only on success, so a failed -t or -x leaves the earlier value in place.
    out = CString(std::move(bytes));
    return true;
  }
  // No character means the input was not UTF-8 at all; the offset is counted from 1 for people, so
  // offset 0 is reported as "byte 1".
  if (where.character == cp1250::kNoCharacter) {
    error = Format(Tr("%s: invalid UTF-8 at byte %s"), option.c_str(), std::to_string(where.offset + 1).c_str());
  } else {
    // Otherwise the character was valid but has no byte in code page 1250, so it is re-encoded to
    // show the user both the glyph and its code point.
    std::string glyph;
    cp1250::AppendUtf8(glyph, where.character);
    error = Format(Tr("%s: the character '%s' (%s) is not in code page 1250"), option.c_str(), Printable(glyph).c_str(),
                   CodePoint(where.character).c_str());
  }
  return false;
}

// Plain decimal digits only, up to last: no sign, no space, nothing after
// them, no wrapping. 0 is read even where first is 1: a count or length of 0
// is for the Generate command's refusals to answer.
std::optional<std::uint64_t> ReadNumber(const std::string& option, const std::string& text, std::uint64_t first,
                                        std::uint64_t last, std::string& error) {
  // Leading zeros are accepted, so "007" reads as 7; empty text fails at once because ok starts
  // false, and a false ok stays false for the rest of the loop.
  std::uint64_t value = 0;
  bool ok = !text.empty();
  for (const char ch : text) {
    const auto digit = static_cast<std::uint64_t>(ch - '0');
    // The digit test comes before the bound, and value <= (last - digit) / 10 keeps value * 10 +
    // digit within last without overflowing. With last 4294967295, after "429496729" a 5 passes
    // (4294967290 / 10 = 429496729) but a 6 fails (4294967289 / 10 = 429496728).
    ok = ok && ch >= '0' && ch <= '9' && value <= (last - digit) / 10;
    if (ok) value = value * 10 + digit;
  }
  if (ok) return value;
  error = Format(Tr("%s: '%s' is not a number from %s to %s"), option.c_str(), Printable(text).c_str(),
                 std::to_string(first).c_str(), std::to_string(last).c_str());
  return std::nullopt;
}

bool ReadClasses(const std::string& option, const std::string& text, std::array<BOOL, kClassCount>& classes,
                 std::string& error) {
  // Cleared first, so each -c replaces the classes of an earlier one instead of adding to them; an
  // empty list leaves no class chosen.
  classes.fill(FALSE);
  if (text.empty()) return true;
  std::string_view rest = text;
  for (;;) {
    // With no comma left, find gives npos and substr takes the rest, so the last name needs no
    // special case.
    const std::size_t comma = rest.find(',');
    const std::string_view name = rest.substr(0, comma);
    bool known = false;
    for (int i = 0; i < kClassCount; ++i) {
      // Names are compared with the untranslated English words. A repeated name just sets the same
      // flag again, while an empty name from "upper,,lower" or a trailing comma matches nothing.
      if (name == kClassWords[i]) {
        classes[static_cast<std::size_t>(i)] = TRUE;
        known = true;
      }
    }
    if (!known) {
      error = Format(Tr("%s: unknown class '%s' (use %s)"), option.c_str(), Printable(name).c_str(),
                     ClassWordList(", ").c_str());
      return false;
    }
    if (comma == std::string_view::npos) return true;
    // Steps past the comma; the loop ends only through the npos return or an unknown name.
    rest.remove_prefix(comma + 1);
  }
}

// Printable ASCII without the blank, each character once: the set a
// password's symbols are drawn from, so a blank, a control or a character
// of another code page would be one nobody can type back reliably.
bool ReadSymbols(const std::string& option, std::string_view utf8, CString& symbols, std::string& error) {
  std::string set;
  for (std::size_t pos = 0; pos < utf8.size();) {
    const std::size_t start = pos;
    const char32_t c = cp1250::DecodeUtf8(utf8, pos);
    // The character's own bytes, made printable, so the message shows it as the user typed it.
    const std::string shown = Printable(utf8.substr(start, pos - start));
    // Only 0x21 '!' to 0x7E '~' pass, so the cast to char below is exact.
    if (c == cp1250::kNoCharacter || c <= U' ' || c > U'~') {
      error = Format(Tr("%s: '%s' is no symbol: the set takes printable ASCII characters other than the blank"),
                     option.c_str(), shown.c_str());
      return false;
    }
    // A repeat is refused: "!!" fails at the second '!'.
    if (set.find(static_cast<char>(c)) != std::string::npos) {
      error = Format(Tr("%s: '%s' is in the set twice"), option.c_str(), shown.c_str());
      return false;
    }
    set += static_cast<char>(c);
  }
  if (set.empty()) {
    error = Format(Tr("%s: the set of symbols is empty"), option.c_str());
    return false;
  }
  // symbols is assigned only after the whole set has been checked.
  symbols = CString(std::move(set));
  return true;
}

std::optional<RandomSource> ReadSource(const std::string& option, const std::string& text, std::string& error) {
  // Exact, case-sensitive words: "System" is refused.
  if (text == "system") return RandomSource::kSystem;
  if (text == "classic") return RandomSource::kClassic;
  error = Format(Tr("%s: unknown source '%s' (use system or classic)"), option.c_str(), Printable(text).c_str());
  return std::nullopt;
}

// Comma-joined without spaces, the form -c itself accepts, from the classes kDefaultClasses marks.
std::string DefaultClassList() {
  std::string list;
  for (int i = 0; i < kClassCount; ++i) {
    if (!kDefaultClasses[static_cast<std::size_t>(i)]) continue;
    if (!list.empty()) list += ',';
    list += kClassWords[i];
  }
  return list;
}

// A shortName of 0 never matches, because a short option is looked up by arg[1] of an argument at
// least two characters long, which cannot be the terminator.
struct OptionName {
  char shortName;
  std::string_view longName;
  bool takesValue;
};
// Scanned linearly; each long name appears once, so at most one entry matches.
constexpr OptionName kOptions[] = {
    {'n', "count", true},   {'l', "length", true}, {'t', "template", true},     {'x', "exclude", true},
    {'c', "classes", true}, {'r', "random", true}, {0, "seed", true},           {0, "strength", false},
    {'h', "help", false},   {0, "version", false}, {'e', "every-class", false}, {0, "no-look-alikes", false},
    {0, "symbols", true},
};

}  // namespace

// Starts at argv[1], past the program's name. A repeated option overwrites what came before,
// except that the look-alikes and the source are resolved after the loop.
bool ParseCommandLine(int argc, const char* const* argv, GenCommand& command, std::string& error) {
  BatchOptions& options = command.options;
  // The source --random asked for, kept apart from options.source until --seed can be weighed
  // against it.
  std::optional<RandomSource> asked;
  bool lookAlikesOut = false;
  bool optionsEnded = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const OptionName* option = nullptr;
    std::string spelled(arg);  // the option as written, to name it in errors
    std::optional<std::string> value;
    // Only the first "--" ends the options; a second one then falls into the unexpected-argument
    // error below.
    if (arg == "--" && !optionsEnded) {
      optionsEnded = true;  // and quilra-gen takes no other arguments
      continue;
    }
    if (optionsEnded) {
      error = Format(Tr("unexpected argument '%s'"), Printable(arg).c_str());
      return false;
    }
    // "--count=5" splits at the first '=' and spelled becomes "--count"; "--count" alone leaves
    // value empty, to be taken from the next argument.
    if (arg.size() > 2 && arg.substr(0, 2) == "--") {
      const std::string_view body = arg.substr(2);
      const std::size_t equals = body.find('=');
      const std::string_view name = body.substr(0, equals);
      spelled = arg.substr(0, 2 + name.size());
      for (const OptionName& o : kOptions)
        if (o.longName == name) option = &o;
      // An unknown long name with '=' is left to the unknown-option error, which quotes the whole
      // argument.
      if (option && equals != std::string_view::npos) {
        if (!option->takesValue) {
          error = Format(Tr("option '%s' takes no value"), spelled.c_str());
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
      if (option) spelled = arg.substr(0, 2);
    } else {
      error = Format(Tr("unexpected argument '%s'"), Printable(arg).c_str());
      return false;
    }
    if (!option) {
      error = Format(Tr("unknown option '%s'"), Printable(arg).c_str());
      return false;
    }
    if (option->takesValue && !value) {
      if (i + 1 >= argc) {
        error = Format(Tr("option '%s' needs a value"), spelled.c_str());
        return false;
      }
      // The next argument is taken whatever it looks like, so "-x -n" excludes the characters '-'
      // and 'n'.
      value = argv[++i];
    }

    if (option->longName == "help") {
      // Returns at once, so later arguments are neither read nor checked; --version does not
      // return, so an error after it still fails the parse.
      command.action = GenCommand::Action::kHelp;
      return true;
    } else if (option->longName == "version") {
      command.action = GenCommand::Action::kVersion;
    } else if (option->longName == "count") {
      // The lower bound of 1 only appears in the message; a count of 0 passes through. The cast is
      // exact because kMaxCount is the largest std::int64_t.
      const auto count = ReadNumber(spelled, *value, 1, cli::kMaxCount, error);
      if (!count) return false;
      options.count = static_cast<std::int64_t>(*count);
      // Recorded as written, so a later refusal can say "--count" or "-n" as the user did.
      command.countOption = spelled;
    } else if (option->longName == "length") {
      const auto length = ReadNumber(spelled, *value, 1, cli::kMaxLength, error);
      if (!length) return false;
      options.length = static_cast<int>(*length);
      command.lengthOption = spelled;
    } else if (option->longName == "template") {
      if (!ToCodePage(spelled, *value, options.templateText, error)) return false;
    } else if (option->longName == "exclude") {
      if (!ToCodePage(spelled, *value, options.excluded, error)) return false;
    } else if (option->longName == "classes") {
      if (!ReadClasses(spelled, *value, options.classes, error)) return false;
      command.classesOption = spelled;
    } else if (option->longName == "seed") {
      // Any 32-bit value is accepted, including 0; setting the optional at all is what marks a
      // seed as given.
      const auto seed = ReadNumber(spelled, *value, 0, 0xFFFFFFFFu, error);
      if (!seed) return false;
      command.seed = static_cast<DWORD>(*seed);
    } else if (option->longName == "random") {
      asked = ReadSource(spelled, *value, error);
      if (!asked) return false;
    } else if (option->longName == "strength") {
      command.strength = true;
    } else if (option->longName == "every-class") {
      options.everyClass = true;
    } else if (option->longName == "no-look-alikes") {
      lookAlikesOut = true;
    } else if (option->longName == "symbols") {
      if (!ReadSymbols(spelled, *value, options.symbols, error)) return false;
      command.symbolsOption = spelled;
    }
  }
  // After the loop, so that it adds to whatever -x says wherever it stands.
  if (lookAlikesOut) options.excluded = WithLookAlikes(options.excluded);
  // A seed only means something to the classic sequence, so it chooses it.
  if (command.seed && asked == RandomSource::kSystem) {
    // There is no value to fill in, so the message is translated without Format.
    error =
        Tr("--seed repeats a batch of the classic source; the system source has no seed (leave out "
           "--random system)");
    return false;
  }
  // Without --seed or --random classic, options.source keeps what GenCommand's constructor set;
  // --random system changes nothing here.
  if (command.seed || asked == RandomSource::kClassic) options.source = RandomSource::kClassic;
  // Checked only after the source is final, so the order of --symbols and --seed on the line does
  // not matter.
  if (options.source == RandomSource::kClassic && !options.symbols.IsEmpty()) {
    error = Format(Tr("%s draws from the system source only: the classic source keeps its own ten symbols (leave out "
                      "--seed and --random classic)"),
                   command.symbolsOption.c_str());
    return false;
  }
  return true;
}

std::string UsageText() {
  // Format fills the %s fields in order: default and largest count, default and largest length,
  // default exclusions, all class words, default classes, look-alikes, and the ten symbols. The
  // %%d, %%m and %%y come out as %d, %m and %y.
  return Format(Tr("Usage: quilra-gen [OPTION]...\n"
                   "Print passwords, one per line.\n"
                   "\n"
                   "  -n, --count N        how many passwords (default %s), from 1 to\n"
                   "                         %s\n"
                   "  -l, --length N       characters per password (default %s), from 1 to %s\n"
                   "  -t, --template TEXT  template (default none):\n"
                   "                         A upper-case, a lower-case, 1 digit, & symbol,\n"
                   "                         ( bracket, _ separator, %%d %%m %%y day, month, year,\n"
                   "                         \"text\" copied as it stands, any other character too;\n"
                   "                         a date field counts as one character whatever its\n"
                   "                         length, and a template is always used whole, so\n"
                   "                         passwords may be shorter or longer than -l asks\n"
                   "  -x, --exclude CHARS  characters never generated (default %s)\n"
                   "  -c, --classes LIST   classes for the random fill, comma-separated from\n"
                   "                         %s\n"
                   "                         (default %s)\n"
                   "  -e, --every-class    every password holds a character of each class of -c\n"
                   "                         (a placeholder counts for its class, other template\n"
                   "                         text for none)\n"
                   "      --no-look-alikes never generate the characters easily taken for one\n"
                   "                         another either: %s\n"
                   "      --symbols SET    draw the symbols from SET (printable ASCII without the\n"
                   "                         blank, each once) instead of the ten symbols\n"
                   "                         %s (system source only)\n"
                   "  -r, --random SOURCE  system (the default, unpredictable) or classic\n"
                   "                         (the dialog's sequence: repeatable, so predictable)\n"
                   "      --seed N         start the classic sequence from N (0 to 4294967295)\n"
                   "                         instead of the clock, to repeat a batch\n"
                   "      --strength       print the strength of one password in bits after\n"
                   "                         the batch, on standard error\n"
                   "  -h, --help           show this help\n"
                   "      --version        show the version\n"
                   "  --                   end of the options: nothing may follow\n"),
                std::to_string(kDefaultCount).c_str(), std::to_string(cli::kMaxCount).c_str(),
                std::to_string(kDefaultLength).c_str(), std::to_string(cli::kMaxLength).c_str(), kDefaultExcluded,
                ClassWordList(", ").c_str(), DefaultClassList().c_str(), kLookAlikes,
                std::string(ClassCharacters(kSymbol)).c_str());
}

// Maps a class number to its word through kFirstClass and translates it only now, as TrLater only
// marked it; a number that is no character class gives "".
const char* ClassTitle(int cls) { return IsCharacterClass(cls) ? Tr(kClassWords[cls - kFirstClass]) : ""; }

}  // namespace quilra
