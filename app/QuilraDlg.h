#pragma once
// The program's one window: the options of the generator as members, their
// exchange with the controls, and the commands.
#include <array>
#include <optional>

#include "controls/ButtonXP.h"
#include "controls/StatusBarXP.h"
#include "controls/StyledStatic.h"
#include "controls/ValueSpinCtrl.h"
#include "generator/BatchOptions.h"
#include "generator/PasswordGenerator.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/ToolTip.h"
#include "settings/PersistedSettings.h"

class CQuilraDlg : public CDialog {
 public:
  explicit CQuilraDlg(CWnd* pParent = nullptr);
  // Wipes the output: it holds passwords.
  ~CQuilraDlg() override;

  BOOL DestroyWindow() override;
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  BOOL OnInitDialog() override;
  // Commands as the base class takes them; an edit or a tick of an option
  // control then brings the status bar's line up to date.
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

  static const MessageMap* GetThisMessageMap();
  const MessageMap* GetMessageMap() const override { return GetThisMessageMap(); }

  CToolTipCtrl m_toolTipCtrl;
  CStatusBarXP m_statusBar;
  CPasswordGenerator m_generator;
  CEdit m_editOutput;
  int m_bUpper = quilra::DefaultClassFlag(quilra::kUpperCase);
  int m_bLower = quilra::DefaultClassFlag(quilra::kLowerCase);
  int m_bDigits = quilra::DefaultClassFlag(quilra::kDigit);
  int m_bSymbols = quilra::DefaultClassFlag(quilra::kSymbol);
  UINT m_nCount = quilra::kDefaultCount;
  UINT m_nLength = quilra::kDefaultLength;
  CString m_strTemplate;
  CString m_strExcluded = quilra::kDefaultExcluded;
  CString m_strOutput;
  int m_bRandom = 0;
  CStatic m_picture;
  CStyledStatic m_header;
  int m_bBrackets = quilra::DefaultClassFlag(quilra::kBracket);
  int m_bSeparators = quilra::DefaultClassFlag(quilra::kSeparator);
  CValueSpinCtrl m_spinCount;
  CValueSpinCtrl m_spinLength;
  CButtonXP m_btnGenerate;
  CButtonXP m_btnClear;
  CButtonXP m_btnSave;
  CStyledStatic m_linkAbout;
  CStyledStatic m_linkTemplate;
  // The settings value "RandomSource", chosen in the dialog's context menu:
  // 0 draws Generate's and the mouse's batches from the classic sequence,
  // anything else from the system's random bytes. None while the file never
  // held it and the user never chose: the system's bytes, and nothing
  // written.
  std::optional<DWORD> m_dwRandomSource;
  // The settings value "EveryClass", ticked in the same menu: 1 makes every
  // password hold a character of each checked class. Kept as the random
  // source is: none until the file holds it or the user chooses.
  std::optional<DWORD> m_dwEveryClass;
  // The settings value "ClipboardSeconds": how long a copy from the output
  // box stays on the clipboard, 0 until Quilra ends. None while the file
  // never held it: 45 seconds, and nothing written.
  std::optional<DWORD> m_dwClipboardSeconds;

 protected:
  void OnGenerate();
  void OnSize(UINT nType, int cx, int cy);
  void OnSave();
  void OnMouseMove(UINT nFlags, CPoint point);
  void OnClear();
  void OnRandomMode();
  void OnAbout();
  void OnTemplateHelp();
  // The context menu on the dialog's face: the random source and the
  // strength of one password.
  void OnContextMenu(CWnd* pWnd, CPoint point);
  void OnRandomSystem();
  void OnRandomClassic();
  void OnEveryClass();
  // Adds the look-alike characters the excluded characters field lacks.
  void OnNoLookAlikes();
  // The session ends and the process with it, no close to come: the options
  // are kept as closing keeps them.
  LRESULT OnEndSession(WPARAM bEnding, LPARAM);

 private:
  void SetupControls();
  // Read off the one table of the dialog's controls (QuilraDlgControls.cpp),
  // as DoDataExchange is: a tool tip for each control that has one,
  void AddControlTips();
  // the six class flags in class order,
  std::array<int*, quilra::kClassCount> ClassFlags();
  // the option set the members describe, as the checks and the batch take it,
  quilra::BatchOptions Options();
  // and the option set the controls show now, read without a message and
  // without touching the members; none when a number field cannot be read
  // or Generate would refuse the set.
  std::optional<quilra::BatchOptions> ShownOptions();
  // Whether the control holds an option of the batch.
  static bool IsOptionControl(int id);
  // The source m_dwRandomSource names.
  quilra::RandomSource Source() const;
  // Pane 0 of the status bar: the source in use and the strength of one
  // password of the options shown, and the options it was counted for.
  void ShowSourceLine();
  // The same for options already read off the controls.
  void ShowSourceLineOf(std::optional<quilra::BatchOptions> shown);
  // An option control edited or ticked: the line again, unless the options
  // shown are those it was counted for.
  void OnOptionEdited();
  std::optional<quilra::BatchOptions> m_lineOptions;
  // Whether m_dwEveryClass asks for every class.
  bool EveryClass() const { return m_dwEveryClass == 1u; }
  // The persisted members as one value, and back.
  quilra::PersistedSettings Settings();
  void ApplySettings(const quilra::PersistedSettings& settings);
  // What the load at start could not read, for the save at close.
  quilra::SettingsLoad m_settingsLoad;
  // The controls into the members, then the members into the settings.
  void SaveOptions();
  // The passwords of the last batch, each followed by CR LF, in the order
  // made or the last first; no copy of one is left in memory given back.
  CString BatchLines(bool lastFirst);
  // Whether the count and the length are below 2^31: the generator takes
  // them as signed numbers, and minus one typed reads as 4294967295.
  bool NumbersFitSigned() const;
  // The refusal of a batch too large to hold.
  void SayTooMany();
  // Makes a batch into m_generator unless it could not be held in memory,
  // or the system's random source failed, in which case the user is told
  // and false returned.
  bool GenerateBatch(const quilra::BatchOptions& options, int nSeedAddend);
  // The Generate command up to the batch shown, or its refusal said.
  void GenerateCommand();
};
