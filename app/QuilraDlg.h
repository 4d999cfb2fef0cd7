#pragma once
// The program's one window: the options of the generator as members, their
// exchange with the controls, and the commands.
#include "controls/ButtonXP.h"
#include "controls/StatusBarXP.h"
#include "controls/StyledStatic.h"
#include "controls/ValueSpinCtrl.h"
#include "generator/PasswordGenerator.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/ToolTip.h"
#include "settings/PersistedSettings.h"

class CQuilraDlg : public CDialog {
 public:
  explicit CQuilraDlg(CWnd* pParent = nullptr);

  BOOL DestroyWindow() override;
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  BOOL OnInitDialog() override;

  static const MessageMap* GetThisMessageMap();
  const MessageMap* GetMessageMap() const override { return GetThisMessageMap(); }

  CToolTipCtrl m_toolTipCtrl;
  CStatusBarXP m_statusBar;
  CPasswordGenerator m_generator;
  CEdit m_editOutput;
  int m_bUpper = 1;
  int m_bLower = 1;
  int m_bDigits = 1;
  int m_bSymbols = 1;
  UINT m_nCount = 1;
  UINT m_nLength = 7;
  CString m_strTemplate;
  CString m_strExcluded;
  CString m_strOutput;
  int m_bRandom = 0;
  CStatic m_picture;
  CStyledStatic m_header;
  int m_bBrackets = 0;
  int m_bSeparators = 0;
  CValueSpinCtrl m_spinCount;
  CValueSpinCtrl m_spinLength;
  CButtonXP m_btnGenerate;
  CButtonXP m_btnClear;
  CButtonXP m_btnSave;
  CStyledStatic m_linkAbout;
  CStyledStatic m_linkTemplate;

 protected:
  void OnGenerate();
  void OnSize(UINT nType, int cx, int cy);
  void OnSave();
  void OnMouseMove(UINT nFlags, CPoint point);
  void OnClear();
  void OnRandomMode();
  void OnAbout();
  void OnTemplateHelp();

 private:
  void SetupControls();
  // Members lent to the settings store.
  PersistedSettings Settings();
  // What the load at start could not read, for the save at close.
  SettingsLoad m_settingsLoad;
  // Makes a batch into m_generator unless it could not be held in memory,
  // in which case the user is told and false returned.
  bool GenerateBatch(int nSeedAddend);
};
