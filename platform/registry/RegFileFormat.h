#pragma once
// The settings file's text: the registry export format, in UTF-8, so that a
// person can read and edit it.
//
//   Windows Registry Editor Version 5.00
//
//   [HKEY_CURRENT_USER\Software\Example]
//   "Count"=dword:0000000a
//   "Name"="text with \"quotes\" and \\ backslashes"
//   "Odd"=hex(1):61,62
//
// Texts are code page 1250 in memory and UTF-8 here. Data without a plain
// form (a text without its one closing NUL, a byte the code page leaves
// undefined, a line break, a number not of 4 bytes, other types) is written
// as hex(type) bytes.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/registry/RegistryTree.h"

inline constexpr std::string_view kRegFileHeader = "Windows Registry Editor Version 5.00";

// Sections are written for keys that hold values and for keys without
// subkeys; the keys above them are implied by their paths. So the text grows
// with the tree, never with the square of its depth.
std::string FormatRegFile(const RegistryTree& tree);

// What of a text could not be read. Line numbers are 1-based.
struct RegFileDamage {
  // The first line that is not blank should be kRegFileHeader. Missing, the
  // text is read without it; wrong, it is skipped.
  enum class Header { kFine, kMissing, kWrong };
  static constexpr std::size_t kNamedLines = 10;

  Header header = Header::kFine;
  int headerLine = 0;      // where it was, or should have been
  std::vector<int> lines;  // the first kNamedLines lines skipped
  int lineCount = 0;       // every line skipped
  bool Any() const { return header != Header::kFine || lineCount > 0; }
};

// Reads what FormatRegFile writes, what a person is likely to write by hand
// (a byte-order mark, comments, spaces around '=', hex: for binary data,
// wrapped hex lines, "name"=- and [-key] removals) and what the Windows
// registry editor exports (UTF-16LE with its byte-order mark); lines may end
// in LF, CR LF or CR alone. An empty text is an empty tree. A line that
// cannot be read is skipped, and so are the values under a section that
// cannot be; everything else is kept.
RegFileDamage ParseRegFile(std::string_view text, RegistryTree& tree);

// Whether a key or value name (code page 1250) can be written to the file:
// names have no hex form, so they must be UTF-8-convertible and on one line.
bool IsStorableName(std::string_view name);
