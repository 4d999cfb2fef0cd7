/*
 * Passes each call to the UpDownWidget behind m_hWnd, found by dynamic_cast. When the window is
 * not one, or has not been created, nothing changes and the getters give null or 0.
 */
#include "platform/ui/SpinButton.h"

#include "platform/ui/qt/UpDownWidget.h"

CWnd* CSpinButtonCtrl::SetBuddy(CWnd* buddy) {
  auto* w = dynamic_cast<UpDownWidget*>(m_hWnd);
  if (!w) return nullptr;
  // The widget hands back the previous buddy's handle, which is mapped to its window object.
  return FromHandle(w->SetBuddy(buddy ? buddy->m_hWnd : nullptr));
}

CWnd* CSpinButtonCtrl::GetBuddy() const {
  auto* w = dynamic_cast<UpDownWidget*>(m_hWnd);
  return w ? FromHandle(w->Buddy()) : nullptr;
}

void CSpinButtonCtrl::SetRange32(int lower, int upper) {
  if (auto* w = dynamic_cast<UpDownWidget*>(m_hWnd)) w->SetRange(lower, upper);
}

void CSpinButtonCtrl::GetRange32(int& lower, int& upper) const {
  auto* w = dynamic_cast<UpDownWidget*>(m_hWnd);
  lower = w ? w->Lower() : 0;
  upper = w ? w->Upper() : 0;
}

int CSpinButtonCtrl::SetPos(int pos) {
  auto* w = dynamic_cast<UpDownWidget*>(m_hWnd);
  return w ? w->SetPos(pos) : 0;
}

int CSpinButtonCtrl::GetPos() const {
  auto* w = dynamic_cast<UpDownWidget*>(m_hWnd);
  return w ? w->Pos() : 0;
}
