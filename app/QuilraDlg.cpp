// The main dialog's state: construction, data exchange and message map.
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

void CQuilraDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  // The order decides which field's error is reported first and which
  // members a failed exchange has already updated.
  DDX_Text(pDX, IDC_OUTPUT, m_strOutput);
  DDX_Check(pDX, IDC_UPPER, m_bUpper);
  DDX_Check(pDX, IDC_LOWER, m_bLower);
  DDX_Check(pDX, IDC_DIGITS, m_bDigits);
  DDX_Check(pDX, IDC_SYMBOLS, m_bSymbols);
  DDX_Text(pDX, IDC_COUNT, m_nCount);
  DDX_Text(pDX, IDC_LENGTH, m_nLength);
  DDX_Text(pDX, IDC_TEMPLATE, m_strTemplate);
  DDX_Text(pDX, IDC_EXCLUDED, m_strExcluded);
  DDX_Control(pDX, IDC_OUTPUT, m_editOutput);
  DDX_Check(pDX, IDC_RANDOM, m_bRandom);
  DDX_Control(pDX, IDC_PICTURE, m_picture);
  DDX_Control(pDX, IDC_HEADER, m_header);
  DDX_Check(pDX, IDC_BRACKETS, m_bBrackets);
  DDX_Check(pDX, IDC_SEPARATORS, m_bSeparators);
  DDX_Control(pDX, IDC_SPIN_COUNT, m_spinCount);
  DDX_Control(pDX, IDC_SPIN_LENGTH, m_spinLength);
  DDX_Control(pDX, IDC_GENERATE, m_btnGenerate);
  DDX_Control(pDX, IDC_CLEAR, m_btnClear);
  DDX_Control(pDX, IDC_SAVE, m_btnSave);
  DDX_Control(pDX, IDC_LINK_ABOUT, m_linkAbout);
  DDX_Control(pDX, IDC_LINK_TEMPLATE, m_linkTemplate);
}

std::array<int*, quilra::kClassCount> CQuilraDlg::ClassFlags() {
  return {&m_bUpper, &m_bLower, &m_bDigits, &m_bSymbols, &m_bBrackets, &m_bSeparators};
}

quilra::BatchOptions CQuilraDlg::Options() {
  quilra::BatchOptions options;
  options.templateText = m_strTemplate;
  options.excluded = m_strExcluded;
  // The generator takes the unsigned fields as signed numbers.
  options.count = static_cast<int>(m_nCount);
  options.length = static_cast<int>(m_nLength);
  const auto flags = ClassFlags();
  for (std::size_t i = 0; i < flags.size(); ++i) options.classes[i] = *flags[i];
  options.source = Source();
  return options;
}

quilra::RandomSource CQuilraDlg::Source() const {
  return m_dwRandomSource == static_cast<DWORD>(quilra::RandomSource::kSystem) ? quilra::RandomSource::kSystem
                                                                               : quilra::RandomSource::kClassic;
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
      MapMessage<&CQuilraDlg::OnEndSession>(WM_ENDSESSION),
  };
  // clang-format on
  static const MessageMap map{&CDialog::GetThisMessageMap, entries};
  return &map;
}
