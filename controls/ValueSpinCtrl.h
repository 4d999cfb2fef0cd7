#pragma once
// A spin button whose value is a real number with a minimum, a maximum and a
// step, kept as formatted text in its buddy edit box. Every arrow click reads
// the buddy's text, moves the number, keeps it in range (or wraps it with
// UDS_WRAP) and writes it back; the integer position only shadows it.
#include "platform/text/CString.h"
#include "platform/ui/SpinButton.h"

class CValueSpinCtrl : public CSpinButtonCtrl {
 public:
  CValueSpinCtrl();
  ~CValueSpinCtrl() override = default;

  // Decimals of the text; -1 is the plain "%g" form. Nothing is redisplayed.
  void SetPrecision(int decimals);
  // Strip trailing zeros (and a bare decimal point) in the fixed and
  // exponent forms. Nothing is redisplayed.
  void SetTrimZeros(BOOL trim);
  // Also reapplies the integer range (0..steps, at most 32767) and position;
  // a zero step leaves them as they were.
  void SetValueRange(double min, double max, double step);
  // The number in the buddy's text (0.0 without a buddy or a number).
  double GetValue() const;
  // Writes the formatted value into the buddy; the position is left alone.
  void SetValue(double value);
  CString FormatValue(double value) const;

  void PreSubclassWindow() override;

  static const MessageMap* GetThisMessageMap();
  const MessageMap* GetMessageMap() const override { return GetThisMessageMap(); }

 protected:
  void SyncPosition(double value);
  void ApplyRange();
  int OnCreate(LPCREATESTRUCT create);
  // FALSE: the parent gets the notification too.
  BOOL OnDeltaPos(NMHDR* header, LRESULT* result);

  double m_dMin = 0.0;
  double m_dMax = 100.0;
  double m_dStep = 1.0;
  int m_nSteps = 100;
  int m_nPrecision = -1;
  BOOL m_bTrimZeros = TRUE;
  char m_chDecimal;
};
