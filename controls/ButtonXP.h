#pragma once
// A push button that draws itself: a flat system frame, a vertical gradient
// face derived from the button-face colour, and its caption centred on one
// line. Attaching makes the control owner-drawn; the parent's owner-draw
// request comes back here.
#include "platform/ui/Controls.h"

class CButtonXP : public CButton {
 public:
  CButtonXP();
  ~CButtonXP() override = default;

  void PreSubclassWindow() override;
  void DrawItem(LPDRAWITEMSTRUCT item) override;

 protected:
  // Colours are read once here: the button does not follow later changes
  // of the system colours.
  COLORREF m_crShade;    // dark end of every gradient, focus outline
  COLORREF m_crFace;     // light end of the normal, focused and disabled faces
  COLORREF m_crPressed;  // top of the pressed face
  BOOL m_bDrawFrame = TRUE;
  BOOL m_bFocusFrame = TRUE;
};
