// The main dialog's context menu: which random source its batches come
// from, and what one password of the next batch is worth.
#include <climits>

#include "app/BatchMemory.h"
#include "app/QuilraDlg.h"
#include "app/StrengthLine.h"
#include "app/resource.h"
#include "generator/BatchStrength.h"
#include "generator/GenerateRefusal.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/Menu.h"

std::optional<quilra::BatchOptions> CQuilraDlg::ShownOptions() {
  UINT count = 0;
  UINT length = 0;
  if (!ReadUnsignedField(GetDlgItem(IDC_COUNT), &count) || !ReadUnsignedField(GetDlgItem(IDC_LENGTH), &length) ||
      count > INT_MAX || length > INT_MAX)
    return std::nullopt;
  // Every option from the fields, none from the members, which may be older.
  quilra::BatchOptions options;
  options.source = Source();
  options.count = static_cast<int>(count);
  options.length = static_cast<int>(length);
  static const int classBoxes[] = {IDC_UPPER, IDC_LOWER, IDC_DIGITS, IDC_SYMBOLS, IDC_BRACKETS, IDC_SEPARATORS};
  for (std::size_t i = 0; i < options.classes.size(); ++i)
    if (auto* box = dynamic_cast<CButton*>(GetDlgItem(classBoxes[i]))) options.classes[i] = box->GetCheck();
  GetDlgItem(IDC_TEMPLATE)->GetWindowText(options.templateText);
  GetDlgItem(IDC_EXCLUDED)->GetWindowText(options.excluded);
  if (quilra::FindGenerateRefusal(options) != quilra::GenerateRefusal::kNone) return std::nullopt;
  if (!quilra::BatchFitsInMemory(options, m_strOutput.GetLength())) return std::nullopt;
  return options;
}

void CQuilraDlg::OnContextMenu(CWnd* pWnd, CPoint point) {
  // Asked from the keyboard: under the control that has the focus.
  if (point.x == -1 && point.y == -1) {
    CRect rect;
    if (pWnd && pWnd != this) {
      pWnd->GetWindowRect(&rect);
      point = CPoint(rect.left, rect.bottom);
    } else {
      GetWindowRect(&rect);
      point = rect.CenterPoint();
    }
  }
  // What the fields show now: the members may be older.
  std::optional<quilra::PasswordStrength> strength;
  if (const std::optional<quilra::BatchOptions> options = ShownOptions()) strength = quilra::StrengthOf(*options);

  CMenu menu;
  menu.CreatePopupMenu();
  menu.AppendMenu(MF_STRING, ID_RANDOM_SYSTEM, "&Nepředvídatelná hesla (náhoda ze systému)"_cp);
  menu.AppendMenu(MF_STRING, ID_RANDOM_CLASSIC, "&Klasický generátor (opakovatelný podle času)"_cp);
  menu.CheckMenuRadioItem(ID_RANDOM_SYSTEM, ID_RANDOM_CLASSIC,
                          Source() == quilra::RandomSource::kSystem ? ID_RANDOM_SYSTEM : ID_RANDOM_CLASSIC);
  menu.AppendMenu(MF_SEPARATOR);
  menu.AppendMenu(MF_STRING | MF_GRAYED, 0, quilra::StrengthLine(strength));
  menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, point.x, point.y, this);
}

// A choice holds from the next batch on and is written at close, even
// where it repeats what was in use.
void CQuilraDlg::OnRandomSystem() { m_dwRandomSource = static_cast<DWORD>(quilra::RandomSource::kSystem); }
void CQuilraDlg::OnRandomClassic() { m_dwRandomSource = static_cast<DWORD>(quilra::RandomSource::kClassic); }
