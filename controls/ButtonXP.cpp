/*
 * Paints an owner-drawn push button. PreSubclassWindow adds the owner-draw style so that each
 * repaint reaches DrawItem. DrawItem draws the flat frame, fills a gradient face one pixel inside
 * it according to the state, and centres the caption over that face.
 */
#include "controls/ButtonXP.h"

#include "controls/DarkenColor.h"
#include "controls/FillGradient.h"

// m_crPressed is copied from m_crFace, which is correct only because it is declared after it. The
// shade is each face channel less 10%, so 240 becomes 216.
CButtonXP::CButtonXP()
    : m_crShade(DarkenColor(GetSysColor(COLOR_BTNFACE), 0.1)),
      m_crFace(GetSysColor(COLOR_BTNFACE)),
      m_crPressed(m_crFace) {}

void CButtonXP::PreSubclassWindow() {
  ModifyStyle(0, BS_OWNERDRAW);
  CButton::PreSubclassWindow();
}

void CButtonXP::DrawItem(LPDRAWITEMSTRUCT item) {
  CDC* dc = CDC::FromHandle(item->hDC);
  const UINT state = item->itemState;
  CRect r;
  GetClientRect(&r);

  UINT frame = DFCS_BUTTONPUSH | DFCS_FLAT;
  if (state & ODS_SELECTED) frame |= DFCS_PUSHED;
  // The flags are rebuilt rather than OR-ed, so a selected button that is also disabled draws
  // inactive, not pushed.
  if (state & ODS_DISABLED) frame = DFCS_BUTTONPUSH | DFCS_FLAT | DFCS_INACTIVE;
  if (m_bDrawFrame) dc->DrawFrameControl(&item->rcItem, DFC_BUTTON, frame);

  r.DeflateRect(1, 1);
  CRect face = r;
  // Pressed and disabled are lit from the top, normal and focused from the
  // bottom; the first state found decides.
  if (state & ODS_SELECTED) {
    FillGradient(dc, face, m_crPressed, m_crShade, TRUE);
  } else if (state & ODS_DISABLED) {
    FillGradient(dc, face, m_crFace, m_crShade, TRUE);
    dc->SetTextColor(GetSysColor(COLOR_GRAYTEXT));
  } else if (state & ODS_FOCUS) {
    if (m_bFocusFrame) face.DeflateRect(1, 1);
    FillGradient(dc, face, m_crShade, m_crFace, TRUE);
    if (m_bFocusFrame) dc->Draw3dRect(&face, m_crShade, m_crShade);
  } else {
    FillGradient(dc, face, m_crShade, m_crFace, TRUE);
  }

  dc->SetBkMode(TRANSPARENT);
  CString caption;
  GetWindowText(caption);
  // The caption centres in face, which the focus frame has made one pixel smaller on each side.
  dc->DrawText(caption, &face, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}
