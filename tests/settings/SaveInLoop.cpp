// Saves the options again and again, round n holding n in every one of the
// eleven values, and writes one byte to standard output after its first
// save: a writer for a test to kill at a random moment.
//
//   settings_save_loop FOLDER FIRST_ROUND
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/registry/RegistryStore.h"
#include "settings/PersistedSettings.h"

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  SetRegistryFolder(argv[1]);
  for (UINT n = static_cast<UINT>(std::strtoul(argv[2], nullptr, 10));; ++n) {
    const int flag = static_cast<int>(n);
    const CString text = CString(std::to_string(n));
    // No "RandomSource" nor "ClipboardSeconds": no load found them in the
    // file and nobody chose.
    quilra::SaveSettings({n, n, {flag, flag, flag, flag, flag, flag}, text, text, flag, std::nullopt, std::nullopt});
    static bool told = false;
    if (!told) told = ::write(STDOUT_FILENO, "s", 1) == 1;
  }
}
