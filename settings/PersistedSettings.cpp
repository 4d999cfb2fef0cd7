/*
 * Loads and saves the persisted settings through a table of fourteen rows, each pairing a stored
 * value's name with a pointer to its field; a variant of typed pointers picks the number or text
 * reader and writer for each row. The load reads every row, and when a value exists but cannot be
 * read into its field, it records what that field holds afterwards in SettingsLoad, at the row's
 * index. The save builds the same table over a const copy and writes every row, except an
 * unreadable one whose field still equals what the load recorded. Both depend on Rows giving the
 * same order, since index i of unread means row i.
 */
#include "settings/PersistedSettings.h"

#include <array>
#include <optional>
#include <type_traits>
#include <variant>

#include "platform/registry/RegistryStore.h"
#include "settings/RegistryRoutines.h"
#include "settings/SettingsKeys.h"

namespace quilra {

namespace {

// A field of the settings, writable for the load and read-only for the save.
template <class T, class Settings>
using Field = std::conditional_t<std::is_const_v<Settings>, const T*, T*>;
// With one alternative per field type, std::visit on a row calls the ReadInto or WriteFrom
// overload that fits the field it points to.
template <class Settings>
using Member = std::variant<Field<UINT, Settings>, Field<int, Settings>, Field<CString, Settings>,
                            Field<std::optional<DWORD>, Settings>>;
using Snapshot = std::variant<UINT, int, CString, std::optional<DWORD>>;

template <class Settings>
struct Row {
  const char* name;
  Member<Settings> member;
};

// The stored values in the order they are loaded and saved.
template <class Settings>
std::array<Row<Settings>, kPersistedValueCount> Rows(Settings& s) {
  // Load and save index SettingsLoad::unread by position here, so a new row must go at the same
  // place in both and raise kPersistedValueCount.
  return {{{"PasswCnt", &s.count},
           {"CharCnt", &s.length},
           {"Big", &s.classes[0]},
           {"Small", &s.classes[1]},
           {"Number", &s.classes[2]},
           {"Symbol", &s.classes[3]},
           {"Bar", &s.classes[4]},
           {"Separator", &s.classes[5]},
           {"Template", &s.templateText},
           {"NoGenChars", &s.excluded},
           {"GenRandom", &s.mouseGeneration},
           {"RandomSource", &s.randomSource},
           {"EveryClass", &s.everyClass},
           {"ClipboardSeconds", &s.clipboardSeconds}}};
}

// Each copies the stored value into the field only when the read succeeds.
bool ReadInto(const char* name, CString* member) {
  CString value;
  // The reader empties its output before it reads, so reading straight into the member would clear
  // the field on failure.
  if (!ReadRegStringWhole(HKEY_CURRENT_USER, &value, g_strSettingsKey, name)) return false;
  *member = value;
  return true;
}
// The optional fields take this overload on a read, so a successful read makes them hold the
// number.
template <class Number>
bool ReadInto(const char* name, Number* member) {
  DWORD value = 0;
  if (!ReadRegDword(HKEY_CURRENT_USER, &value, g_strSettingsKey, name)) return false;
  *member = static_cast<Number>(value);
  return true;
}

void WriteFrom(const char* name, const CString* member) {
  WriteRegString(HKEY_CURRENT_USER, g_strSettingsKey, name, *member);
}
template <class Number>
void WriteFrom(const char* name, const Number* member) {
  WriteRegDword(HKEY_CURRENT_USER, g_strSettingsKey, name, static_cast<DWORD>(*member));
}
// Nothing held, nothing written.
void WriteFrom(const char* name, const std::optional<DWORD>* member) {
  if (*member) WriteRegDword(HKEY_CURRENT_USER, g_strSettingsKey, name, **member);
}

// kUnreadable: stored in a form the field cannot take, so that the field
// does not hold what the file does.
enum class Stored { kRead, kMissing, kUnreadable };

Stored Load(const char* name, const Member<PersistedSettings>& member) {
  // A failed read followed by a successful size query means a value is stored but refused. For
  // example, an 8-byte "CharCnt" does not fit the 4-byte read but has a size, so it is
  // kUnreadable.
  if (std::visit([name](auto* target) { return ReadInto(name, target); }, member)) return Stored::kRead;
  DWORD size = 0;
  return QueryRegValueSize(HKEY_CURRENT_USER, &size, g_strSettingsKey, name) ? Stored::kUnreadable : Stored::kMissing;
}

template <class AnyMember>
Snapshot Value(const AnyMember& member) {
  // Each snapshot takes the alternative of its field's type, so comparing snapshots in the save
  // compares both type and value.
  return std::visit([](auto* source) { return Snapshot(*source); }, member);
}

}  // namespace

SettingsLoad LoadSettings(PersistedSettings& settings) {
  SettingsLoad load;
  const auto rows = Rows(settings);
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (Load(rows[i].name, rows[i].member) == Stored::kUnreadable) load.unread[i] = Value(rows[i].member);
  return load;
}

void SaveSettings(const PersistedSettings& settings, const SettingsLoad& load) {
  RegistryWriteBatch batch;
  const auto rows = Rows(settings);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // Take an 8-byte "EveryClass" (row 12). The load leaves everyClass as it was, say none, and
    // records none. If it is still none at save, the stored value is left alone; once the user
    // sets 1, the two differ and 1 is written.
    if (!load.unread[i] || *load.unread[i] != Value(rows[i].member))
      std::visit([&](auto* source) { WriteFrom(rows[i].name, source); }, rows[i].member);
  }
}

}  // namespace quilra
