#pragma once
// The dialog's options that survive a restart, as one plain value. The
// dialog copies its members in, the load overlays what the file holds, the
// dialog copies the result back; at close it copies its members in again
// for the save:
//
//   PersistedSettings settings = Settings();
//   m_settingsLoad = LoadSettings(settings);
//   ApplySettings(settings);
//   ...
//   SaveSettings(Settings(), m_settingsLoad);
#include <array>
#include <cstddef>
#include <optional>
#include <variant>

#include "platform/WinTypes.h"
#include "platform/text/CString.h"

namespace quilra {

// Each field holds what its dialog member holds (count is m_nCount, and so
// on), in the member's type.
struct PersistedSettings {
  UINT count = 0;
  UINT length = 0;
  // The six class flags in class order: upper, lower, digits, symbols,
  // brackets, separators.
  std::array<int, 6> classes{};
  CString templateText;
  CString excluded;
  int mouseGeneration = 0;  // the mouse-driven generation box, m_bRandom
  // Beside the eleven, and with no control of its own: which random source the
  // dialog draws from, kept as stored (the dialog reads 0 as the classic
  // source and any other number as the system's, so a value a later version
  // writes is not lost). None when there is nothing to write: the
  // file never held it and the user never chose.
  std::optional<DWORD> randomSource;
  // Also from the context menu, and kept in the same way: whether every
  // password holds a character of each chosen class (1 on, any other
  // number off).
  std::optional<DWORD> everyClass{};
  // Likewise, and with no control either: how many seconds a copy from the
  // output box stays on the clipboard (0: until Quilra ends). None when the
  // file does not hold it: the default, and nothing written.
  std::optional<DWORD> clipboardSeconds{};

  bool operator==(const PersistedSettings&) const = default;
};

// The stored values the load and the save go through.
inline constexpr std::size_t kPersistedValueCount = 14;

// What the load leaves for the save: which stored values it could not read,
// each with what its field held after the load.
struct SettingsLoad {
  std::array<std::optional<std::variant<UINT, int, CString, std::optional<DWORD>>>, kPersistedValueCount> unread;
};

// Copies each stored value whose read succeeds into its field; a field whose
// value is missing or unreadable keeps what it held. Texts are read whatever
// their length. Nothing is validated or clamped here.
SettingsLoad LoadSettings(PersistedSettings& settings);

// Writes the values in one replacement of the settings file, creating the
// key on the first start; failures are silent. "RandomSource",
// "EveryClass" and "ClipboardSeconds" are written only when they hold a
// value, so a file without them is written as the eleven alone would write
// it. A value the load could not read is left as stored unless its field
// has changed since.
void SaveSettings(const PersistedSettings& settings, const SettingsLoad& load = {});

}  // namespace quilra
