#include "settings/PersistedSettings.h"

#include <array>
#include <variant>

#include "platform/registry/RegistryStore.h"
#include "settings/RegistryRoutines.h"
#include "settings/SettingsKeys.h"

namespace {

using Member = std::variant<UINT*, int*, CString*>;
using Snapshot = std::variant<UINT, int, CString>;

struct Row {
  const char* name;
  Member member;
  // Saved only when the file held it at the load.
  bool onlyIfHeld = false;
};

// The stored values in the order they are loaded and saved.
std::array<Row, kPersistedValueCount> Rows(const PersistedSettings& s) {
  return {{{"PasswCnt", &s.nCount},
           {"CharCnt", &s.nLength},
           {"Big", s.classes[0]},
           {"Small", s.classes[1]},
           {"Number", s.classes[2]},
           {"Symbol", s.classes[3]},
           {"Bar", s.classes[4]},
           {"Separator", s.classes[5]},
           {"Template", &s.strTemplate},
           {"NoGenChars", &s.strExcluded},
           {"GenRandom", &s.bRandom},
           {"RandomSource", &s.dwRandomSource, true}}};
}

// Each copies the stored value into the member only when the read succeeds.
bool ReadInto(const char* name, CString* member) {
  CString value;
  if (!ReadRegStringWhole(HKEY_CURRENT_USER, &value, g_strSettingsKey, name)) return false;
  *member = value;
  return true;
}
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

// kUnreadable: stored in a form the member cannot take, so that the member
// does not hold what the file does.
enum class Stored { kRead, kMissing, kUnreadable };

Stored Load(const char* name, const Member& member) {
  if (std::visit([name](auto* target) { return ReadInto(name, target); }, member)) return Stored::kRead;
  DWORD size = 0;
  return QueryRegValueSize(HKEY_CURRENT_USER, &size, g_strSettingsKey, name) ? Stored::kUnreadable : Stored::kMissing;
}

Snapshot Value(const Member& member) {
  return std::visit([](auto* source) { return Snapshot(*source); }, member);
}

}  // namespace

SettingsLoad LoadSettings(const PersistedSettings& settings) {
  SettingsLoad load;
  const auto rows = Rows(settings);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const Stored stored = Load(rows[i].name, rows[i].member);
    load.held[i] = stored != Stored::kMissing;
    if (stored == Stored::kUnreadable) load.unread[i] = Value(rows[i].member);
  }
  return load;
}

void SaveSettings(const PersistedSettings& settings, const SettingsLoad& load) {
  RegistryWriteBatch batch;
  const auto rows = Rows(settings);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (rows[i].onlyIfHeld && !load.held[i]) continue;
    if (!load.unread[i] || *load.unread[i] != Value(rows[i].member))
      std::visit([&](auto* source) { WriteFrom(rows[i].name, source); }, rows[i].member);
  }
}
