#include "controls/ValueSpinCtrl.h"

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <string>

namespace {

constexpr int kMaxSteps = 32767;

// Trailing zeros, then a bare decimal point, go.
void TrimFraction(CString& text, char decimal) {
  text.TrimRight('0');
  text.TrimRight(decimal);
}

bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// The decimal number at the start of a text, read the way the system's atof
// reads it: white space, a sign, digits around the decimal point and an
// exponent. The C library here would also take hexadecimal, "inf" and "nan";
// those count as no number (0.0). An overflowing exponent stops at the
// largest finite value, so that the bound tests below still work.
double LeadingNumber(const CString& text, char decimal) {
  const char* s = text.GetString();
  int i = 0;
  while (std::isspace(static_cast<unsigned char>(s[i]))) ++i;
  const int start = i;
  if (s[i] == '+' || s[i] == '-') ++i;
  int digits = 0;
  for (; IsDigit(s[i]); ++i) ++digits;
  if (s[i] == decimal)
    for (++i; IsDigit(s[i]); ++i) ++digits;
  if (digits == 0) return 0.0;
  if (s[i] == 'e' || s[i] == 'E') {
    int j = i + 1;
    if (s[j] == '+' || s[j] == '-') ++j;
    if (IsDigit(s[j])) {
      while (IsDigit(s[j])) ++j;
      i = j;
    }
  }
  const double value = std::strtod(std::string(s + start, static_cast<std::size_t>(i - start)).c_str(), nullptr);
  return std::clamp(value, -DBL_MAX, DBL_MAX);
}

}  // namespace

CValueSpinCtrl::CValueSpinCtrl() {
  const char* point = std::localeconv()->decimal_point;
  m_chDecimal = point && *point ? *point : '.';
}

const MessageMap* CValueSpinCtrl::GetThisMessageMap() {
  static const MessageEntry entries[] = {
      MapNotifyReflect<&CValueSpinCtrl::OnDeltaPos>(UDN_DELTAPOS),
      MapMessage<&CValueSpinCtrl::OnCreate>(WM_CREATE),
  };
  static const MessageMap map{&CSpinButtonCtrl::GetThisMessageMap, entries};
  return &map;
}

void CValueSpinCtrl::SetPrecision(int decimals) { m_nPrecision = decimals; }
void CValueSpinCtrl::SetTrimZeros(BOOL trim) { m_bTrimZeros = trim; }

void CValueSpinCtrl::SetValueRange(double min, double max, double step) {
  m_dMin = min;
  m_dMax = max;
  m_dStep = step;
  if (step == 0) return;
  const double n = std::fabs((max - min) / step);
  // Written so that a NaN count (an infinite or NaN bound) takes the cap too.
  m_nSteps = n <= kMaxSteps ? static_cast<int>(n) : kMaxSteps;
  SetRange32(0, m_nSteps);
  SyncPosition(GetValue());
}

void CValueSpinCtrl::SyncPosition(double value) {
  if (m_dMin == m_dMax) return;
  int pos = 0;
  if (value < m_dMin) {
    pos = 0;
  } else if (value > m_dMax) {
    pos = m_nSteps;
  } else {
    const double scaled = std::trunc(m_nSteps * ((value - m_dMin) / (m_dMax - m_dMin)) + 0.5);
    // Only NaN gets here from outside 0..steps; it must not reach the cast.
    pos = std::isnan(scaled) ? 0 : static_cast<int>(std::clamp(scaled, 0.0, static_cast<double>(m_nSteps)));
  }
  SetPos(pos);
}

void CValueSpinCtrl::ApplyRange() { SetValueRange(m_dMin, m_dMax, m_dStep); }

double CValueSpinCtrl::GetValue() const {
  CWnd* buddy = GetBuddy();
  if (!buddy) return 0.0;
  CString text;
  buddy->GetWindowText(text);
  return LeadingNumber(text, m_chDecimal);
}

void CValueSpinCtrl::SetValue(double value) {
  CWnd* buddy = GetBuddy();
  if (!buddy) return;
  buddy->SetWindowText(FormatValue(value));
}

CString CValueSpinCtrl::FormatValue(double value) const {
  CString text;
  if (m_nPrecision == -1) {
    text.Format("%g", value);
    return text;
  }
  CString probe;
  probe.Format("%g", value);
  const bool exponent = probe.Find('e') >= 0;
  if (exponent) {
    text.Format("%.*e", m_nPrecision, value);
  } else {
    text.Format("%.*f", m_nPrecision, value);
  }
  if (!m_bTrimZeros || text.Find(m_chDecimal) < 0) return text;
  if (!exponent) {
    TrimFraction(text, m_chDecimal);
    return text;
  }
  const int e = text.Find('e');
  CString mantissa = text.Left(e);
  TrimFraction(mantissa, m_chDecimal);
  return mantissa + text.Mid(e);
}

void CValueSpinCtrl::PreSubclassWindow() {
  CSpinButtonCtrl::PreSubclassWindow();
  ApplyRange();
}

int CValueSpinCtrl::OnCreate(LPCREATESTRUCT) {
  if (Default() == -1) return -1;
  ApplyRange();
  return 0;
}

BOOL CValueSpinCtrl::OnDeltaPos(NMHDR* header, LRESULT* result) {
  const int delta = reinterpret_cast<NMUPDOWN*>(header)->iDelta;
  double v = GetValue() + delta * m_dStep;
  const bool wrap = (GetStyle() & UDS_WRAP) != 0;
  // A relative tolerance keeps rounding noise (0.1 + 0.2) from counting as
  // a crossing; each direction tests only its own bound.
  if (delta < 0) {
    const double r = std::max(m_dMin, v);
    const double tolerance = std::max(std::fabs(r * 1e-9), 1e-9);
    if (m_dMin - v > tolerance) v = wrap ? m_dMax : m_dMin;
  } else {
    const double r = std::max(m_dMax, v);
    const double tolerance = std::max(std::fabs(r * 1e-9), 1e-9);
    if (v - m_dMax > tolerance) v = wrap ? m_dMin : m_dMax;
  }
  SetValue(v);
  *result = 0;
  return FALSE;
}
