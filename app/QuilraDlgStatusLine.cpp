// The status bar's line on the source in use and the strength of one
// password, kept up with the options as the user types and ticks.
#include <utility>

#include "app/QuilraDlg.h"
#include "app/StrengthLine.h"
#include "generator/BatchStrength.h"

void CQuilraDlg::ShowSourceLine() { ShowSourceLineOf(ShownOptions()); }

void CQuilraDlg::ShowSourceLineOf(std::optional<quilra::BatchOptions> shown) {
  m_lineOptions = std::move(shown);
  std::optional<quilra::PasswordStrength> strength;
  if (m_lineOptions) strength = quilra::StrengthOf(*m_lineOptions);
  m_statusBar.UpdatePaneText(quilra::SourceLine(Source(), strength), 0);
}

void CQuilraDlg::OnOptionEdited() {
  // Fields rewritten with what they showed (the exchange that ends a
  // mouse-driven batch) change no option: the colour and the seed stay.
  std::optional<quilra::BatchOptions> shown = ShownOptions();
  if (shown != m_lineOptions) ShowSourceLineOf(std::move(shown));
}

BOOL CQuilraDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const BOOL handled = CDialog::OnCommand(wParam, lParam);
  const UINT code = HIWORD(wParam);
  // Cheap enough for every key: the figure is counted, no batch is made.
  if ((code == EN_CHANGE || code == BN_CLICKED) && IsOptionControl(LOWORD(wParam))) OnOptionEdited();
  return handled;
}
