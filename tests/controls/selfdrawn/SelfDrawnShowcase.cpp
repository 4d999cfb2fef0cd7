// Draws the self-drawn controls in their states into a PNG (first argument,
// "selfdrawn.png" by default) for a person to look at: a header band with
// icon and second line, a link, buttons normal, focused, pressed and
// disabled, a spin with its buddy, and the status bar with a label inside.
#include <QAbstractButton>
#include <QApplication>
#include <QTimer>

#include "QuilraVersion.h"  // made by CMake
#include "platform/gfx/Icon.h"
#include "tests/support/ControlsDialog.h"
#include "tests/support/TestResources.h"

namespace {

class Showcase : public ControlsDialog {
 public:
  BOOL OnInitDialog() override {
    ControlsDialog::OnInitDialog();
    m_header.SetTooltipEnabled(FALSE);
    m_header.SetLinkMode(CStyledStatic::kHeaderLabel);
    m_header.SetBackground(RGB(200, 200, 200), RGB(0, 0, 0), CStyledStatic::kTopToBottomGradient);
    m_header.SetTextColor(RGB(240, 240, 240));
    m_header.SetSubTextColor(RGB(240, 240, 240));
    m_header.SetBold(TRUE);
    m_header.SetText("  Generátor hesel"_cp, "");
    m_header.SetSubText(CString("    verze: ") + quilra::kVersion);
    m_header.SetLabelIcon(LoadIcon(7));

    m_link.SetLinkMode(CStyledStatic::kWebLink);
    m_link.SetLink("https://quilra.example/", FALSE, "");
    m_blank.SetBackground(RGB(255, 255, 255), RGB(0, 90, 160), CStyledStatic::kLeftToRightGradient);

    m_spin.SetPrecision(0);
    m_spin.SetTrimZeros(FALSE);
    m_spin.SetValueRange(1.0, 100.0, 1.0);
    m_spin.SetBuddy(&m_buddy);
    m_spin.SetValue(10.0);

    // Three more buttons beside the template's, one per state.
    const char* captions[] = {"&Vymazat", "&Uložit", "Zavřít"};
    for (int i = 0; i < 3; ++i) {
      CRect r(10 + 100 * (i + 1), 100, 100 + 100 * (i + 1), 126);
      m_plain[i].Create(CString::FromUtf8(captions[i]), WS_CHILD | WS_VISIBLE | WS_TABSTOP, r, this,
                        static_cast<UINT>(2000 + i));
      m_plain[i].SetFont(GetFont(), FALSE);  // made in code: no dialog font of their own
      m_more[i].SubclassWindow(m_plain[i].m_hWnd);
    }
    m_button.MoveWindow(10, 100, 90, 26);
    static_cast<QAbstractButton*>(m_more[1].m_hWnd)->setDown(true);
    m_more[2].EnableWindow(FALSE);

    m_bar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, AFX_IDW_STATUS_BAR);
    const UINT ids[] = {0, 0};
    m_bar.SetIndicators(ids, 2);
    m_bar.SetPaneInfo(0, 0, SBPS_NOBORDERS, 220);
    CRect window;
    GetWindowRect(&window);
    m_bar.SetPaneInfo(1, 0, SBPS_NOBORDERS, window.Width());
    RepositionBars(AFX_IDW_CONTROLBAR_FIRST, AFX_IDW_CONTROLBAR_LAST, ID_INDICATOR_SCRL);
    m_bar.UpdatePaneText("RGB(012,034,056) - 7890", 0);
    m_about.Create("O programu"_cp, WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), this, 2010);
    m_about.SetFont(GetFont(), FALSE);
    m_aboutLink.SubclassWindow(m_about.m_hWnd);
    m_aboutLink.SetLinkMode(CStyledStatic::kCommandLink);
    CRect pane;
    m_bar.GetItemRect(1, &pane);
    m_aboutLink.SetParent(&m_bar);
    m_aboutLink.SetWindowPos(&CWnd::wndTop, pane.left + 2, pane.top + 1, pane.Width() - 10, pane.Height() - 2, 0);
    return FALSE;
  }

  CButton m_plain[3];
  CButtonXP m_more[3];
  CStatusBarXP m_bar;
  CStatic m_about;
  CStyledStatic m_aboutLink;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  LoadTestResources();
  const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("selfdrawn.png");
  RegisterControlsDialog();
  Showcase dialog;
  if (!dialog.Create(kControlsDialog)) return 1;
  dialog.m_hWnd->activateWindow();
  QTimer::singleShot(300, [&] {
    dialog.m_more[0].SetFocus();
    QTimer::singleShot(300, [&] {
      const bool saved = dialog.m_hWnd->grab().save(out);
      QApplication::exit(saved ? 0 : 2);
    });
  });
  return QApplication::exec();
}
