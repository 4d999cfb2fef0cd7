#include "cli/Messages.h"

#include <libintl.h>

#include <clocale>
#include <cstdarg>
#include <filesystem>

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

std::string Printable(std::string_view text) {
  std::string out;
  char code[8];
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    const auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
    if (byte < 0x20 || byte == 0x7F) {
      std::snprintf(code, sizeof code, "\\x%02X", byte);
      out += code;
    } else if (byte == 0xC2 && next >= 0x80 && next <= 0x9F) {  // U+0080..U+009F in UTF-8
      std::snprintf(code, sizeof code, "\\u%04X", next);
      out += code;
      ++i;
    } else {
      out += static_cast<char>(byte);
    }
  }
  return out;
}

void Say(std::FILE* to, const std::string& message) { std::fprintf(to, "quilra-gen: %s\n", message.c_str()); }

}  // namespace cli
