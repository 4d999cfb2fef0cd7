#include "cli/Messages.h"

#include <libintl.h>

#include <clocale>
#include <cstdarg>
#include <filesystem>

#include "platform/text/Codepage1250.h"

namespace quilra {

namespace cli {

namespace {

// Both made by CMake: where the catalogs are relative to the program's own
// folder, and where they were configured to be installed.
constexpr char kCatalogsFromProgram[] = QUILRA_CATALOGS_FROM_PROGRAM;
constexpr char kInstalledCatalogs[] = QUILRA_INSTALLED_CATALOGS;

std::string CatalogDirectory() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) {
    const std::filesystem::path beside = program.parent_path() / kCatalogsFromProgram;
    if (std::filesystem::is_directory(beside, error)) return beside.lexically_normal().string();
  }
  return kInstalledCatalogs;
}

}  // namespace

void SetUpMessages() {
  std::setlocale(LC_CTYPE, "");
  std::setlocale(LC_MESSAGES, "");
  bindtextdomain(kTextDomain, CatalogDirectory().c_str());
}

const char* Tr(const char* english) { return dgettext(kTextDomain, english); }

std::string Format(const char* format, ...) {
  std::va_list args;
  va_start(args, format);
  std::va_list again;
  va_copy(again, args);
  const int size = std::vsnprintf(nullptr, 0, format, args);
  va_end(args);
  std::string text(size > 0 ? static_cast<std::size_t>(size) : 0, '\0');
  if (size > 0) std::vsnprintf(text.data(), text.size() + 1, format, again);
  va_end(again);
  return text;
}

namespace {

// Characters that show nothing (Unicode's default ignorables) or that change
// the direction or the lines of the text after them.
constexpr bool IsInvisible(char32_t c) {
  constexpr struct {
    char32_t first, last;
  } kRanges[] = {
      {0x00AD, 0x00AD}, {0x034F, 0x034F}, {0x061C, 0x061C},   {0x115F, 0x1160},   {0x17B4, 0x17B5},   {0x180B, 0x180F},
      {0x200B, 0x200F}, {0x2028, 0x202E}, {0x2060, 0x206F},   {0x3164, 0x3164},   {0xFE00, 0xFE0F},   {0xFEFF, 0xFEFF},
      {0xFFA0, 0xFFA0}, {0xFFF0, 0xFFFB}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0000, 0xE0FFF},
  };
  for (const auto& range : kRanges)
    if (c >= range.first && c <= range.last) return true;
  return false;
}

}  // namespace

std::string Printable(std::string_view text) {
  std::string out;
  char code[16];
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t start = pos;
    const char32_t c = cp1250::DecodeUtf8(text, pos);
    if (c == cp1250::kNoCharacter) {
      // A byte of no character is shown by its value: a terminal reading
      // bytes may take it for a control (0x80 to 0x9F), and one reading
      // UTF-8 would show it as nothing the user could name. The next byte
      // is looked at anew.
      pos = start + 1;
      std::snprintf(code, sizeof code, "\\x%02X", static_cast<unsigned char>(text[start]));
      out += code;
    } else if (c < 0x20 || c == 0x7F) {
      std::snprintf(code, sizeof code, "\\x%02X", static_cast<unsigned>(c));
      out += code;
    } else if (IsControl(c) || IsInvisible(c)) {
      std::snprintf(code, sizeof code, c > 0xFFFF ? "\\U%08X" : "\\u%04X", static_cast<unsigned>(c));
      out += code;
    } else {
      out.append(text, start, pos - start);
    }
  }
  return out;
}

void Say(std::FILE* to, const std::string& message) { std::fprintf(to, "quilra-gen: %s\n", message.c_str()); }

}  // namespace cli

}  // namespace quilra
