#pragma once
// A control bar: a child window along an edge of its parent, placed by
// RepositionBars. Commands and notifications from its children that it does
// not handle itself go on to its owner.
#include "platform/ui/Wnd.h"

inline constexpr DWORD CBRS_ALIGN_TOP = 0x1000;
inline constexpr DWORD CBRS_ALIGN_BOTTOM = 0x4000;
inline constexpr DWORD CBRS_TOP = CBRS_ALIGN_TOP;
inline constexpr DWORD CBRS_BOTTOM = CBRS_ALIGN_BOTTOM;

class CControlBar : public CWnd {
 public:
  DWORD GetBarStyle() const { return m_barStyle; }
  void SetBarStyle(DWORD style) { m_barStyle = style; }
  // The bar's height when placed along a top or bottom edge.
  virtual int CalcHeight() const = 0;

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 protected:
  DWORD m_barStyle = 0;
};
