#include "settings/PersistedSettings.h"

#include <array>
#include <variant>

#include "settings/RegistryRoutines.h"
#include "settings/SettingsKeys.h"

namespace {

struct Row {
  const char* name;
  std::variant<UINT*, int*, CString*> member;
};

// The stored values in the order they are loaded and saved.
std::array<Row, 11> Rows(const PersistedSettings& s) {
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
           {"GenRandom", &s.bRandom}}};
}

struct Loader {
  const char* name;
  void operator()(UINT* member) const {
    DWORD value = 0;
    if (ReadRegDword(HKEY_CURRENT_USER, &value, g_strSettingsKey, name)) *member = value;
  }
  void operator()(int* member) const {
    DWORD value = 0;
    if (ReadRegDword(HKEY_CURRENT_USER, &value, g_strSettingsKey, name))
      *member = static_cast<int>(value);
  }
  void operator()(CString* member) const {
    CString value;
    if (ReadRegString(HKEY_CURRENT_USER, &value, g_strSettingsKey, name)) *member = value;
  }
};

struct Saver {
  const char* name;
  void operator()(const UINT* member) const {
    WriteRegDword(HKEY_CURRENT_USER, g_strSettingsKey, name, *member);
  }
  void operator()(const int* member) const {
    WriteRegDword(HKEY_CURRENT_USER, g_strSettingsKey, name, static_cast<DWORD>(*member));
  }
  void operator()(const CString* member) const {
    WriteRegString(HKEY_CURRENT_USER, g_strSettingsKey, name, *member);
  }
};

}  // namespace

void LoadSettings(const PersistedSettings& settings) {
  for (const Row& row : Rows(settings)) std::visit(Loader{row.name}, row.member);
}

void SaveSettings(const PersistedSettings& settings) {
  for (const Row& row : Rows(settings)) std::visit(Saver{row.name}, row.member);
}
