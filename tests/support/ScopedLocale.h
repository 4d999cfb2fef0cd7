#pragma once
// The process under another locale for as long as this lives, every
// category, as making a QApplication leaves it for a user of that locale;
// the locale before comes back after.
#include <clocale>
#include <string>

class ScopedLocale {
 public:
  explicit ScopedLocale(const char* name) : m_saved(std::setlocale(LC_ALL, nullptr)) {
    m_active = std::setlocale(LC_ALL, name) != nullptr;
  }
  ~ScopedLocale() { std::setlocale(LC_ALL, m_saved.c_str()); }
  ScopedLocale(const ScopedLocale&) = delete;
  ScopedLocale& operator=(const ScopedLocale&) = delete;

  // False when the system lacks the locale.
  bool Active() const { return m_active; }

 private:
  std::string m_saved;
  bool m_active = false;
};
