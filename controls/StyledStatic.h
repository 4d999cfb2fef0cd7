#pragma once
// A static label that paints itself: a background of its own (face colour,
// solid or gradient), an optional icon, its text in its own colour and font,
// and in header mode a second line below. As a link it opens a target
// through the shell or passes the click to its parent, under a hand cursor.
#include "platform/gfx/Font.h"
#include "platform/gfx/Icon.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/ToolTip.h"

class CStyledStatic : public CStatic {
 public:
  // The link modes. The two links turn the text blue and underlined on the
  // face colour (the desktop's link colour where blue would not read on a
  // dark face) and show the hand cursor.
  enum LinkMode : int {
    kPlainLabel = 0,
    kHeaderLabel = 1,  // inset by 10 pixels, with the second line below
    kWebLink = 2,      // a click on the text opens m_strLink
    kCommandLink = 3,  // a click on the text goes to the parent
  };
  // The background modes; any other value paints no background.
  enum BackMode : int {
    kFaceBackground = 0,  // the face colour as it is at each paint
    kSolidBackground = 1,
    kTopToBottomGradient = 2,
    kLeftToRightGradient = 3,
  };

  CStyledStatic();
  ~CStyledStatic() override;

  // A LinkMode. The links repaint at once.
  void SetLinkMode(int mode);
  void SetUnderline(BOOL underline);
  void SetTextColor(COLORREF color);
  void SetSubTextColor(COLORREF color);
  void SetBold(BOOL bold);
  // mode: a BackMode. The solid background is first; the gradients run from
  // first to second.
  void SetBackground(COLORREF first, COLORREF second, int mode);
  // Only the painted text changes, not the window text. An empty tooltip
  // makes the text the tooltip unless the label already has one.
  void SetText(CString text, CString tooltip);
  void SetSubText(CString text);
  // Needs the window: registers it (once more at every call) as a tool.
  void SetTooltip(CString text);
  void SetLink(CString link, BOOL linkAsTooltip, CString tooltip);
  // The label does not own the icon.
  void SetLabelIcon(HICON icon);
  void SetTooltipEnabled(BOOL enabled);

  void PreSubclassWindow() override;
  BOOL PreTranslateMessage(MSG* msg) override;

  static const MessageMap* GetThisMessageMap();
  const MessageMap* GetMessageMap() const override { return GetThisMessageMap(); }

 protected:
  void OnPaint();
  void OnLButtonDown(UINT flags, CPoint point);
  BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
  // Makes both font objects anew from the descriptions and flags.
  void UpdateFonts();

  int m_nBold = -1;       // -1: the control font's own weight
  int m_nUnderline = -1;  // -1: the control font's own underline
  LOGFONT m_lfText{};
  LOGFONT m_lfSubText{};
  CFont m_fontText;
  CFont m_fontSubText;
  CString m_strText;
  CString m_strSubText;
  CString m_strTooltip;
  CString m_strLink;
  COLORREF m_crText;
  COLORREF m_crSubText;
  COLORREF m_crBack;
  COLORREF m_crBack2;
  HICON m_hIcon = nullptr;
  BOOL m_bTooltipEnabled = TRUE;
  HCURSOR m_hCursor = nullptr;
  CToolTipCtrl m_tooltip;
  int m_nBackMode = kFaceBackground;
  int m_nLinkMode = kPlainLabel;

 private:
  bool IsLink() const { return m_nLinkMode == kWebLink || m_nLinkMode == kCommandLink; }
  // Tells assistive technology whether the label is a link.
  void AnnounceLink();
  // Tells it the tip as the label's description, when the tip can show.
  void DescribeTooltip();
  void PaintBackground(CDC& dc, const CRect& client);
  // The main text's colour over a background of this colour.
  COLORREF TextColorOn(COLORREF background) const;
  // Draws the icon at the rectangle's top-left corner; returns its width.
  int PaintIcon(CDC& dc, const CRect& at);
};
