/*
 * Sets the targets of the two link statics in the constructor, binds them to their controls in the
 * data exchange, and gives each one a tool tip after the window exists.
 */
#include "app/DlgAbout.h"

#include "app/resource.h"

CDlgAbout::CDlgAbout(CWnd* pParent) : CDialog(IDD_ABOUTBOX, pParent) {
  m_linkWeb.SetLinkMode(CStyledStatic::kWebLink);
  m_linkMail.SetLinkMode(CStyledStatic::kWebLink);
  m_linkWeb.SetLink(quilra::kAboutWebTarget, FALSE, CString());
  m_linkMail.SetLink(quilra::kAboutMailTarget, FALSE, CString());
}

void CDlgAbout::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_ABOUT_MAIL, m_linkMail);
  DDX_Control(pDX, IDC_ABOUT_WEB, m_linkWeb);
}

BOOL CDlgAbout::OnInitDialog() {
  CDialog::OnInitDialog();
  // The full target, scheme included, as each link's tool tip.
  m_linkWeb.SetTooltip(quilra::kAboutWebTarget);
  m_linkMail.SetTooltip(quilra::kAboutMailTarget);
  // TRUE leaves the choice of first focus to the dialog layer.
  return TRUE;
}
