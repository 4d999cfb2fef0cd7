#include "generator/PasswordGenerator.h"

#include <string>

#include "generator/ClassicSource.h"
#include "generator/DateField.h"
#include "generator/ExclusionTable.h"
#include "generator/PasswordRecipe.h"
#include "generator/RandomState.h"
#include "generator/SystemSource.h"
#include "platform/text/Wipe.h"

namespace {

// The walk, compiled once per source so that neither pays for the other.
template <class Source>
int StreamFrom(Source& source, const quilra::PasswordRecipe& recipe, const quilra::MessagePump& pump,
               quilra::DateFieldCache& dates, const CPasswordGenerator::PasswordSink& sink) {
  // Sized once, so that it never grows and leaves a copy behind.
  std::string password(recipe.MaxLength(), '\0');
  int error = 0;
  // The classic sequence goes back to the thread around every pump call, where
  // a nested batch may move it on, and at the end.
  source.Resume();
  for (std::int64_t i = 0; i < recipe.Count(); ++i) {
    if (pump) {
      source.Suspend();
      pump();
      source.Resume();
    }
    const std::size_t length = recipe.Make(password.data(), source, dates);
    // A password made while the source failed is no password.
    error = source.Error();
    if (error != 0 || !sink(std::string_view(password.data(), length))) break;
  }
  source.Suspend();
  WipeString(password);
  return error;
}

}  // namespace

CString CPasswordGenerator::Generate(CString strTemplate, CString strExcluded, int nCount, int nLength, BOOL bUpper,
                                     BOOL bLower, BOOL bDigits, BOOL bSymbols, BOOL bBrackets, BOOL bSeparators,
                                     int nSeedAddend) {
  return Generate({.templateText = std::move(strTemplate),
                   .excluded = std::move(strExcluded),
                   .count = nCount,
                   .length = nLength,
                   .classes = {bUpper, bLower, bDigits, bSymbols, bBrackets, bSeparators}},
                  nSeedAddend);
}

CPasswordGenerator::~CPasswordGenerator() { m_list.WipeAll(); }

CString CPasswordGenerator::Generate(const quilra::BatchOptions& options, int nSeedAddend) {
  m_list.WipeAll();
  // The system source has no seed; the thread's sequence is left as it is.
  if (options.source == quilra::RandomSource::kClassic) SeedFromClock(nSeedAddend);
  // Sized once for the batch: growing step by step would move the list
  // again and again, a big batch paying more for each password than a small.
  if (options.count > 0) m_list.Reserve(options.count);
  std::string last;
  // The sink only appends: a nested Generate run by the pump may have emptied
  // and refilled the list in the meantime, so nothing of it is held here.
  m_nSourceError = Stream(options, [&](std::string_view password) {
    m_list.Add(CString(password));
    last.assign(password);
    return true;
  });
  // A batch cut short by its source is no batch.
  if (m_nSourceError != 0) m_list.WipeAll();
  CString result(m_nSourceError == 0 ? std::string_view(last) : std::string_view());
  WipeString(last);
  return result;
}

CString CPasswordGenerator::GetPassword(int nIndex) const {
  if (nIndex < 0 || nIndex >= m_list.GetSize()) return CString();
  return m_list.GetAt(nIndex);
}

CString CPasswordGenerator::DateField(char chLetter) const {
  quilra::DateFieldCache dates(m_clock);
  return CString(dates.Expand(chLetter));
}

CString CPasswordGenerator::DrawChar(int nClass, CString strExcluded) {
  if (!quilra::IsCharacterClass(nClass)) return CString();
  const quilra::ExclusionTable exclusion(strExcluded.View());
  quilra::RandomStream stream{quilra::GetRandomState()};
  const char ch = exclusion.Draw(nClass, stream);
  quilra::SetRandomState(stream.state);
  return CString(ch);
}

void CPasswordGenerator::SeedFromClock(int nSeedAddend) const {
  const auto seconds = static_cast<DWORD>(m_clock.calendarSeconds());
  quilra::SetRandomState(seconds + m_clock.tickCount() + static_cast<DWORD>(nSeedAddend));
}

int CPasswordGenerator::Stream(const quilra::BatchOptions& options, const PasswordSink& sink) const {
  const quilra::PasswordRecipe recipe(options);
  // A copy, so a pump that starts a nested batch runs its own copy.
  const quilra::MessagePump pump = m_pump;
  quilra::DateFieldCache dates(m_clock);
  if (options.source == quilra::RandomSource::kSystem) {
    quilra::SystemSource source(options, recipe.FillMustHold());
    return StreamFrom(source, recipe, pump, dates, sink);
  }
  quilra::ClassicSource source(options, quilra::ClassicSource::FillRoad::kFast, recipe.FillMustHold());
  return StreamFrom(source, recipe, pump, dates, sink);
}
