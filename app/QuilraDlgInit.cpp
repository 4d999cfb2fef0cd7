// The main dialog coming to life and going: set-up of the controls, the
// layout on size changes, and the settings loaded at start and saved at close.
#include "QuilraVersion.h"  // made by CMake
#include "app/QuilraDlg.h"
#include "app/resource.h"
#include "platform/ui/Accessibility.h"
#include "settings/PersistedSettings.h"

namespace {

// Long enough to paste a password once, short enough that it is not found
// on the clipboard later.
constexpr DWORD kClipboardSecondsDefault = 45;

}  // namespace

quilra::PersistedSettings CQuilraDlg::Settings() {
  quilra::PersistedSettings settings{.count = m_nCount,
                                     .length = m_nLength,
                                     .templateText = m_strTemplate,
                                     .excluded = m_strExcluded,
                                     .mouseGeneration = m_bRandom,
                                     .randomSource = m_dwRandomSource,
                                     .everyClass = m_dwEveryClass,
                                     .clipboardSeconds = m_dwClipboardSeconds};
  const auto flags = ClassFlags();
  for (std::size_t i = 0; i < flags.size(); ++i) settings.classes[i] = *flags[i];
  return settings;
}

void CQuilraDlg::ApplySettings(const quilra::PersistedSettings& settings) {
  m_nCount = settings.count;
  m_nLength = settings.length;
  const auto flags = ClassFlags();
  for (std::size_t i = 0; i < flags.size(); ++i) *flags[i] = settings.classes[i];
  m_strTemplate = settings.templateText;
  m_strExcluded = settings.excluded;
  m_bRandom = settings.mouseGeneration;
  m_dwRandomSource = settings.randomSource;
  m_dwEveryClass = settings.everyClass;
  m_dwClipboardSeconds = settings.clipboardSeconds;
}

BOOL CQuilraDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // Each of icon 128's two images at its own size, none scaled.
  SetIcon(LoadIconOfSize(IDR_MAINFRAME, kSmallIconSize, kSmallIconSize), FALSE);
  SetIcon(LoadIcon(IDR_MAINFRAME), TRUE);
  SetupControls();
  // No label stands before these two: they are named for what they are.
  SetAccessibleName(m_editOutput, "Vygenerovaná hesla"_cp);
  SetAccessibleName(m_picture, "Obrázek pro náhodné generování"_cp);
  // Each value the file holds replaces its member; the others keep theirs.
  quilra::PersistedSettings settings = Settings();
  m_settingsLoad = quilra::LoadSettings(settings);
  ApplySettings(settings);
  UpdateData(FALSE);
  ShowSourceLine();
  m_editOutput.MarkCopiesSecret(m_dwClipboardSeconds.value_or(kClipboardSecondsDefault));
  return TRUE;
}

void CQuilraDlg::SetupControls() {
  m_toolTipCtrl.Create(this);
  m_toolTipCtrl.Activate(TRUE);
  AddControlTips();

  m_header.SetTooltipEnabled(FALSE);
  m_header.SetLinkMode(CStyledStatic::kHeaderLabel);
  m_header.SetBackground(RGB(200, 200, 200), RGB(0, 0, 0), CStyledStatic::kTopToBottomGradient);
  m_header.SetTextColor(RGB(240, 240, 240));
  m_header.SetSubTextColor(RGB(240, 240, 240));
  m_header.SetBold(TRUE);
  m_header.SetText("  Generátor hesel"_cp, ""_cp);
  m_header.SetSubText(CString("    verze: ") + quilra::kVersion);
  m_header.SetLabelIcon(LoadIcon(IDR_MAINFRAME));

  m_spinCount.SetPrecision(0);
  m_spinCount.SetTrimZeros(FALSE);
  m_spinCount.SetValueRange(1.0, 100.0, 1.0);
  m_spinCount.SetBuddy(GetDlgItem(IDC_COUNT));
  m_spinLength.SetPrecision(0);
  m_spinLength.SetTrimZeros(FALSE);
  m_spinLength.SetValueRange(1.0, 20.0, 1.0);
  m_spinLength.SetBuddy(GetDlgItem(IDC_LENGTH));

  m_statusBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, AFX_IDW_STATUS_BAR);
  static const UINT indicators[] = {0, 0};
  m_statusBar.SetIndicators(indicators, 2);
  CRect window;
  GetWindowRect(&window);
  ScreenToClient(&window);
  m_statusBar.SetPaneInfo(0, 0, SBPS_NOBORDERS, 400);
  m_statusBar.SetPaneInfo(1, 0, SBPS_NOBORDERS, window.Width());
  // No child has the left-over identifier: only the bar moves.
  RepositionBars(AFX_IDW_CONTROLBAR_FIRST, AFX_IDW_CONTROLBAR_LAST, ID_INDICATOR_SCRL);

  m_linkAbout.SetLinkMode(CStyledStatic::kCommandLink);
  m_linkAbout.SetTooltipEnabled(TRUE);
  m_linkAbout.SetTooltip("O programu"_cp);
  CRect pane;
  pane.SetRectEmpty();
  m_statusBar.GetItemRect(1, &pane);
  m_linkAbout.SetParent(&m_statusBar);
  m_linkAbout.SetWindowPos(&wndTop, pane.left + 2, pane.top + 1, pane.Width() - 10, pane.Height() - 2, 0);

  m_linkTemplate.SetLinkMode(CStyledStatic::kCommandLink);
  m_linkTemplate.SetTooltipEnabled(TRUE);
  m_linkTemplate.SetTooltip("Možnosti šablony"_cp);
}

void CQuilraDlg::OnSize(UINT nType, int cx, int cy) {
  Default();
  (void)nType;
  // The size message sent while the window is made comes before the
  // controls are attached.
  if (!m_editOutput.IsWindow()) return;

  auto stretch = [this](CWnd* control, auto&& change) {
    CRect rect;
    control->GetWindowRect(&rect);
    ScreenToClient(&rect);
    change(rect);
    control->MoveWindow(&rect, TRUE);
  };
  stretch(&m_header, [&](CRect& r) { r.right = cx + 10; });
  stretch(&m_editOutput, [&](CRect& r) {
    r.right = cx - 10;
    r.bottom = cy - 10;
  });
  stretch(GetDlgItem(IDC_LINE_FIELDS), [&](CRect& r) { r.right = cx; });
  stretch(GetDlgItem(IDC_TEMPLATE), [&](CRect& r) { r.right = cx - 10; });
  stretch(GetDlgItem(IDC_EXCLUDED), [&](CRect& r) { r.right = cx - 10; });
}

void CQuilraDlg::SaveOptions() {
  UpdateData(TRUE);
  quilra::SaveSettings(Settings(), m_settingsLoad);
}

BOOL CQuilraDlg::DestroyWindow() {
  SaveOptions();
  return CDialog::DestroyWindow();
}

LRESULT CQuilraDlg::OnEndSession(WPARAM bEnding, LPARAM) {
  if (bEnding) SaveOptions();
  return 0;
}
