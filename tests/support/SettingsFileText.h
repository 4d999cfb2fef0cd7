#pragma once
// The settings file as the program writes it for the defaults, with the
// count and length given: the first line, the key and the eleven values,
// without the blank line that ends the file (a value may follow them).
#include <cstdio>
#include <string>

inline std::string ElevenValues(int count, int length = 7) {
  const auto dword = [](int value) {
    char text[9];
    std::snprintf(text, sizeof text, "%08x", static_cast<unsigned>(value));
    return std::string(text);
  };
  return "Windows Registry Editor Version 5.00\n"
         "\n"
         "[HKEY_CURRENT_USER\\Software\\Orvanek\\Quilra\\Settings]\n"
         "\"PasswCnt\"=dword:" +
         dword(count) + "\n\"CharCnt\"=dword:" + dword(length) +
         "\n"
         "\"Big\"=dword:00000001\n"
         "\"Small\"=dword:00000001\n"
         "\"Number\"=dword:00000001\n"
         "\"Symbol\"=dword:00000001\n"
         "\"Bar\"=dword:00000000\n"
         "\"Separator\"=dword:00000000\n"
         "\"Template\"=\"\"\n"
         "\"NoGenChars\"=\"O0oYZyz\"\n"
         "\"GenRandom\"=dword:00000000\n";
}
