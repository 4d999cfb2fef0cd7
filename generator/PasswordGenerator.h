#pragma once
// The batch generator: turns an option set into passwords and keeps the last
// batch for the dialog to read back by position.
#include <functional>
#include <string_view>

#include "generator/BatchOptions.h"
#include "generator/GeneratorClock.h"
#include "platform/text/CString.h"
#include "platform/text/CStringArray.h"

class CPasswordGenerator {
 public:
  // Receives each password (code page 1250 bytes) as soon as it is made; the
  // view is valid only during the call. Returning false ends the batch early
  // (a writer whose output has failed).
  using PasswordSink = std::function<bool(std::string_view password)>;

  CPasswordGenerator() : CPasswordGenerator(quilra::GeneratorClock::System()) {}
  explicit CPasswordGenerator(quilra::GeneratorClock clock) : m_clock(std::move(clock)) {}
  // Wipes the list: it holds passwords, and so no copy of it is made.
  ~CPasswordGenerator();
  CPasswordGenerator(const CPasswordGenerator&) = delete;
  CPasswordGenerator& operator=(const CPasswordGenerator&) = delete;

  // Replaces the pump run before each password (none by default). Do not
  // replace it from inside the pump itself.
  void SetMessagePump(quilra::MessagePump pump) { m_pump = std::move(pump); }

  // Wipes the list and makes the batch into it; returns the last password
  // this call made. The classic source is seeded first from the clock plus
  // nSeedAddend; the system source needs no seed. A handler
  // run by the pump may call Generate again: the inner batch replaces the
  // list and the outer call appends its remaining passwords after it.
  // When the system's random source fails, the list is left empty and an
  // empty string returned (GetSourceError).
  CString Generate(const quilra::BatchOptions& options, int nSeedAddend);
  // The same, with the option set spelled out (flags in class order).
  CString Generate(CString strTemplate, CString strExcluded, int nCount, int nLength, BOOL bUpper, BOOL bLower,
                   BOOL bDigits, BOOL bSymbols, BOOL bBrackets, BOOL bSeparators, int nSeedAddend);

  // The password at nIndex of the list, or an empty string outside it.
  CString GetPassword(int nIndex) const;
  int GetPasswordCount() const { return m_list.GetSize(); }
  // The list itself, to be read without a copy of each password.
  const CStringArray& GetPasswords() const { return m_list; }
  // Zeroes every password of the list and empties it.
  void WipeList() { m_list.WipeAll(); }
  // 0, or the errno with which the system's random source failed in the
  // last Generate (ENODATA: it gave no bytes).
  int GetSourceError() const { return m_nSourceError; }

  // The text of the date field %letter for the clock's current local date;
  // '\0' stands for a '%' with no letter after it.
  CString DateField(char chLetter) const;

  // One character of class nClass (1 to 6) that is not in strExcluded,
  // drawn from the thread's random state. When strExcluded holds every
  // character of the class, the first draw is returned as it is. Any other
  // class number gives an empty string and draws nothing.
  static CString DrawChar(int nClass, CString strExcluded);

  // Seeds the thread's random state as Generate does: calendar seconds plus
  // tick count plus nSeedAddend, wrapping at 2^32.
  void SeedFromClock(int nSeedAddend) const;

  // Makes the batch of options without touching the list, handing each
  // password to sink: the classic source goes on from the thread's current
  // state without seeding, the system source reads the system's bytes;
  // memory stays flat however large the count. Runs the pump before each
  // password. Returns 0, or the errno with which the system's random source
  // failed: the batch then ends there, and the password it was making is
  // not handed on.
  int Stream(const quilra::BatchOptions& options, const PasswordSink& sink) const;

 private:
  quilra::GeneratorClock m_clock;
  quilra::MessagePump m_pump;
  CStringArray m_list;
  int m_nSourceError = 0;
};
