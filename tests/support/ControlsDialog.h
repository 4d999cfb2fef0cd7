#pragma once
// A small dialog of the tests' own holding one of each self-drawn control,
// attached the way the program's dialogs attach them, and counting what
// reaches it.
#include "controls/ButtonXP.h"
#include "controls/StatusBarXP.h"
#include "controls/StyledStatic.h"
#include "controls/ValueSpinCtrl.h"
#include "platform/ui/Dialog.h"

enum ControlsDialogIds : int {
  kControlsDialog = 7100,
  kHeader = 1018,
  kLink = 1000,
  kBlank = 1002,
  kButton = 1464,
  kBuddy = 1462,
  kSpin = 1062,
  kLoneSpin = 1063,
};

void RegisterControlsDialog();

// Lets tests see the label's own tooltip control and texts.
class ProbeStatic : public CStyledStatic {
 public:
  using CStyledStatic::m_strText;
  using CStyledStatic::m_strTooltip;
  using CStyledStatic::m_tooltip;
};

class ProbeSpin : public CValueSpinCtrl {
 public:
  using CValueSpinCtrl::m_nSteps;
};

class ControlsDialog : public CDialog {
 public:
  ControlsDialog() : CDialog(kControlsDialog) {}

  ProbeStatic m_header;
  ProbeStatic m_link;
  ProbeStatic m_blank;
  CButtonXP m_button;
  CEdit m_buddy;
  ProbeSpin m_spin;
  ProbeSpin m_loneSpin;

  int headerClicks = 0;
  int linkClicks = 0;
  int blankClicks = 0;
  int buttonClicks = 0;
  int spinNotifications = 0;

  void DoDataExchange(CDataExchange* pDX) override {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kHeader, m_header);
    DDX_Control(pDX, kLink, m_link);
    DDX_Control(pDX, kBlank, m_blank);
    DDX_Control(pDX, kButton, m_button);
    DDX_Control(pDX, kBuddy, m_buddy);
    DDX_Control(pDX, kSpin, m_spin);
    DDX_Control(pDX, kLoneSpin, m_loneSpin);
  }

  static const MessageMap* GetThisMessageMap();
  const MessageMap* GetMessageMap() const override { return GetThisMessageMap(); }

 protected:
  void OnHeader() { ++headerClicks; }
  void OnLink() { ++linkClicks; }
  void OnBlank() { ++blankClicks; }
  void OnButton() { ++buttonClicks; }
  void OnSpin(NMHDR*, LRESULT*) { ++spinNotifications; }
};
