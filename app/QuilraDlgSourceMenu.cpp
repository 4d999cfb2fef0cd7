// The main dialog's context menu: which random source its batches come
// from, whether every password holds each checked class, the look-alike
// characters added to the excluded ones, and what one password of the next
// batch is worth.
#include "app/QuilraDlg.h"
#include "app/StrengthLine.h"
#include "app/resource.h"
#include "generator/BatchStrength.h"
#include "generator/LookAlikes.h"
#include "platform/ui/Menu.h"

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
  menu.AppendMenu(MF_STRING | (EveryClass() ? MF_CHECKED : 0), ID_EVERY_CLASS,
                  "&Z každé zaškrtnuté třídy aspoň jeden znak"_cp);
  menu.AppendMenu(MF_STRING, ID_NO_LOOK_ALIKES, "&Vynechat snadno zaměnitelné znaky"_cp);
  menu.AppendMenu(MF_SEPARATOR);
  menu.AppendMenu(MF_STRING | MF_GRAYED, 0, quilra::StrengthLine(strength));
  menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, point.x, point.y, this);
}

// A choice holds from the next batch on and is written at close, even
// where it repeats what was in use.
void CQuilraDlg::OnRandomSystem() {
  m_dwRandomSource = static_cast<DWORD>(quilra::RandomSource::kSystem);
  ShowSourceLine();
}

void CQuilraDlg::OnRandomClassic() {
  m_dwRandomSource = static_cast<DWORD>(quilra::RandomSource::kClassic);
  ShowSourceLine();
}

void CQuilraDlg::OnEveryClass() {
  m_dwEveryClass = EveryClass() ? 0u : 1u;
  ShowSourceLine();
}

void CQuilraDlg::OnNoLookAlikes() {
  // Into the field, not the member: the user sees what is excluded, and it
  // is kept and saved as anything typed there.
  CWnd* field = GetDlgItem(IDC_EXCLUDED);
  CString excluded;
  field->GetWindowText(excluded);
  field->SetWindowText(quilra::WithLookAlikes(excluded));
}
