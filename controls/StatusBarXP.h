#pragma once
// A status bar whose panes have no 3-D borders and are framed instead by a
// flat one-pixel line in the button-shadow colour. Like every control bar it
// passes its children's commands on to its owner.
#include "platform/ui/StatusBar.h"

class CStatusBarXP : public CStatusBar {
 public:
  ~CStatusBarXP() override = default;

  // The base set-up of the panes, then a drawing area at least 20 pixels
  // high and every pane borderless. FALSE when the base set-up fails.
  BOOL SetIndicators(const UINT* ids, int count);
  // Does nothing (and keeps nothing) before the bar has a window.
  void UpdatePaneText(CString text, int pane);

  static const MessageMap* GetThisMessageMap();
  const MessageMap* GetMessageMap() const override { return GetThisMessageMap(); }

 protected:
  void OnPaint();
};
