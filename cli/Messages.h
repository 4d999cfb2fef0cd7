#pragma once
// What quilra-gen says to people, in their language: English in the source,
// translated through gettext from the catalogs in cli/po/.
//
// To add a message:
//   1. Write the English text inside Tr("..."), with printf's %s where a
//      value goes, fill it in with Format() and print it with Say(); Say adds
//      the "quilra-gen: " every message starts with, so no text repeats it.
//   2. cmake --build build --target quilra-gen-po   merges it into every .po.
//   3. Translate the new entry in cli/po/cs.po (drop its "fuzzy" mark if it
//      has one). Until then the test QuilraGenCatalog fails and names it.
// A new language is one more cli/po/LANG.po; the build compiles and installs
// every catalog it finds there.
#include <cstdio>
#include <string>
#include <string_view>

namespace quilra {

namespace cli {

inline constexpr char kTextDomain[] = "quilra-gen";

// Reads the user's locale for messages (and the character set they are
// shown in) and finds the catalogs: beside the program as it is laid out
// once installed or in the build tree, else in the configured prefix.
void SetUpMessages();

// The translation of an English message. format_arg lets the compiler check
// Format's arguments against the English text.
__attribute__((format_arg(1))) const char* Tr(const char* english);
// Marks an English message for the catalogs where it is written down, for
// Tr to translate where it is said.
constexpr const char* TrLater(const char* english) { return english; }

__attribute__((format(printf, 1, 2))) std::string Format(const char* format, ...);

// C0, DEL and C1: characters that could move the cursor or start an escape
// sequence on the terminal.
constexpr bool IsControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

// An argument made safe to show: control characters, and characters that
// show nothing or turn the text around them (U+200B, U+202E, U+2028,
// U+FEFF...), which could hide or reorder what a message says, become \xNN,
// \uNNNN or \UNNNNNNNN; so does every byte that is no part of a UTF-8
// character.
std::string Printable(std::string_view text);

// Writes "quilra-gen: message" and a line end to to.
void Say(std::FILE* to, const std::string& message);

}  // namespace cli

}  // namespace quilra
