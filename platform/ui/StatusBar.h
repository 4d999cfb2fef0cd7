#pragma once
// The status bar: a row of fixed-width panes with a text each, along the
// bottom of its parent. Its own painting is the default processing of
// WM_PAINT, so a derived class can draw over it after calling Default().
#include "platform/ui/ControlBar.h"

class StatusBarWidget;

inline constexpr const char* STATUSCLASSNAME = "msctls_statusbar32";

// Pane styles.
inline constexpr UINT SBPS_NORMAL = 0x0000;
inline constexpr UINT SBPS_NOBORDERS = 0x0100;
inline constexpr UINT SBPS_POPOUT = 0x0200;
inline constexpr UINT SBPS_DISABLED = 0x04000000;
inline constexpr UINT SBPS_STRETCH = 0x08000000;

// Indicator identifiers.
inline constexpr UINT ID_SEPARATOR = 0;
inline constexpr UINT ID_INDICATOR_SCRL = 0xE703;  // scroll lock

class CStatusBar : public CControlBar {
 public:
  BOOL Create(CWnd* parent, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, UINT id = AFX_IDW_STATUS_BAR);
  // One pane for each identifier; a zero identifier is a pane without an
  // indicator text of its own.
  BOOL SetIndicators(const UINT* ids, int count);
  int GetCount() const;
  int CommandToIndex(UINT id) const;
  void SetPaneInfo(int index, UINT id, UINT style, int width);
  void GetPaneInfo(int index, UINT& id, UINT& style, int& width) const;
  UINT GetPaneStyle(int index) const;
  void SetPaneStyle(int index, UINT style);
  // The pane's rectangle in the bar's client coordinates.
  void GetItemRect(int index, LPRECT rect) const;
  BOOL SetPaneText(int index, LPCTSTR text, BOOL update = TRUE);
  CString GetPaneText(int index) const;
  void GetPaneText(int index, CString& text) const { text = GetPaneText(index); }

  int CalcHeight() const override;

 private:
  StatusBarWidget* Bar() const;
};
