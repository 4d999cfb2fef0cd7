// The main dialog's state: construction, the random source and the message map.
#include "app/QuilraDlg.h"

#include "app/resource.h"
#include "platform/ui/MessagePump.h"
#include "platform/ui/SystemServices.h"

namespace {

// The generator's clock is the outside world's, so that one scripted world
// fixes both the seed and what the dialog shows.
quilra::GeneratorClock OutsideWorldClock() {
  quilra::GeneratorClock clock = quilra::GeneratorClock::System();
  clock.calendarSeconds = [] { return static_cast<std::int64_t>(SystemServices().Time()); };
  clock.tickCount = [] { return SystemServices().TickCount(); };
  return clock;
}

}  // namespace

CQuilraDlg::CQuilraDlg(CWnd* pParent) : CDialog(IDD_QUILRA_DIALOG, pParent), m_generator(OutsideWorldClock()) {
  // Long batches let the window repaint and take input between passwords.
  m_generator.SetMessagePump(PacedMessagePump());
}

CQuilraDlg::~CQuilraDlg() { m_strOutput.Wipe(); }

quilra::RandomSource CQuilraDlg::Source() const {
  // Only a choice of the classic source keeps it: batches anyone could
  // recompute from the clock are not the default.
  return m_dwRandomSource == static_cast<DWORD>(quilra::RandomSource::kClassic) ? quilra::RandomSource::kClassic
                                                                                : quilra::RandomSource::kSystem;
}

BOOL CQuilraDlg::PreTranslateMessage(MSG* pMsg) {
  // The tools are not subclassed: they see the mouse only through here.
  m_toolTipCtrl.RelayEvent(pMsg);
  return CDialog::PreTranslateMessage(pMsg);
}

const MessageMap* CQuilraDlg::GetThisMessageMap() {
  // One entry a line, as the table is read.
  // clang-format off
  static const MessageEntry entries[] = {
      MapCommand<&CQuilraDlg::OnGenerate>(IDC_GENERATE),
      MapMessage<&CQuilraDlg::OnSize>(WM_SIZE),
      MapCommand<&CQuilraDlg::OnSave>(IDC_SAVE),
      MapMessage<&CQuilraDlg::OnMouseMove>(WM_MOUSEMOVE),
      MapCommand<&CQuilraDlg::OnClear>(IDC_CLEAR),
      MapCommand<&CQuilraDlg::OnRandomMode>(IDC_RANDOM),
      MapCommand<&CQuilraDlg::OnAbout>(IDC_LINK_ABOUT),
      MapCommand<&CQuilraDlg::OnTemplateHelp>(IDC_LINK_TEMPLATE),
      MapMessage<&CQuilraDlg::OnContextMenu>(WM_CONTEXTMENU),
      MapCommand<&CQuilraDlg::OnRandomSystem>(ID_RANDOM_SYSTEM),
      MapCommand<&CQuilraDlg::OnRandomClassic>(ID_RANDOM_CLASSIC),
      MapCommand<&CQuilraDlg::OnEveryClass>(ID_EVERY_CLASS),
      MapCommand<&CQuilraDlg::OnNoLookAlikes>(ID_NO_LOOK_ALIKES),
      MapMessage<&CQuilraDlg::OnEndSession>(WM_ENDSESSION),
  };
  // clang-format on
  static const MessageMap map{&CDialog::GetThisMessageMap, entries};
  return &map;
}
