#pragma once
// The up-down control ("spin button") as a window object.
#include "platform/ui/Wnd.h"

class CSpinButtonCtrl : public CWnd {
 public:
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CreateControl(WC_UPDOWN, "", style, rect, parent, id);
  }
  // Returns the previous buddy.
  CWnd* SetBuddy(CWnd* buddy);
  CWnd* GetBuddy() const;
  void SetRange(short lower, short upper) { SetRange32(lower, upper); }
  void SetRange32(int lower, int upper);
  void GetRange32(int& lower, int& upper) const;
  // Clamped to the range; returns the previous position.
  int SetPos(int pos);
  int GetPos() const;
  int SetPos32(int pos) { return SetPos(pos); }
  int GetPos32() const { return GetPos(); }
};
