#pragma once
// The About dialog: icon, name, version, a notice and two links.
#include "controls/StyledStatic.h"
#include "platform/ui/Dialog.h"

class CDlgAbout : public CDialog {
 public:
  explicit CDlgAbout(CWnd* pParent = nullptr);

  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;

  CStyledStatic m_linkMail;
  CStyledStatic m_linkWeb;
};
